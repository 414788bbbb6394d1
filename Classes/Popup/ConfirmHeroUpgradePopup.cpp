/*
 * Shows a hero's values before and after a level-up, side by side, with the friend points held and
 * needed. create stores the eight values first, then init brings on load, which adds the currency
 * rows and the two value boxes. The small helpers at the top place each text, figure and picture
 * and hand it back, so the popup can keep references to the ones it needs later. Presses pass
 * through buttonPressed, which frees a waiting tutorial before the base class acts on them.
 */
#include "Popup/ConfirmHeroUpgradePopup.h"

#include "Core/GameManager.h"
#include "Core/Utilities.h"
#include "base/Log.h"
#include "Tools/Popup/RQPopupAnimationPop.h"
#include "Tutorial/TutorialManager.h"
#include "UIElement/MZBar.h"
#include "labels/LabelTTF.h"
#include "sprites/Sprite.h"

using namespace engine;

namespace {
constexpr float kBarY = 89;
constexpr float kCostY = -45;
constexpr float kBoxY = 13;
const Size kFigureBox(200, 0);

// Without black the label keeps its default colour, which is used for text lying on the bar or on
// a box's heading.
LabelTTF* addText(Node* popup, const std::string& text, float size, const Vec2& at, bool black)
{
    LabelTTF* label = LabelTTF::create(text, "Arial", size);
    if (black) label->setColor(Color3B::BLACK);
    label->setPosition(at);
    popup->addChild(label);
    return label;
}

// A figure centred in a 200-point box.
LabelTTF* addFigure(Node* popup, int value, const Vec2& at, bool black)
{
    LabelTTF* label = LabelTTF::create(formatString("%d", value), "Arial", 19, kFigureBox, TextHAlignment::Center);
    if (black) label->setColor(Color3B::BLACK);
    label->setPosition(at);
    popup->addChild(label);
    return label;
}

Sprite* addPicture(Node* popup, const char* frame, const Vec2& at)
{
    Sprite* picture = frameSpriteOrEmpty(frame);
    picture->setPosition(at);
    popup->addChild(picture);
    return picture;
}

// Does nothing outside the tutorial, so callers need no check of their own.
void releaseTutorialWait()
{
    if (TutorialManager::isInTutorial()) TutorialManager::sharedManager()->unlockState();
}
}  // namespace

ConfirmHeroUpgradePopup* ConfirmHeroUpgradePopup::create(int nextLevel, int nextHP, int nextATK, int nextREC, int curLevel,
                                                         int curHP, int curATK, int curREC)
{
    auto* popup = new ConfirmHeroUpgradePopup();
    // load reads the values, so they are set before init.
    popup->_nextLevel = nextLevel;
    popup->_nextHP = nextHP;
    popup->_nextATK = nextATK;
    popup->_nextREC = nextREC;
    popup->_curLevel = curLevel;
    popup->_curHP = curHP;
    popup->_curATK = curATK;
    popup->_curREC = curREC;
    // A second copy of the level that only the cost depends on. setHeroCardCurLevel changes this
    // one and leaves the level shown in the left box alone.
    popup->_heroCardCurLevel = curLevel;
    popup->init(IDENTITY);
    popup->autorelease();
    return popup;
}

ConfirmHeroUpgradePopup::ConfirmHeroUpgradePopup()
{
    _bgType = 0;
    preloadSpriteSheet("playersetting.plist");
    preloadSpriteSheet("common_images.plist");
}

int ConfirmHeroUpgradePopup::getCost() const
{
    // Asked anew on each call, while the cost label is written once in load. A level set after
    // that changes this result but not the figure on screen.
    return GameManager::sharedManager()->getHeroCardLevelUpRequireFriendPoint(getHeroCardCurLevel());
}

void ConfirmHeroUpgradePopup::load()
{
    MZConfirmationPopup::load();
    setAnimation(RQPopupAnimationPop::create());
    setTitle("勇者升級");
    addCurrencyRows();
    addValueBoxes();
}

void ConfirmHeroUpgradePopup::addCurrencyRows()
{
    MZBar* bar = MZBar::create(MZBarType_Info1, 220);
    // Zero stands for a missing bar; both icons below then keep their natural size.
    const float barHeight = bar ? bar->getContentSize().height : 0;
    if (bar) {
        bar->setPosition(Vec2(0, kBarY));
        addChild(bar);
    }
    addText(this, "你现在有  ", 12, Vec2(-75, kBarY), false);
    _friendPointLabel = addFigure(this, GameManager::sharedManager()->getFriendPoint(), Vec2(5, kBarY), false);
    Sprite* held = addPicture(this, "common_currency_fdpoint_s.png", Vec2(80, kBarY));
    // Fits the icon to the bar: with a bar 36 high and an icon 40 high, 36 / 1.8 = 20 and 20 / 40
    // gives a scale of 0.5. The height test also keeps an empty sprite from dividing by zero.
    if (barHeight > 0 && held->getContentSize().height > 0) held->setScale(barHeight / 1.8f / held->getContentSize().height);

    // The run of spaces is the gap in which the cost figure and its icon are placed, so changing
    // this text or its size means moving both of them.
    addText(this, "你需要                         來升級", 12, Vec2(6, kCostY), true);
    _costLabel = addFigure(this, getCost(), Vec2(-2, kCostY), true);
    Sprite* needed = addPicture(this, "common_currency_fdpoint_s.png", Vec2(35, kCostY));
    // No bar lies behind this row, but its height still sets the scale, a little smaller than
    // above: 36 / 2.2 is about 16 points.
    if (barHeight > 0 && needed->getContentSize().height > 0)
        needed->setScale(barHeight / 2.2f / needed->getContentSize().height);
    addText(this, "確定要升級勇者嗎？", 12, Vec2(0, -61), true);
}

void ConfirmHeroUpgradePopup::addValueBoxes()
{
    _curInfoBox = addPicture(this, "hero/hero_current_info.png", Vec2(-60, kBoxY));
    _nextInfoBox = addPicture(this, "hero/hero_current_info.png", Vec2(62, kBoxY));
    _arrow = addPicture(this, "common_cursor_icon.png", Vec2(0, kBoxY));
    _curLevelLabel = valueLabel("等級 %d", _curLevel, 16, Vec2(-58, 39.5f), false);
    _curHPLabel = valueLabel("血量 %d", _curHP, 10, Vec2(-59, 21), true);
    _curATKLabel = valueLabel("攻擊力 %d", _curATK, 10, Vec2(-59, 3), true);
    _curRECLabel = valueLabel("回覆力 %d", _curREC, 10, Vec2(-59, -15), true);
    _nextLevelLabel = valueLabel("等級 %d", _nextLevel, 16, Vec2(64, 39.5f), false);
    _nextHPLabel = valueLabel("血量 %d", _nextHP, 10, Vec2(63, 21), true);
    _nextATKLabel = valueLabel("攻擊力 %d", _nextATK, 10, Vec2(63, 3), true);
    _nextRECLabel = valueLabel("回覆力 %d", _nextREC, 10, Vec2(63, -15), true);
    // The levels start at their point; the other values are centred on theirs.
    for (LabelTTF* level : {_curLevelLabel.get(), _nextLevelLabel.get()}) level->setAnchorPoint(Vec2(0, 0.5f));
}

LabelTTF* ConfirmHeroUpgradePopup::valueLabel(const char* format, int value, float size, const Vec2& at, bool black)
{
    return addText(this, formatString(format, value), size, at, black);
}

bool ConfirmHeroUpgradePopup::buttonPressed(Ref* sender)
{
    // Each item is tested before the comparison, since a null sender would otherwise match an item
    // that was never made.
    const bool ours = (_confirmItem && sender == _confirmItem.get()) || (_closeItem && sender == _closeItem.get());
    if (ours) releaseTutorialWait();
    return MZConfirmationPopup::buttonPressed(sender);
}

void ConfirmHeroUpgradePopup::setCancelButtonDisable()
{
    // Works on items that must already exist, so call it after create; a missing item is passed
    // over silently.
    if (_closeItem) _closeItem->setEnabled(false);
    if (_confirmItem && _confirmItem->getItemBody()) runTintFlash(_confirmItem->getItemBody());
}
