// DrawCardPanel: the statuses up to the shuffle: the start, the opening,
// the board loaded and re-rolled, the sixteen faces, a card's detail and
// the cover, gather and shuffle.
#include "Panel/DrawCardPanel.h"

#include "base/Log.h"

#include <cstdint>
#include <vector>

#include "Battle/Item.h"
#include "Core/SoundManager.h"
#include "GamePopupManager.h"
#include "Panel/DrawCardChoiceItem.h"
#include "PlayerSetting/ItemDetailLayer.h"
#include "Popup/SimpleNoticePopup.h"
#include "Tools/ServerManager.h"
#include "actions/CallFunc.h"
#include "actions/CallFuncND.h"
#include "actions/DelayTime.h"
#include "actions/EaseBackInOut.h"
#include "actions/EaseBackOut.h"
#include "actions/EaseIn.h"
#include "actions/EaseInOut.h"
#include "actions/EaseOut.h"
#include "actions/FadeIn.h"
#include "actions/FadeOut.h"
#include "actions/FadeTo.h"
#include "actions/Hide.h"
#include "actions/MoveTo.h"
#include "actions/Repeat.h"
#include "actions/RotateBy.h"
#include "actions/ScaleTo.h"
#include "actions/Sequence.h"
#include "actions/Show.h"
#include "actions/Spawn.h"
#include "actions/TintTo.h"
#include "base/Assert.h"
#include "menus/Menu.h"
#include "scene/Director.h"
#include "sprites/Sprite.h"
#include "sprites/SpriteBatchNode.h"

using namespace engine;

namespace {
// Carries a draw from the first request to the shuffled, covered board. Each status starts its
// animations on entry, and where it moves on by itself its update polls a node's running actions
// to learn when they have ended, so the length of an action is also the length of the status.
// StartUp and LoadDeck wait for _resultArray to be filled as well. ShowDeck is the resting point:
// the player goes to CheckCard and back, to LoadDeck for a re-roll, or on to ConfirmDeck, which
// leads to PickCard. Input is off during the animations, and each path has to switch it on again.
const char* const kResumeTitle = "繼續上次進度";
const char* const kResumeBody = "之前的魔晶石召喚還沒完成\n我們會回復到上次的進度!";
const char* const kShowDeckMessage = "這16張魔神卡是你想要的嗎?\n如果不合心意，可以重刷唷!";
const char* const kGirlPicture = "draw_card/draw_card_girl.png";

// A delayed sound: the call's data is the effect.
CallFuncND* playSound(SFX effect)
{
    // The effect's number itself travels in the pointer, so nothing is allocated and the pointer
    // must not be dereferenced.
    return CallFuncND::create(SoundManager::sharedManager(), sel_callfuncND(SoundManager::playsfxInteger),
                              reinterpret_cast<void*>(static_cast<intptr_t>(effect)));
}

// A null node counts as busy, so a status that waits on it does not move on.
bool idle(Node* node) { return node && node->getNumberOfRunningActions() == 0; }

// Grows to scale 3 while fading out, over 0.5 s with ease-out.
Spawn* burst()
{
    // Both halves last equally long, so the picture is gone just as it reaches full size. Each
    // call makes a new action, since one action cannot run on several nodes.
    return Spawn::create(EaseOut::create(ScaleTo::create(0.5f, 3), 2), EaseOut::create(FadeOut::create(0.5f), 2));
}

float windowHeight() { return Director::getInstance()->getWinSize().height; }
}  // namespace

// ---- placing the server's cards ---------------------------------------------------------------

void DrawCardPanel::placeResults(Array* results)
{
    const int count = std::min(static_cast<int>(results->count()), kBoardCards);  // the board has 16 places
    // With _nextDrawIndex 3, places 0 to 2 show results 0 to 2 and places 3 to 15 are blank and
    // covered. At 0 nothing has been picked, and the whole board is laid out face up further down.
    if (_nextDrawIndex != 0) {
        // A resumed draw: the picks made so far, in the server's order, face up.
        for (int i = 0; i < kBoardCards; ++i) {
            DrawCardChoiceItem* card = getChoiceItem(i);
            // The second bound guards against an index larger than the number of results.
            if (i < _nextDrawIndex && i < count) {
                card->setID(static_cast<Item*>(results->objectAtIndex(i)));
                card->animateReveal(true);
            } else {
                card->setID(nullptr);
                card->animateCover(false);
            }
        }
        return;
    }
    // By item id, ascending; equal ids keep the server's order.
    std::vector<Item*> sorted;
    // These pointers are borrowed; the results array keeps the items alive.
    for (int i = 0; i < count; ++i) sorted.push_back(static_cast<Item*>(results->objectAtIndex(i)));
    // Only this copy is sorted. The array itself must keep the server's order, because
    // handlePickRequestCompleted looks up each pick by its index there.
    std::stable_sort(sorted.begin(), sorted.end(), [](Item* a, Item* b) { return a->itemID < b->itemID; });
    // With fewer than 16 results the remaining places are cleared, so no face from an earlier
    // board stays.
    for (int i = 0; i < kBoardCards; ++i) getChoiceItem(i)->setID(i < count ? sorted[i] : nullptr);
}

// ---- the bottom board ---------------------------------------------------------------------------

float DrawCardPanel::animateHideBoard(bool disable)
{
    if (disable) setIsEnabled(false);
    // Starts from the shown place even when an earlier slide was cut off halfway.
    _bottomBoard->setPosition(boardShownPoint());
    // Also drops a show slide that is still running, together with its pending call that would
    // switch input on.
    _bottomBoard->stopAllActions();
    _bottomBoard->runAction(MoveTo::create(0.2f, boardHiddenPoint()));
    return 0.2f;
}

float DrawCardPanel::animateShowBoard(bool enableAfter)
{
    _bottomBoard->setPosition(Vec2(0, -windowHeight() / 2 - 50));
    _bottomBoard->stopAllActions();
    MoveTo* slide = MoveTo::create(0.2f, boardShownPoint());
    if (enableAfter) {
        // Input comes back only when the board has arrived. The 1 is just a non-null flag, which
        // the callback reads as true.
        _bottomBoard->runAction(Sequence::create(
            slide, CallFuncND::create(this, sel_callfuncND(DrawCardPanel::callbackSetIsEnabled), reinterpret_cast<void*>(1))));
    } else {
        _bottomBoard->runAction(slide);
    }
    return 0.2f;
}

void DrawCardPanel::animateRefreshBoard(bool disable, float delay)
{
    const float out = animateHideBoard(disable);
    // Runs on the panel, not on the bottom board, because both slides stop all actions of the
    // board and would cut this sequence short. The refresh falls at 0.2 s, when the board is out
    // of place, and the way in starts after the extra delay. The disable flag is passed on, so
    // input is switched back on only if this call switched it off.
    runAction(Sequence::create(DelayTime::create(out), CallFunc::create(this, sel_callfunc(DrawCardPanel::refreshBoard)),
                               DelayTime::create(delay),
                               CallFuncND::create(this, sel_callfuncND(DrawCardPanel::callbackAnimateShowBoard),
                                                  reinterpret_cast<void*>(static_cast<intptr_t>(disable)))));
}

void DrawCardPanel::callbackAnimateShowBoard(Node*, void* data) { animateShowBoard(data != nullptr); }
void DrawCardPanel::callbackSetIsEnabled(Node*, void* data) { setIsEnabled(data != nullptr); }

// ---- StartUp: ask for the draw while the circle fades in ----------------------------------------

void DrawCardPanel::enterStartUp()
{
    ServerManager* server = ServerManager::sharedManager();
    // Set before the request so that the answer finds this panel.
    server->setCardDrawRequestEventHandler(this);
    server->luckyDraw_makeLuckyDraw(_drawType, _isTenDraw ? 10 : 1);
    _stageNode->setVisible(true);
    for (Sprite* picture : {_magicCircle.get(), _outerRing.get(), _innerRing.get()}) {
        picture->setOpacity(0);
        picture->runAction(FadeIn::create(1));
    }
    // StartUp shows no parts of its own, so this leaves just the balance.
    refreshBoard();
}

void DrawCardPanel::updateStartUp(float)
{
    // Either the answer or the 1 s fade may come last, and both are needed. The circle can stand
    // for the rings because the three fades start together.
    if (_resultArray->count() == 0 || !idle(_magicCircle.get())) return;
    if (!_isResume) {
        enterNextStatus(DrawCardFlowStatus_Intro);
        return;
    }
    // No delegate, since nothing depends on how the notice is closed; the draw goes on underneath.
    showOnParent(SimpleNoticePopup::create(SimpleNoticeType_None, kResumeTitle, kResumeBody), nullptr);
    // A draw resumed before its first pick still has its faces to look at; one with picks goes
    // straight to the covered board that placeResults has laid out. Both skip the intro.
    enterNextStatus(_nextDrawIndex > 0 ? DrawCardFlowStatus_PickCard : DrawCardFlowStatus_ShowDeck);
}

// ---- Intro: rings turn, light and girl appear, the offering settles (5 s) ------------------------

void DrawCardPanel::enterIntro()
{
    // Stays off through LoadDeck, until ShowDeck's board has slid in.
    setIsEnabled(false);
    const float h = windowHeight();
    _outerRing->runAction(EaseInOut::create(RotateBy::create(2, -90), 2));
    _innerRing->runAction(EaseInOut::create(RotateBy::create(2, 90), 2));

    Sprite* topLight = Sprite::create("draw_card/draw_card_top_light.png");
    // An empty sprite stands in for a missing picture, because the rock and girl sounds are steps
    // of this sprite's sequence.
    if (!topLight) topLight = Sprite::create();
    topLight->setAnchorPoint(Vec2(0.5f, 1));
    topLight->setPosition(Vec2(0, h / 2));
    topLight->setOpacity(0);
    _stageNode->addChild(topLight);
    // Fades in from 2.0 to 2.5 s, sounds the girl's entrance, holds until 5.0 and is gone at 5.5,
    // half a second after the status itself ends.
    topLight->runAction(Sequence::create(playSound(SE_RockRotate), DelayTime::create(2), FadeIn::create(0.5f),
                                         playSound(SE_GirlAppear), DelayTime::create(2.5f), FadeOut::create(0.5f)));

    // One batch draws the girl and her echoes, which is why all of them take its texture. If the
    // picture is missing they are left out, and the status still ends on time because _inputObject
    // measures it.
    if (SpriteBatchNode* girls = SpriteBatchNode::create(kGirlPicture)) {
        _stageNode->addChild(girls);
        for (int k = 1; k <= 3; ++k) {
            Sprite* echo = Sprite::createWithTexture(girls->getTexture());
            echo->setPosition(Vec2(0, 20));
            echo->setScale(1.2f);
            echo->setVisible(false);
            girls->addChild(echo);
            // The echoes appear at 3.5 s, as the girl starts her own burst, and follow at 3.7, 3.9
            // and 4.1 s. They are added before her and so lie behind her.
            echo->runAction(Sequence::create(DelayTime::create(3.5f), Show::create(), DelayTime::create(0.2f * k), burst()));
        }
        Sprite* girl = Sprite::createWithTexture(girls->getTexture());
        girl->setPosition(Vec2(0, 20));
        girl->setScale(1.2f);
        girl->setOpacity(0);
        girls->addChild(girl);
        girl->runAction(Sequence::create(DelayTime::create(2), FadeIn::create(0.5f), DelayTime::create(1),
                                         playSound(SE_LightFlash), burst()));
    }

    _stageNode->reorderChild(_inputObject.get(), _inputObject->getZOrder());  // to the front
    _inputObject->setVisible(true);
    _inputObject->setOpacity(0);
    _inputObject->setScale(0.5f);
    // This sequence is the clock of the status: 2.5 + 0.5 + 1 + 1 = 5 s. Changing a step changes
    // when updateIntro moves on.
    _inputObject->runAction(Sequence::create(
        DelayTime::create(2.5f),
        Spawn::create(EaseOut::create(ScaleTo::create(0.5f, 1), 2), EaseIn::create(FadeIn::create(0.5f), 2)),
        DelayTime::create(1), EaseBackInOut::create(ScaleTo::create(1, 0.9f))));
}

void DrawCardPanel::updateIntro(float)
{
    if (idle(_inputObject.get())) enterNextStatus(DrawCardFlowStatus_LoadDeck);
}

// ---- LoadDeck: the first board is in; a re-roll shrinks the old one first ------------------------

void DrawCardPanel::enterLoadDeck()
{
    // On the first visit StartUp has already waited for the results, so nothing is requested and
    // the next update goes on. Only buttonPressed's emptied array leads to the re-roll below.
    if (_resultArray->count() != 0) return;
    ServerManager* server = ServerManager::sharedManager();
    server->setCardDrawRequestEventHandler(this);
    float hide = 0;
    for (int i = 0; i < kBoardCards; ++i) hide = getChoiceItem(i)->animateHide();
    // The delay does nothing to the menu; it is a timer that updateLoadDeck polls. All cards take
    // equally long, so the last answer serves for all.
    _boardMenu->runAction(DelayTime::create(hide));
    animateHideBoard(true);
    server->luckyDraw_refreshDrawResult(_drawType);
}

void DrawCardPanel::updateLoadDeck(float)
{
    // Waits for the old cards to shrink and for the new ones to arrive, in whichever order.
    if (idle(_boardMenu.get()) && _resultArray->count() != 0) enterNextStatus(DrawCardFlowStatus_ShowDeck);
}

// ---- ShowDeck: the sixteen faces flash in --------------------------------------------------------

void DrawCardPanel::enterShowDeck()
{
    setIsEnabled(false);
    // Back from a card's detail the faces are still in place, so only the bottom board returns,
    // without the flash. It is refreshed before it slides in.
    if (_previousStatus == DrawCardFlowStatus_CheckCard) {
        refreshBoard();
        animateShowBoard(true);
        return;
    }
    _boardMenu->setVisible(true);
    float show = 0;
    for (int i = 0; i < kBoardCards; ++i) show = getChoiceItem(i)->animateShow();
    // Dims the stage to 150 of 255, about 59 %, behind the cards. After a re-roll the tint is
    // already there and nothing changes visibly.
    for (Sprite* picture : {_magicCircle.get(), _innerRing.get(), _outerRing.get(), _inputObject.get()})
        picture->runAction(TintTo::create(1, 150, 150, 150));
    // The flash takes 1.3 s and the slide 0.2 s, so taps are possible after 1.5 s.
    _boardMenu->runAction(Sequence::create(
        DelayTime::create(show), CallFunc::create(this, sel_callfunc(DrawCardPanel::refreshBoard)),
        CallFuncND::create(this, sel_callfuncND(DrawCardPanel::callbackAnimateShowBoard), reinterpret_cast<void*>(1))));
}

void DrawCardPanel::refreshBoardShowDeck()
{
    _startButton->setVisible(true);
    _messageLabel->setVisible(true);
    _messageLabel->setString(kShowDeckMessage);
    // refreshBoard has already hidden the button, so in the tutorial it is enough not to show it.
    if (!inTutorial()) {
        _refreshButton->setVisible(true);
        showPrice(_refreshCostLabel.get(), _refreshCost);
    }
    _drawCountFrame->setVisible(true);
    _drawCountLabel->setString(formatString("%d", _availableDrawCount));
}

// ---- CheckCard: one face's detail ----------------------------------------------------------------

ItemDetailLayer* DrawCardPanel::makeDetailLayer(const char* status)
{
    // The item is made anew from the card's id and kind, not taken from the results. A card that
    // is neither kind ends in the assertion and an empty layer.
    DrawCardChoiceItem* card = getChoiceItem(_selectedIndex);
    Item* item = nullptr;
    // At level 1, whatever level the server sent.
    if (card && card->getIsDevil()) item = Item::createItemDevilCardFromDevil(card->getItemID(), 1);
    else if (card && card->getIsElement()) item = Item::createItemElementCard(card->getItemID());
    else assertFailed("Classes/Panel/DrawCardPanel", status, __LINE__);
    ItemDetailLayer* layer = ItemDetailLayer::create();
    if (item) layer->loadItemDetail(item, ShareWordLuckyDraw);
    const Size win = Director::getInstance()->getWinSize();
    layer->setPosition(Vec2(-win.width / 2, -win.height / 2));
    // Held here because the layer has no parent yet; addDetailLayer puts it on the panel later.
    _detailLayer = layer;
    return layer;
}

void DrawCardPanel::addDetailLayer(float fromScale)
{
    // Does nothing without a layer or when it is already on the panel, so a repeated call does not
    // add it twice.
    if (!_detailLayer || _detailLayer->getParent()) return;
    _detailLayer->setScale(fromScale);
    addChild(_detailLayer.get(), 100);  // above everything of the panel
    // A scale of 1 shows the layer at once, with no action for an update to wait for.
    if (fromScale != 1) _detailLayer->runAction(ScaleTo::create(0.2f, 1));
}

void DrawCardPanel::removeDetailLayer()
{
    if (!_detailLayer) return;
    _detailLayer->removeFromParentAndCleanup(true);
    _detailLayer = nullptr;
}

// Input stays off until updateCheckCard sees the 0.2 s growth end. The back item shown here is
// hidden again by ShowDeck's refreshBoard.
void DrawCardPanel::enterCheckCard()
{
    setIsEnabled(false);
    makeDetailLayer("enterCheckCard");
    _backItem->setVisible(true);
    animateHideBoard(false);
    addDetailLayer(0.2f);
}

void DrawCardPanel::updateCheckCard(float)
{
    // The first test makes this happen once per visit rather than in each frame.
    if (!getIsEnabled() && _detailLayer && idle(_detailLayer.get())) setIsEnabled(true);
}

void DrawCardPanel::exitCheckCard() { removeDetailLayer(); }

// ---- ConfirmDeck: cover, gather, shuffle, deal back (3.6 s to taps) -----------------------------

void DrawCardPanel::enterConfirmDeck()
{
    setIsEnabled(false);
    for (int i = 0; i < kBoardCards; ++i) {
        DrawCardChoiceItem* card = getChoiceItem(i);
        // A move or wait still running on the card would otherwise compete with the sequence
        // below.
        card->stopAllActions();
        const float cover = card->animateCover(true);
        // Covered by 1.0 s, the card waits until 1.2, gathers at the centre by 1.55, rests until
        // 3.55 and is back in its own place at 3.8. The places do not really change: the shuffle
        // is a show, since the server's order decides what a pick reveals.
        card->runAction(Sequence::create(DelayTime::create(cover + 0.2f), CallFunc::create([card] { card->animateHideBack(); }),
                                         MoveTo::create(0.35f, Vec2(0, 0)), DelayTime::create(2),
                                         CallFunc::create([card] { card->animateShowBack(); }),
                                         MoveTo::create(0.25f, boardPoint(i))));
    }
    const float h = windowHeight();
    // Reordering at an unchanged z puts the node in front of its equals. The backdrop goes first
    // and the mixing cards second, so that the cards end up over it.
    _stageNode->reorderChild(_redBackdrop.get(), _redBackdrop->getZOrder());
    _redBackdrop->setPosition(Vec2(0, h / 2));
    _redBackdrop->setVisible(true);
    _redBackdrop->runAction(EaseBackOut::create(MoveTo::create(0.5f, Vec2(0, -200))));

    _stageNode->reorderChild(_mixCardSprite.get(), _mixCardSprite->getZOrder());
    // Twenty sounds from 1.6 to 3.5 s, finished before the fade sequence below, so they do not
    // prolong the status.
    _mixCardSprite->runAction(Sequence::create(DelayTime::create(1.5f),
                                               Repeat::create(Sequence::create(DelayTime::create(0.1f), playSound(SE_CardSort)), 20)));
    Sprite* mix = _mixCardSprite.get();
    // The opacity is set to 0 before Show, so the sprite does not appear at full strength for a
    // moment. It fades in from 1.0 to 1.35 s, while the cards' own backs begin to fade, and is
    // hidden at 3.6 s.
    _mixCardSprite->runAction(Sequence::create(DelayTime::create(1), CallFunc::create([mix] { mix->setOpacity(0); }),
                                               Show::create(), FadeIn::create(0.35f), DelayTime::create(2),
                                               EaseIn::create(FadeOut::create(0.25f), 2), Hide::create()));
    animateHideBoard(true);
}

void DrawCardPanel::updateConfirmDeck(float)
{
    // Only the endless frame loop left: the shuffle has ended.
    if (getIsEnabled() || _mixCardSprite->getNumberOfRunningActions() != 1) return;
    // Switched on before the next status is entered, so that enterPickCard has the last word on
    // input.
    setIsEnabled(true);
    enterNextStatus(DrawCardFlowStatus_PickCard);
}

// The cards are covered by now, so the faces vanish unseen. _resultArray keeps all the items, and
// the picks are served from it.
void DrawCardPanel::exitConfirmDeck()
{
    // From now on a board card holds no face until it is picked.
    for (int i = 0; i < kBoardCards; ++i) getChoiceItem(i)->setID(nullptr);
}
