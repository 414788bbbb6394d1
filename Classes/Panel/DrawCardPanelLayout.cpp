// DrawCardPanel: building the panel: the background group, the bottom board
// with its buttons, the sixteen board cards and the status selectors.
#include "Panel/DrawCardPanel.h"

#include "Panel/DrawCardChoiceItem.h"
#include "Panel/FlowStatusSelector.h"
#include "Popup/ShopHelpers.h"
#include "actions/DelayTime.h"
#include "actions/RepeatForever.h"
#include "base/Log.h"
#include "labels/LabelTTF.h"
#include "menus/Menu.h"
#include "scene/Director.h"
#include "sprites/Animate.h"
#include "sprites/Animation.h"
#include "sprites/Sprite.h"
#include "sprites/SpriteFrameCache.h"

using namespace engine;

namespace {
// Makes the black Arial labels of the panel. The anchor decides which way a text grows: with (1,
// 0.5) the right edge stays put and longer numbers extend to the left.
LabelTTF* blackLabel(const char* text, float size, const Vec2& anchor)
{
    LabelTTF* label = LabelTTF::create(text, "Arial", size);
    label->setColor(Color3B::BLACK);
    label->setAnchorPoint(anchor);
    return label;
}

// An empty name is not tried as a file. Both an empty name and a failed load are logged and
// answered with a blank sprite, so callers can position and add the result without a null check.
Sprite* filePicture(const std::string& file)
{
    Sprite* sprite = file.empty() ? nullptr : Sprite::create(file);
    if (!sprite) log("DrawCardPanel: no picture %s", file.c_str());
    return sprite ? sprite : Sprite::create();
}

Size windowSize() { return Director::getInstance()->getWinSize(); }
}  // namespace

// Both points are measured from the middle of the window. With a window 480 high the board rests
// at y -190 when shown and at -330 when hidden, a slide of 140.
Vec2 DrawCardPanel::boardShownPoint() const { return Vec2(0, -windowSize().height / 2 + 50); }
Vec2 DrawCardPanel::boardHiddenPoint() const { return Vec2(0, -windowSize().height / 2 - 90); }

Vec2 DrawCardPanel::boardPoint(int index)
{
    // Four columns 80 apart and rows 100 apart, counted from the top left. Integer division gives
    // the row: index 0 lands at (-120, 220), index 5 at (-40, 120) and index 15 at (120, -80).
    return Vec2(((index % 4) - 1.5f) * 80, 70 + (1.5f - index / 4) * 100);
}

// A gold draw turns "draw_card/draw_card_innerring" into "draw_card/draw_card_innerring_gold.png".
// Another type than these three gives an empty name, which filePicture answers with a blank
// sprite.
std::string DrawCardPanel::fileNameWithDrawType(const std::string& base) const
{
    switch (_drawType) {
    case LuckyDrawType_GoldDraw: return base + "_gold.png";
    case LuckyDrawType_FriendPointDraw: return base + "_hp.png";
    case LuckyDrawType_GemDraw: return base + "_gem.png";
    default: return "";
    }
}

// The default covers the gem draw and unknown types alike, so a price has an icon even where
// fileNameWithDrawType finds no picture.
const char* DrawCardPanel::currencyIconFrame() const
{
    switch (_drawType) {
    case LuckyDrawType_FriendPointDraw: return "common_currency_fdpoint_s.png";
    case LuckyDrawType_GoldDraw: return "common_currency_coin_s.png";  // no screen opens a gold draw
    default: return "common_currency_gem_s.png";
    }
}

// Called once for each place that shows the currency, since a node can have only one parent.
Sprite* DrawCardPanel::currencyIcon() const { return spriteOfFrame(currencyIconFrame()); }

// The order matters. The draw type must be set beforehand because loadStage and the icons read it,
// and loadBottomBoard must precede loadButtons, which fills its menu. Nodes added later at the
// same depth draw on top, so the cards lie over the bottom board and that lies over the stage.
void DrawCardPanel::load()
{
    MZPopup::load();
    loadStoneBackground();
    _resultArray = Array::create();
    loadSelectors();
    loadStage();
    loadBottomBoard();
    loadButtons();
    loadBoard();
    // An item as large as the window, so a tap anywhere can serve as the way back. It stays hidden
    // until refreshBoardRevealCard shows it.
    _backItem = MenuItem::create(this, sel_menu(DrawCardPanel::onButton));
    _backItem->setContentSize(windowSize());
    _backItem->setPosition(Vec2(0, 0));
    _backItem->setVisible(false);
    _menu->addChild(_backItem.get());
    scheduleUpdate();
}

// Ties each flow status to its four handlers: enter, update, board refresh and exit. The status
// number is the dictionary key, so adding a second selector for a status would replace the first.
void DrawCardPanel::loadSelectors()
{
    using P = DrawCardPanel;
    _selectorDict = Dictionary::create();
    auto add = [this](int status, FlowStatusSelector* selector) { _selectorDict->setObject(selector, status); };
    add(DrawCardFlowStatus_StartUp, FlowStatusSelector::create(this, &P::enterStartUp, &P::updateStartUp,
                                                               &P::refreshBoardStartUp, &P::exitStartUp));
    add(DrawCardFlowStatus_Intro,
        FlowStatusSelector::create(this, &P::enterIntro, &P::updateIntro, &P::refreshBoardIntro, &P::exitIntro));
    add(DrawCardFlowStatus_LoadDeck, FlowStatusSelector::create(this, &P::enterLoadDeck, &P::updateLoadDeck,
                                                                &P::refreshBoardLoadDeck, &P::exitLoadDeck));
    add(DrawCardFlowStatus_ShowDeck, FlowStatusSelector::create(this, &P::enterShowDeck, &P::updateShowDeck,
                                                                &P::refreshBoardShowDeck, &P::exitShowDeck));
    add(DrawCardFlowStatus_CheckCard, FlowStatusSelector::create(this, &P::enterCheckCard, &P::updateCheckCard,
                                                                 &P::refreshBoardCheckCard, &P::exitCheckCard));
    add(DrawCardFlowStatus_ConfirmDeck,
        FlowStatusSelector::create(this, &P::enterConfirmDeck, &P::updateConfirmDeck, &P::refreshBoardConfirmDeck,
                                   &P::exitConfirmDeck));
    add(DrawCardFlowStatus_PickCard, FlowStatusSelector::create(this, &P::enterPickCard, &P::updatePickCard,
                                                                &P::refreshBoardPickCard, &P::exitPickCard));
    add(DrawCardFlowStatus_ConfirmExtraPickCard,
        FlowStatusSelector::create(this, &P::enterConfirmExtraPickCard, &P::updateConfirmExtraPickCard,
                                   &P::refreshBoardConfirmExtraPickCard, &P::exitConfirmExtraPickCard));
    add(DrawCardFlowStatus_RevealCard, FlowStatusSelector::create(this, &P::enterRevealCard, &P::updateRevealCard,
                                                                  &P::refreshBoardRevealCard, &P::exitRevealCard));
}

void DrawCardPanel::loadStage()
{
    _stageNode = Node::create();
    _stageNode->setPosition(Vec2(0, 0));
    _stageNode->setVisible(false);
    addChild(_stageNode.get());
    // Centres a picture on the stage and hands it back, so that it can be kept in a member. The
    // order of the calls is the drawing order, from the magic circle at the bottom to the mixing
    // cards on top.
    auto add = [this](Sprite* picture) {
        picture->setPosition(Vec2(0, 0));
        _stageNode->addChild(picture);
        return picture;
    };
    _magicCircle = add(filePicture(fileNameWithDrawType("draw_card/draw_card_magiccircle")));
    _outerRing = add(filePicture(fileNameWithDrawType("draw_card/draw_card_outerring")));
    _innerRing = add(filePicture(fileNameWithDrawType("draw_card/draw_card_innerring")));
    _inputObject = add(filePicture(fileNameWithDrawType("draw_card/draw_card_input_object")));
    _inputObject->setVisible(false);
    _redBackdrop = add(filePicture("draw_card/draw_card_red_bg.png"));
    // Anchored at its bottom centre, so its position gives the lower edge. enterPickCard relies on
    // this when it drops the backdrop from the top of the window to -200.
    _redBackdrop->setAnchorPoint(Vec2(0.5f, 0));
    _redBackdrop->setPosition(Vec2(0, -150));
    _redBackdrop->setVisible(false);
    _mixCardSprite = add(spriteOfFrame("draw_card_mix_card01.png"));
    _mixCardSprite->setVisible(false);
    // Frames that are not in the cache are skipped. Two frames of 0.2 seconds make a cycle of 0.4
    // seconds, the same length as the fallback delay; a single frame gives 0.2.
    std::vector<SpriteFrame*> frames;
    for (const char* name : {"draw_card_mix_card01.png", "draw_card_mix_card02.png"})
        if (SpriteFrame* frame = SpriteFrameCache::getInstance()->spriteFrameByName(name)) frames.push_back(frame);
    // The frame loop runs from now on; the shuffle's end is told by it being
    // the sprite's only action, so a sheet without the frames still loops.
    if (frames.empty()) _mixCardSprite->runAction(RepeatForever::create(DelayTime::create(0.4f)));
    else _mixCardSprite->runAction(RepeatForever::create(Animate::create(Animation::createWithSpriteFrames(frames, 0.2f))));
}

void DrawCardPanel::loadBottomBoard()
{
    _bottomBoard = Node::create();
    // Starts below its shown place, ready to slide in.
    _bottomBoard->setPosition(boardHiddenPoint());
    addChild(_bottomBoard.get());
    _bottomBoard->addChild(filePicture("popup/popup_small.png"));

    Sprite* balanceFrame = spriteOfFrame("draw_card_amount_frame.png");
    balanceFrame->setPosition(Vec2(85, 65));
    _bottomBoard->addChild(balanceFrame);
    // This size also places the labels of the draw count frame below, which uses the same picture.
    const Size frame = balanceFrame->getContentSize();
    Sprite* icon = currencyIcon();
    icon->setPosition(Vec2(0, frame.height / 2));
    balanceFrame->addChild(icon);
    _balanceLabel = blackLabel("0", 15, Vec2(1, 0.5f));
    _balanceLabel->setPosition(Vec2(frame.width - 5, frame.height / 2));
    balanceFrame->addChild(_balanceLabel.get());

    _drawCountFrame = spriteOfFrame("draw_card_amount_frame.png");
    _drawCountFrame->setPosition(Vec2(-85, 65));
    _bottomBoard->addChild(_drawCountFrame.get());
    LabelTTF* countTitle = blackLabel("可抽次數", 12, Vec2(0, 0.5f));
    countTitle->setPosition(Vec2(5, frame.height / 2));
    _drawCountFrame->addChild(countTitle);
    _drawCountLabel = blackLabel("0", 15, Vec2(1, 0.5f));
    _drawCountLabel->setPosition(Vec2(frame.width - 5, frame.height / 2));
    _drawCountFrame->addChild(_drawCountLabel.get());

    // Icon and price meet at the node's origin, the icon reaching right from 1 and the number left
    // from -1. The pair thus moves as one: refreshBoardPickCard puts it at (-50, -20) beside the
    // "需要" label, refreshBoardConfirmExtraPickCard at (5, 20) in the blank of the message.
    _costNode = Node::create();
    _bottomBoard->addChild(_costNode.get());
    Sprite* costIcon = currencyIcon();
    costIcon->setAnchorPoint(Vec2(0, 0.5f));
    costIcon->setPosition(Vec2(1, 0));
    _costNode->addChild(costIcon);
    _costLabel = blackLabel("0", 20, Vec2(1, 0.5f));
    _costLabel->setPosition(Vec2(-1, 0));
    _costNode->addChild(_costLabel.get());

    _messageLabel = blackLabel("Text here", 15, Vec2(0.5f, 0.5f));
    _messageLabel->setPosition(Vec2(0, 30));
    _bottomBoard->addChild(_messageLabel.get());
    _needLabel = blackLabel("需要", 20, Vec2(1, 0.5f));
    _needLabel->setPosition(Vec2(-80, -20));
    _bottomBoard->addChild(_needLabel.get());

    // At zero, the menu's buttons use the coordinates of the board and slide along with it.
    _bottomMenu = Menu::create();
    _bottomMenu->setPosition(Vec2(0, 0));
    _bottomBoard->addChild(_bottomMenu.get());
}

// The bottom buttons share one row at y -20 and one callback, so onButton has to tell them apart
// by the sender. The item label may be null and is checked before it is coloured.
MZMenuItem* DrawCardPanel::addBottomButton(MZMenuItemType type, const char* label, float size, float x)
{
    MZMenuItem* button = MZMenuItem::create(type, this, sel_menu(DrawCardPanel::onButton));
    button->setLabelText(label, size);
    if (button->getItemLabel()) button->getItemLabel()->setColor(Color3B::BLACK);
    button->setPosition(Vec2(x, -20));
    _bottomMenu->addChild(button);
    return button;
}

// Two places serve five buttons: refresh and decline at x -65, start, confirm and quit at 65. A
// status must therefore show no more than one button on each side, or they would cover each other.
void DrawCardPanel::loadButtons()
{
    _refreshButton = addBottomButton(MZMenuItemType_LongGreen, "重刷", 20, -65);
    const Size button = _refreshButton->getContentSize();
    // Moved 25 left of the middle to leave room for the price, whose right edge is 20 right of it,
    // and for the currency icon near the right end.
    if (LabelTTF* label = _refreshButton->getItemLabel()) label->setPosition(Vec2(button.width / 2 - 25, button.height / 2));
    _refreshCostLabel = blackLabel("0", 20, Vec2(1, 0.5f));
    _refreshCostLabel->setPosition(Vec2(button.width / 2 + 20, button.height / 2));
    // Depth 2 puts the price, and the icon after it, above children of the button at lower depths.
    _refreshButton->addChild(_refreshCostLabel.get(), 2);
    Sprite* icon = currencyIcon();
    icon->setPosition(Vec2(button.width - 30, button.height / 2));
    _refreshButton->addChild(icon, 2);
    _startButton = addBottomButton(MZMenuItemType_LongGreen, "開始抽!", 20, 65);
    _confirmButton = addBottomButton(MZMenuItemType_LongGreen, "確定", 20, 65);
    _declineButton = addBottomButton(MZMenuItemType_LongRed, "不用了", 15, -65);
    _quitButton = addBottomButton(MZMenuItemType_LongGray, "不用了", 15, 65);
}

// Creates the cards hidden, through their menu; enterPickCard shows that menu when a draw is
// resumed. With the menu at zero, boardPoint counts from the panel's origin.
void DrawCardPanel::loadBoard()
{
    _boardMenu = Menu::create();
    _boardMenu->setPosition(Vec2(0, 0));
    _boardMenu->setVisible(false);
    addChild(_boardMenu.get());
    _choiceItems = Array::create();
    for (int i = 0; i < kBoardCards; ++i) {
        DrawCardChoiceItem* card = DrawCardChoiceItem::create(this, sel_menu(DrawCardPanel::onButton));
        card->setPosition(boardPoint(i));
        _boardMenu->addChild(card);
        // Cards enter the array in board order, so position i in the array is the card at
        // boardPoint(i).
        _choiceItems->addObject(card);
    }
}
