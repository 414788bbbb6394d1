// ItemDetailLayer: construction, the frame, the frame colours and the
// sliding information boards. The boards' and banner's contents are in
// ItemDetailLayerLayouts.cpp, the reveal and the share panel in
// ItemDetailLayerReveal.cpp.
#include "PlayerSetting/ItemDetailLayer.h"

#include "Battle/Item.h"
#include "Core/GameManager.h"
#include "Core/Utilities.h"
#include "InGame/DevilIconSprite.h"
#include "Popup/FacebookLoginPopupDelegateClass.h"
#include "UIElement/MZMenuItem.h"
#include "actions/DelayTime.h"
#include "actions/MoveTo.h"
#include "actions/Sequence.h"
#include "labels/LabelTTF.h"
#include "menus/Menu.h"
#include "menus/MenuItemSprite.h"
#include "scene/Director.h"
#include "sprites/Sprite.h"

using namespace engine;

namespace {
constexpr const char* kDefaultArt = "default_devil/devilDetailCard0001.png";
constexpr const char* kStarFrame = "devil_detail_card_star.png";
constexpr int kStarCount = 6;

// The frame pictures of one colour; null keeps the picture shown.
struct FrameColours {
    const char* background;
    const char* side;
    const char* edge;
    const char* corner;
    const char* infoBoard;
    const char* banner;
};

// The rows stand for colours 1 to 5: green, yellow, blue, red and purple. The order must agree
// with colourOfSuit and with the colour numbers the element layout passes, since the row is simply
// colour - 1. Any other number gives null, and the caller then leaves the frame pictures alone.
const FrameColours* coloursFor(int colour)
{
    static const FrameColours kColours[] = {
        {"cardfront_bg_green.png", "card_frame_gold_side.png", "card_frame_gold_top.png", "devil_detail_card_bot_green.png",
         "devil_detail_card_info_green.png", "devil_detail_card_top_green.png"},
        {"cardfront_bg_yellow.png", "card_frame_silver_side.png", "card_frame_silver_top.png",
         "devil_detail_card_bot_yellow.png", "devil_detail_card_info_yellow.png", "devil_detail_card_top_yellow.png"},
        {"cardfront_bg_blue.png", "card_frame_silver_side.png", "card_frame_brown_top.png", "devil_detail_card_bot_blue.png",
         "devil_detail_card_info_blue.png", "devil_detail_card_top_blue.png"},
        {"cardfront_bg_red.png", "card_frame_brown_side.png", "card_frame_brown_top.png", "devil_detail_card_bot_red.png",
         "devil_detail_card_info_red.png", "devil_detail_card_top_red.png"},
        {"cardfront_bg_purple.png", "card_frame_brown_side.png", "card_frame_brown_top.png",
         "devil_detail_card_bot_purple.png", nullptr, "devil_detail_card_top_purple.png"},
    };
    return colour >= 1 && colour <= 5 ? &kColours[colour - 1] : nullptr;
}

// Clubs green, diamonds yellow, hearts red, spades blue; 0 for no suit.
int colourOfSuit(CardSuit suit)
{
    switch (suit) {
    case CardSuit_Club: return 1;
    case CardSuit_Diamond: return 2;
    case CardSuit_Spade: return 3;
    case CardSuit_Heart: return 4;
    default: return 0;
    }
}

void setFrame(Sprite* sprite, const char* name)
{
    if (name) setSpriteFrameIfPresent(sprite, name);
}

void showNode(Node* node, bool visible)
{
    if (node) node->setVisible(visible);
}

float heightOf(const Node* node) { return node ? node->getContentSize().height : 0; }

// The board stays where the caller has just put it during the delay, then moves for 0.3 seconds;
// the caller must therefore set the starting position first.
void slideBoard(Node* board, float delay, const Vec2& to)
{
    board->runAction(Sequence::create(DelayTime::create(delay), MoveTo::create(ItemDetailLayer::kBoardSlideSeconds, to)));
}
}  // namespace

ItemDetailLayer* ItemDetailLayer::create() { return createAutoreleased<ItemDetailLayer>(); }

ItemDetailLayer::ItemDetailLayer()
{
    const Size window = Director::getInstance()->getWinSize();
    winWidth = static_cast<int>(window.width);
    winHeight = static_cast<int>(window.height);
    setContentSize(Size(static_cast<float>(winWidth), static_cast<float>(winHeight)));
    // The centred anchor makes scaling work from the middle of the card.
    setAnchorPoint(Vec2(0.5f, 0.5f));
    // Both sheets are requested here because init builds nearly everything from frame names.
    preloadSpriteSheet("card_common.plist");
    preloadSpriteSheet("card_detail.plist");
}

ItemDetailLayer::~ItemDetailLayer()
{
    // The tap item calls back into this view, so it is taken out of its menu before the view's
    // fields are released.
    if (boardTapMenu) boardTapMenu->removeAllChildrenWithCleanup(true);
    if (boardDevilIcon) boardDevilIcon->setAnimationManager(nullptr);
    shareLoginHelper = nullptr;
}

bool ItemDetailLayer::init()
{
    if (!AnimLayer::initWithReader(nullptr)) return false;
    // The base set-up gives the layer the window's size; the view keeps its own.
    setContentSize(Size(static_cast<float>(winWidth), static_cast<float>(winHeight)));
    setAnchorPoint(Vec2(0.5f, 0.5f));
    // The frame must come first: the boards read the bottom frame's height and are added to
    // boardContainer, and the banner's contents are added to topBanner. All three are made in
    // initItemFrame.
    initItemFrame();
    initItemBoard();
    initItemBanner();
    return true;
}

// Builds the fixed parts from back to front: the tap menu at -1, background, art, banner and stars
// at 0, the board container at 2 and the corner pieces at 3. The side, top and bottom frames are
// children of the background instead. The blue and silver pictures are only a start;
// loadItemDetailBg swaps them for the card's colour.
void ItemDetailLayer::initItemFrame()
{
    const float W = static_cast<float>(winWidth);
    const float H = static_cast<float>(winHeight);
    cardBg = frameSpriteOrEmpty("cardfront_bg_blue.png");
    cardBg->setPosition(Vec2(static_cast<float>(winWidth / 2), static_cast<float>(winHeight / 2)));
    addChild(cardBg.get(), 0);
    leftFrame = frameSpriteOrEmpty("card_frame_silver_side.png");
    leftFrame->setPosition(Vec2(leftFrame->getContentSize().width / 2, H / 2));
    cardBg->addChild(leftFrame.get());
    rightFrame = frameSpriteOrEmpty("card_frame_silver_side.png");
    rightFrame->setPosition(Vec2(W - rightFrame->getContentSize().width / 2, H / 2));
    cardBg->addChild(rightFrame.get());
    topFrame = frameSpriteOrEmpty("card_frame_silver_top.png");
    topFrame->setPosition(Vec2(W / 2, H - heightOf(topFrame.get()) / 2));
    cardBg->addChild(topFrame.get());

    cardArt = Sprite::create(kDefaultArt);
    // An empty sprite stands in when the default art cannot be loaded, so the lines below and
    // later picture changes have an object to work on.
    if (!cardArt) cardArt = Sprite::create();
    cardArt->setPosition(Vec2(W / 2, H / 2));
    addChild(cardArt.get(), 0);
    topBanner = frameSpriteOrEmpty("devil_detail_card_top_blue.png");
    topBanner->setPosition(Vec2(W / 2, H - heightOf(topBanner.get()) / 2));
    addChild(topBanner.get(), 0);
    bottomFrame = frameSpriteOrEmpty("card_frame_silver_top.png");
    bottomFrame->setPosition(Vec2(W / 2, heightOf(bottomFrame.get()) / 2));
    cardBg->addChild(bottomFrame.get());

    bottomLeftPiece = frameSpriteOrEmpty("devil_detail_card_bot_blue.png");
    const Size corner = bottomLeftPiece->getContentSize();
    bottomLeftPiece->setPosition(Vec2(corner.width / 2, corner.height / 2));
    addChild(bottomLeftPiece.get(), 3);
    // The right corner reuses the left corner's picture mirrored, so both can share one size and
    // one entry in the colour table.
    bottomRightPiece = frameSpriteOrEmpty("devil_detail_card_bot_blue.png");
    bottomRightPiece->setFlipX(true);
    bottomRightPiece->setPosition(Vec2(W - corner.width / 2, corner.height / 2));
    addChild(bottomRightPiece.get(), 3);

    // The item serves as a touch area, not as a picture: its menu lies behind the background at
    // -1. Its content size decides where a tap counts, and the layouts and the board slides resize
    // it; the anchor at the lower left keeps it growing up from the bottom edge.
    boardTapItem = MenuItemSprite::create(frameSpriteOrEmpty("cardfront_bg_blue.png"),
                                          frameSpriteOrEmpty("cardfront_bg_blue.png"), this,
                                          static_cast<SEL_MenuHandler>(&ItemDetailLayer::buttonPressed));
    boardTapItem->setAnchorPoint(Vec2(0, 0));
    boardTapItem->setPosition(Vec2(0, 0));
    boardTapItem->setContentSize(Size(cardBg->getContentSize().width, cardBg->getContentSize().height / 3));
    boardTapMenu = Menu::create(boardTapItem.get(), nullptr);
    boardTapMenu->setPosition(Vec2(0, 0));
    addChild(boardTapMenu.get(), -1);
    boardContainer = Layer::create();
    addChild(boardContainer.get(), 2);

    rarityStars = Array::create();
    const float bannerWidth = topBanner->getContentSize().width;
    for (int i = 0; i < kStarCount; ++i) {
        Sprite* star = frameSpriteOrEmpty(kStarFrame);
        // The stars start fully transparent and stay so until a rarity is shown. They stand 20
        // points apart from a sixth of the banner's width: with a banner 300 wide, at x 50, 70,
        // 90, 110, 130 and 150.
        star->setOpacity(0);
        star->setPosition(Vec2(bannerWidth / 6 + 20.0f * i, cardBg->getContentSize().height - 25));
        addChild(star, 0);
        rarityStars->addObject(star);
    }
}

Sprite* ItemDetailLayer::star(int index) const
{
    // Answers null for an index outside the array or before the stars exist, so callers must check
    // the result. The cast below holds because initItemFrame puts only sprites into the array.
    if (!rarityStars || index < 0 || index >= static_cast<int>(rarityStars->count())) return nullptr;
    return static_cast<Sprite*>(rarityStars->objectAtIndex(static_cast<unsigned int>(index)));
}

void ItemDetailLayer::loadItemDetail(Item* item, int word)
{
    if (!item) return;
    // The card is stored before anything is laid out, because upperBoard and lowerBoard choose
    // their boards by it from then on.
    shownItem = item;
    shareWord = word;
    // The suit's frame goes on first, so an element look without a colour of its own can keep it.
    // Rarity stars are set for devil cards alone.
    loadItemDetailBg(item, 0);
    if (item->isDevilCard()) {
        loadDevilCardLayout(item);
        setItemStarNumber(item->itemRarity);
    } else if (item->isElementCard()) {
        loadElementCardLayout(item);
    }
}

void ItemDetailLayer::loadItemDetailBg(Item* item, int colour)
{
    if (!item) return;
    // An element card reads the devil data under its own id: its colour comes
    // from the element layout, which calls here again with one.
    int chosen = colourOfSuit(GameManager::sharedManager()->getDevilCardSuit(item->itemID));
    // A colour other than 0 overrides the suit. If the final number is outside 1 to 5, all frame
    // pictures stay as they are, but the boards below are still switched to the card's kind.
    if (colour != 0) chosen = colour;
    if (const FrameColours* pictures = coloursFor(chosen)) {
        setFrame(cardBg.get(), pictures->background);
        setFrame(leftFrame.get(), pictures->side);
        setFrame(rightFrame.get(), pictures->side);
        setFrame(topFrame.get(), pictures->edge);
        setFrame(bottomFrame.get(), pictures->edge);
        setFrame(bottomLeftPiece.get(), pictures->corner);
        setFrame(bottomRightPiece.get(), pictures->corner);
        // Purple has no devil board picture, so with colour 5 the null entry leaves this board
        // unchanged.
        setFrame(devilInfoBoard.get(), pictures->infoBoard);
        setFrame(topBanner.get(), pictures->banner);
    }
    showBoardsOfKind(item->isDevilCard());
}

// Shows one kind's boards and banner parts and hides the other's. Both sets exist from init on and
// occupy the same space, so exactly one may be visible. The casts give the mixed sprite fields one
// type for the list.
void ItemDetailLayer::showBoardsOfKind(bool devil)
{
    for (Node* node : {static_cast<Node*>(devilSkillBoard.get()), static_cast<Node*>(devilInfoBoard.get()),
                       static_cast<Node*>(bannerAttributeIcon.get()), static_cast<Node*>(cardNumberSprite.get()),
                       static_cast<Node*>(cardNumberOutline.get())})
        showNode(node, devil);
    for (Node* node : {static_cast<Node*>(elementInfoBoard.get()), static_cast<Node*>(elementDesBoard.get()),
                       static_cast<Node*>(elementBannerPicture.get())})
        showNode(node, !devil);
    // The number element layout shows it again.
    showNode(elementBannerOutline.get(), false);
}

// ---- the information boards ------------------------------------------------------------------

Sprite* ItemDetailLayer::upperBoard() const
{
    // Before a card is loaded the devil boards are the answer, here and in lowerBoard.
    return shownItem && shownItem->isElementCard() ? elementInfoBoard.get() : devilInfoBoard.get();
}

Sprite* ItemDetailLayer::lowerBoard() const
{
    return shownItem && shownItem->isElementCard() ? elementDesBoard.get() : devilSkillBoard.get();
}

float ItemDetailLayer::bottomFrameHeight() const { return heightOf(bottomFrame.get()); }

void ItemDetailLayer::showBotBoard(float delay)
{
    // The flag makes a repeated call harmless: without it, a second show would throw the boards
    // back below the screen and slide them in again.
    if (boardsShown) return;
    boardsShown = true;
    Sprite* upper = upperBoard();
    Sprite* lower = lowerBoard();
    if (!upper || !lower) return;
    const float W = static_cast<float>(winWidth);
    const float Hi = heightOf(upper), Hd = heightOf(lower), Hf = bottomFrameHeight();
    // Positions are the boards' centres. With an upper board 100 high, a lower one 80 and a bottom
    // frame of 20, the boards start at y -100 and -180 and end at 150 and 60. The lower then
    // covers 20 to 100 and the upper 100 to 200, stacked without a gap on the frame.
    upper->setPosition(Vec2(W / 2, -Hi));
    lower->setPosition(Vec2(W / 2, -Hi - Hd));
    slideBoard(upper, delay, Vec2(W / 2, Hf + Hd + Hi / 2));
    slideBoard(lower, delay, Vec2(W / 2, Hf + Hd / 2));
    // Only a tap on the boards hides them.
    if (boardTapItem && devilInfoBoard)
        boardTapItem->setContentSize(Size(devilInfoBoard->getContentSize().width, Hi + Hd + Hf));
}

void ItemDetailLayer::hideBotBoard(float delay)
{
    if (!boardsShown) return;
    boardsShown = false;
    Sprite* upper = upperBoard();
    Sprite* lower = lowerBoard();
    if (!upper || !lower) return;
    const float W = static_cast<float>(winWidth);
    const float Hi = heightOf(upper), Hd = heightOf(lower), Hf = bottomFrameHeight();
    // The boards are first put at their shown places, so the slide covers the full distance. With
    // the heights 100, 80 and 20 they go from 150 and 60 to -150 and -60, the mirrored places
    // wholly below the screen's edge.
    upper->setPosition(Vec2(W / 2, Hf + Hd + Hi / 2));
    lower->setPosition(Vec2(W / 2, Hf + Hd / 2));
    slideBoard(upper, delay, Vec2(W / 2, -Hf - Hd - Hi / 2));
    slideBoard(lower, delay, Vec2(W / 2, -Hf - Hd / 2));
    // A tap anywhere on the card brings them back.
    if (boardTapItem && cardBg) boardTapItem->setContentSize(cardBg->getContentSize());
}

// One handler serves the tap area and both share buttons, told apart by comparing the sender with
// the stored items. A null or unknown sender does nothing; the null test also keeps it from
// matching a share button that has not been created. Taps slide the boards without delay.
void ItemDetailLayer::buttonPressed(Ref* sender)
{
    if (sender && sender == boardTapItem.get()) {
        if (boardsShown)
            hideBotBoard(0);
        else
            showBotBoard(0);
    } else if (sender && sender == cardShareCloseButton.get()) {
        hideShareNode();
    } else if (sender && sender == cardShareButton.get()) {
        shareOrAskToLogIn();
    }
}
