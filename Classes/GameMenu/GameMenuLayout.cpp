// GameMenu: the layout of the two bars. Top-bar places are fractions of the
// top bar's size (W, H); bottom-bar places are fractions of the window.
#include "GameMenu/GameMenu.h"

#include "Core/Utilities.h"
#include "effects/ProgressTimer.h"
#include "labels/LabelBMFont.h"
#include "labels/LabelTTF.h"
#include "menus/Menu.h"
#include "scene/Director.h"
#include "sprites/Sprite.h"

using namespace engine;

namespace {
// Both names are bitmap fonts for LabelBMFont; the plain text labels use Arial through textLabel()
// instead.
const char* const kNameFont = "button_name_text.fnt";
const char* const kLevelFont = "top_bar_level_text.fnt";
constexpr float kTopNameScale = 0.2f;
constexpr float kBottomNameScale = 0.5f;

// The design window cut to whole points.
Size window()
{
    // The casts drop the fraction, so a window 320.5 points wide counts as 320 and the places
    // worked out from it start from whole numbers.
    const Size size = Director::getInstance()->getWinSize();
    return Size(static_cast<float>(static_cast<int>(size.width)), static_cast<float>(static_cast<int>(size.height)));
}

// When the frame name is unknown the result is a sprite without that picture, so callers can read
// its size and add children to it without a null check.
Sprite* barPicture(const char* frame)
{
    Sprite* sprite = Sprite::createWithSpriteFrameName(frame);
    return sprite ? sprite : Sprite::create();
}

// The position is in the parent's own coordinates, and the label is returned so that the caller
// can keep it and change its text later.
LabelTTF* textLabel(const char* text, float size, const Vec2& at, Node* parent)
{
    LabelTTF* label = LabelTTF::create(text, "Arial", size);
    label->setPosition(at);
    parent->addChild(label, 0);
    return label;
}

// A horizontal bar filling from the left.
ProgressTimer* fillBar(const char* frame, const Vec2& at, Node* parent)
{
    ProgressTimer* bar = ProgressTimer::create(barPicture(frame));
    bar->setType(ProgressTimer::Type::Bar);
    // Midpoint x 0 pins the fill to the left edge, and the change rate of (1, 0) lets only the
    // width follow the percentage: at 50 percent the left half shows at full height.
    bar->setMidpoint(Vec2(0, 1));
    bar->setBarChangeRate(Vec2(1, 0));
    bar->setPosition(at);
    parent->addChild(bar, 0);
    return bar;
}

// Nothing keeps a pointer to the name added here, so a second call with the same arguments would
// draw a second copy. Callers prevent that by testing _namesBuilt first. A label that cannot be
// created is simply left out.
void addName(const char* text, const Vec2& at, float scale, Node* parent)
{
    LabelBMFont* name = LabelBMFont::create(text, kNameFont);
    if (!name) return;
    // The top names are drawn at a fifth of the font's size: without mipmaps
    // that minification drops whole strokes of the glyphs.
    removeTextureFlicker(name->getTexture());
    name->setPosition(at);
    name->setScale(scale);
    parent->addChild(name, 0);
}
}  // namespace

// The order matters: buildTopBar() makes the bar and the menu that buildTopButtons() fills, and
// buildBottomBar() reads the top bar's height and makes the parent for buildBottomButtons().
void GameMenu::initLayout()
{
    setAnchorPoint(Vec2(0.5f, 0.5f));
    buildTopBar();
    buildBottomBar();
    buildTopButtons();
    buildBottomButtons();
    // Set after all four builders, because buildTopBoards() and buildBottomButtons() both read it.
    // Setting it sooner would leave out the bottom names.
    _namesBuilt = true;
    _barsShown = true;
}

// Each part is built only while its field is empty, so running this again keeps the existing
// labels with their current text and fills in just what is absent.
void GameMenu::buildTopBar()
{
    const Size win = window();
    if (!_topBar) {
        _topBar = barPicture("top_bar_main_body.png");
        const Size& top = _topBar->getContentSize();
        _topBar->setAnchorPoint(Vec2(0.5f, 0.5f));
        // With the anchor in the centre, x puts the left edge at 0. For a bar 60 high, y is 60 / 3
        // * 1.55 = 31 below the window's top, which leaves the bar's upper edge 1 point under it.
        _topBar->setPosition(Vec2(top.width / 2, win.height - top.height / 3 * 1.55f));
        addChild(_topBar.get(), 0);
    }
    Sprite* bar = _topBar.get();
    const float W = bar->getContentSize().width;
    const float H = bar->getContentSize().height;
    // A bar 60 high gives 43. buildTopButtons() repeats this formula to keep the plus buttons
    // level with the amounts, so change both together.
    const float currencyY = H / 3 * 2.15f;
    if (!_goldLabel) _goldLabel = textLabel("9999", 9, Vec2(W / 1.95f, currencyY), bar);
    if (!_friendPointLabel) _friendPointLabel = textLabel("9999", 9, Vec2(W / 1.38f, currencyY), bar);
    if (!_gemLabel) _gemLabel = textLabel("9999", 9, Vec2(W / 1.1f, currencyY), bar);
    // This also creates _topMenu, which buildTopButtons() needs later.
    buildTopBoards();
    if (!_nameLabel) _nameLabel = textLabel("Player's Name", 12, Vec2(W / 3.2f, H / 5), bar);
    if (!_staLabel) _staLabel = textLabel("", 11, Vec2(W / 5.2f, H / 1.2f), bar);
    if (!_maxSTALabel) _maxSTALabel = textLabel("", 11, Vec2(W / 4.5f, H / 1.4f), bar);
    if (!_staBar) _staBar = fillBar("top_bar_energy_bar.png", Vec2(W / 3.1f, H / 1.55f), bar);
    // Shares the place of the energy bar and the same z order, so it has to be added after the bar
    // to be drawn over it. The experience label below follows the same rule.
    if (!_countdownLabel) _countdownLabel = textLabel("", 10, Vec2(W / 3.1f, H / 1.55f), bar);
    if (!_expBar) _expBar = fillBar("top_bar_exp_bar.png", Vec2(W / 2.92f, H / 2.28f), bar);
    if (!_expLabel) _expLabel = textLabel("", 10, Vec2(W / 2.92f, H / 2.28f), bar);
    if (!_levelLabel) {
        _levelLabel = LabelBMFont::create("99", kLevelFont);
        // If the font label cannot be made the field stays empty, and the next run of this method
        // tries again.
        if (_levelLabel) {
            _levelLabel->setPosition(Vec2(W / 11, H / 1.97f));
            _levelLabel->setScale(0.5f);
            bar->addChild(_levelLabel.get(), 0);
        }
    }
}

void GameMenu::buildBottomBar()
{
    if (_bottomBar) return;
    _bottomBar = barPicture("bottom_bar_bg.png");
    // The height comes from the top bar, not from this one, so _topBar must already exist. A top
    // bar 60 high puts this bar's centre at y 28, and the extra 4 in x leaves a gap at the left
    // edge.
    const float H = _topBar->getContentSize().height;
    _bottomBar->setPosition(Vec2(_bottomBar->getContentSize().width / 2 + 4, H / 3 * 1.4f));
    addChild(_bottomBar.get(), 0);
}

// Fills the given field on the first call. Once the field is set, the existing button is returned
// and the icon, place, scale and menu arguments are ignored, so this cannot be used to move a
// button.
MZMenuItem* GameMenu::makeButton(RefPtr<MZMenuItem>& field, const char* icon, const Vec2& at, float scale, Menu* menu)
{
    if (field) return field.get();
    field = MZMenuItem::create(MZMenuItemType_MainMenu, this, sel_menu(GameMenu::onButton));
    field->addIcon(Sprite::createWithSpriteFrameName(icon));
    field->setPosition(at);
    field->setScale(scale);
    menu->addChild(field.get());
    return field.get();
}

// The step between two of the four social buttons: a board and 5 points.
float GameMenu::socialStep() const
{
    // The sprite is made just to measure the picture and is not added to any node. A board 30 wide
    // gives a step of 35; without the picture the step is 5.
    Sprite* board = Sprite::createWithSpriteFrameName("top_bar_button_board.png");
    return (board ? board->getContentSize().width : 0) + 5;
}

void GameMenu::buildTopBoards()
{
    Sprite* bar = _topBar.get();
    // For a bar 320 wide the first board is centred at about 188, and with a step of 35 the others
    // follow at about 223, 258 and 293.
    const float left = bar->getContentSize().width / 1.7f;
    const float H = bar->getContentSize().height;
    const float step = socialStep();
    // The boards are not kept in fields, so the flag, rather than a null test, stops a rebuild
    // from adding them twice.
    if (!_namesBuilt) {
        for (int i = 0; i < 4; ++i) {
            Sprite* each = barPicture("top_bar_button_board.png");
            each->setPosition(Vec2(left + i * step, H / 5));
            bar->addChild(each, 0);
        }
    }
    if (!_topMenu) {
        _topMenu = Menu::create();
        // Placing the menu at the origin makes the button positions plain bar coordinates, the
        // same ones the boards use.
        _topMenu->setPosition(Vec2(0, 0));
        bar->addChild(_topMenu.get(), 0);
    }
    if (_namesBuilt) return;
    const char* const names[] = {"社區", "收件箱", "好友列表", "最新消息"};
    // The order of the names must match the order of the buttons in buildTopButtons(). At y -3 the
    // names are centred just below the bar's lower edge.
    for (int i = 0; i < 4; ++i) addName(names[i], Vec2(left + i * step, -3), kTopNameScale, bar);
}

void GameMenu::buildTopButtons()
{
    const float W = _topBar->getContentSize().width;
    const float H = _topBar->getContentSize().height;
    // The same start and step as in buildTopBoards(), so that each icon lands on its board; a
    // change there is needed here too.
    const float left = W / 1.7f;
    const float step = socialStep();
    const float currencyY = H / 3 * 2.15f;
    Menu* menu = _topMenu.get();
    makeButton(_itemAddFP, "button_icon_plus.png", Vec2(W / 1.26f, currencyY), 0.23f, menu);
    makeButton(_itemAddGold, "button_icon_plus.png", Vec2(left, currencyY), 0.23f, menu);
    makeButton(_itemSocial, "button_icon_community.png", Vec2(left, H / 5), 0.4f, menu);
    makeButton(_itemMail, "button_icon_mail.png", Vec2(left + step, H / 5), 0.4f, menu);
    makeButton(_itemFriendList, "button_icon_friend.png", Vec2(left + 2 * step, H / 5), 0.4f, menu);
    makeButton(_itemNews, "button_icon_news.png", Vec2(left + 3 * step, H / 5), 0.4f, menu);
}

void GameMenu::buildBottomButtons()
{
    const Size win = window();
    const float width = win.width;
    const float height = win.height;
    // The division is done in integers: a width of 320 gives 53, so three sixths come to 159 and
    // not 160.
    const float sixth = static_cast<float>(static_cast<int>(width) / 6);
    if (!_bottomMenu) {
        _bottomMenu = Menu::create();
        _bottomMenu->setPosition(Vec2(0, 0));
        _bottomBar->addChild(_bottomMenu.get(), 0);
    }
    Menu* menu = _bottomMenu.get();
    makeButton(_itemMap, "button_icon_map.png", Vec2(width / 7.9f, height / 13.8f), 0.8f, menu);
    makeButton(_itemDungeon, "button_icon_dungeon.png", Vec2(width / 3.3f, height / 13.8f), 0.8f, menu);
    // The middle button is larger and higher than its neighbours: in a window 568 high it sits at
    // about 54 and they sit at about 41.
    makeButton(_itemTeam, "button_icon_team.png", Vec2(sixth * 3, height / 10.5f), 0.9f, menu);
    makeButton(_itemShop, "button_icon_shop.png", Vec2(sixth * 4.12f, height / 13.8f), 0.8f, menu);
    makeButton(_itemSetting, "button_icon_setting.png", Vec2(sixth * 5.14f, height / 13.8f), 0.8f, menu);
    if (_namesBuilt) return;
    Sprite* bar = _bottomBar.get();
    // Integer division again: a height of 568 gives 22. The middle name below uses 18 instead and
    // sits at 31, following its higher button.
    const float low = static_cast<float>(static_cast<int>(height) / 25);
    addName("地圖", Vec2(width / 7.88f, low), kBottomNameScale, bar);
    addName("副本", Vec2(width / 3.3f, low), kBottomNameScale, bar);
    addName("隊伍", Vec2(static_cast<float>(static_cast<int>(width) / 2), static_cast<float>(static_cast<int>(height) / 18)),
            kBottomNameScale, bar);
    addName("商城", Vec2(sixth * 4.12f, low), kBottomNameScale, bar);
    addName("設定", Vec2(sixth * 5.14f, low), kBottomNameScale, bar);
}
