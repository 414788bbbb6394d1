// The player's hands on the battle: one tracked touch at a time while the
// SendCard step waits, hand and devil cards dragged or tapped onto the
// bottom row, devil icons pressed for their skill, the send after the third
// card.
#include "Battle/Item.h"
#include "Battle/PlayerMain.h"
#include "Core/GameManager.h"
#include "Core/SoundManager.h"
#include "Deck/CardObject.h"
#include "Deck/CardSprite.h"
#include "Deck/DeckManager.h"
#include "InGame/DevilIconSprite.h"
#include "InGame/InGameLayer.h"
#include "Tutorial/TutorialManager.h"
#include "actions/CallFunc.h"
#include "actions/DelayTime.h"
#include "actions/EaseIn.h"
#include "actions/FadeIn.h"
#include "actions/MoveTo.h"
#include "actions/ScaleTo.h"
#include "actions/Sequence.h"
#include "base/Log.h"
#include "input/Touch.h"
#include "scene/Layer.h"

using namespace engine;

namespace {
DeckManager* deck() { return DeckManager::sharedManager(); }
GameManager* game() { return GameManager::sharedManager(); }

// A dragged card is drawn this far above the finger so that it stays visible. The drop therefore
// tests two points, the finger and the card 40 above it.
constexpr float kFingerOffset = 40;
// Half the side of the square around the first contact in which a release counts as a tap. A touch
// begun at (100, 50) gives x from 85 to 115 and y from 35 to 65.
constexpr float kTapHalfSide = 15;
// Seconds after lifting a card until resetIsClick clears isCardTouched. Past that a release is no
// longer a tap, even if the finger has not moved.
constexpr float kTapWindow = 0.5f;
constexpr int kDragZ = 10;
constexpr int kRaisedZ = 5;
constexpr float kEaseRate = 2;
// Stands for "no cell". It lies far outside the 3 by 3 board and is passed around unchanged, which
// is why isNullCell can compare floats exactly.
const Vec2 kNullCell(-1000, -1000);
// The tutorial step whose wait ends when the ready devil cards are raised.
constexpr int kTutorialRaiseDevilCardStep = 81;

bool isNullCell(const Vec2& cell) { return cell.x == kNullCell.x && cell.y == kNullCell.y; }

// The tutorial's answer for a cell: 1..3 one bottom-row cell, 4 any.
bool tutorialAllows(int answer, const Vec2& cell)
{
    // An answer of 2 allows only cell (1, 2), the middle of the bottom row. An answer of 0 fails
    // the range test below and allows nothing.
    if (answer == 4) return true;
    return answer >= 1 && answer <= 3 && cell.y == 2 && static_cast<int>(cell.x) == answer - 1;
}
}  // namespace

// ---- touch handlers

bool InGameLayer::touchBegan(Touch* touch)
{
    if (curTouch) {
        // A second finger ends a drag as a drop at the origin: the card goes back.
        if (selectedCard) reSetCardPosition(Vec2(), Vec2());
        // curTouch still belongs to the first finger. Its later events are accepted, but with
        // selectedCard now empty they move and drop nothing.
        return false;
    }
    // Cards can be taken only in the player's own SendCard step. isUsingSkill also closes this
    // gate: afterDrop sets it with the third card, and swapActivePlayer in InGameLayerTurn.cpp
    // clears it.
    if (gameEndLayer || isUsingSkill || deck()->isBotRowFullyFilled() ||
        game()->_curLoopState != GameLoopState_SendCard || !game()->isPlayerActive() || selectedCard) {
        selectedCard = nullptr;
        return false;
    }
    // Must be set before touchDevilIcon runs, because that method clears it again when it declines
    // the touch.
    curTouch = touch;
    touchBeganPos = touch->getLocation();
    isCardTouched = true;
    // A negative answer means no icon was hit, and the search goes on to the hand. 0 leaves the
    // touch unclaimed and 1 claims it.
    if (int answer = touchDevilIcon(touchBeganPos); answer >= 0) return answer == 1;
    pickUpHandCard(touchBeganPos);
    setCardTips();
    return true;
}

int InGameLayer::touchDevilIcon(const Vec2& point)
{
    // Icon boxes are relative to their board layer while the touch point is not, so each box is
    // shifted by the layer's position before the test.
    const Vec2 boardShift = devilIconBoardLayer ? devilIconBoardLayer->getPosition() : Vec2();
    for (int tag = 0; tag < 6; ++tag) {
        DevilIconSprite* icon = getDevilIconSprite(tag);
        if (!icon) continue;
        Rect box = icon->boundingBox();
        box.origin = box.origin + boardShift;
        if (!box.containsPoint(point)) continue;
        Item* item = game()->getPlayer()->getItem(tag);
        if (item && item->isItemDevilCardReady() && isShowingDevilCard) {
            SoundManager::sharedManager()->playsfx(SE_CardDrag);
            CardObject* card = deck()->getCardFromDevilCardArryBySelectedPos(tag);
            // A card that is still busy with another animation is not lifted, yet the touch is
            // claimed all the same.
            if (card && card->getSprite() && card->getSprite()->isConsiderAsIdle()) {
                loadUseDevilCardLayer(item);
                liftCard(card, point);
                // The enlargement lasts for the drag only; placeCard and returnCard both scale the
                // card back to 1.
                card->getSprite()->runAction(ScaleTo::create(0.1f, 1.2f));
                if (TutorialManager::isInTutorial()) TutorialManager::sharedManager()->setDragCardArrowEffect(card);
            }
            return 1;
        }
        if (item && item->isItemDevilCardReady()) {
            // The first tap on a ready icon raises the ready cards and is not claimed.
            showDevilCard(true);
            // The touch has to be forgotten here. If curTouch stayed set, touchBegan would take
            // the next touch for a second finger and refuse it.
            curTouch = nullptr;
            return 0;
        }
        loadUseDevilCardLayer(item);
        // Brings the pressed icon above its neighbours until touchEnded puts the icons back to z
        // 0.
        if (devilIconBoardLayer) devilIconBoardLayer->reorderChild(icon, kRaisedZ);
        return 1;
    }
    return -1;
}

void InGameLayer::pickUpHandCard(const Vec2& point)
{
    Array* cards = deck()->getFullPlayerDeckArry();
    if (!cards) return;
    // The card drawn on top, the last of the list, wins.
    for (int i = static_cast<int>(cards->count()) - 1; i >= 0; --i) {
        auto* card = dynamic_cast<CardObject*>(cards->objectAtIndex(static_cast<unsigned int>(i)));
        CardSprite* sprite = card ? card->getSprite() : nullptr;
        if (!sprite || !sprite->boundingBox().containsPoint(point)) continue;
        // Only an answer of 0 forbids lifting the card. The other answers limit the cell, and that
        // is checked at the drop.
        const bool tutorialRefuses =
            TutorialManager::isInTutorial() && TutorialManager::sharedManager()->isAllowToDragCard(card) == 0;
        // Returns instead of going on to the next card, so a refused or busy card on top never
        // lets the finger reach through to a card beneath it.
        if (tutorialRefuses || !sprite->isConsiderAsIdle()) return;
        SoundManager::sharedManager()->playsfx(SE_CardDrag);
        liftCard(card, point);
        // The card may be scaled or tilted in the hand; it is dragged upright and at full size.
        sprite->setScale(1.0f);
        sprite->setRotation(0);
        sprite->runAnimations("Idle");
        setMagicCircleShineEffect(true);
        if (TutorialManager::isInTutorial()) TutorialManager::sharedManager()->setDragCardArrowEffect(card);
        return;
    }
}

void InGameLayer::liftCard(CardObject* card, const Vec2& point)
{
    selectedCard = card;
    CardSprite* sprite = card->getSprite();
    // Moved without stopping its actions: a card still scaling keeps scaling.
    sprite->retain();
    // Removal may drop the parent's reference, so the extra retain keeps the sprite alive until
    // addChild has given it a new owner.
    if (sprite->getParent()) sprite->removeFromParentAndCleanup(false);
    addChild(sprite, kDragZ);
    sprite->release();
    sprite->setPosition(point + Vec2(0, kFingerOffset));
    // The tap timer is an action of the sprite and goes on while the card changes parents, since
    // the moves are made without cleanup.
    sprite->runAction(Sequence::create(DelayTime::create(kTapWindow), CallFunc::create([this] { resetIsClick(); })));
}

void InGameLayer::touchMoved(Touch* touch)
{
    if (touch != curTouch.get()) return;
    if (selectedCard && selectedCard->getSprite())
        selectedCard->getSprite()->setPosition(touch->getLocation() + Vec2(0, kFingerOffset));
}

void InGameLayer::touchEnded(Touch* touch)
{
    if (touch != curTouch.get()) return;
    curTouch = nullptr;
    const Vec2 finger = touch->getLocation();
    if (magicCircleContainer)
        for (Node* child : magicCircleContainer->getChildren()) child->setOpacity(50);
    setMagicCircleShineEffect(false);
    removeUseSkillLayer(nullptr);
    if (devilIconBoardLayer)
        for (int tag = 0; tag < 6; ++tag)
            if (DevilIconSprite* icon = getDevilIconSprite(tag)) devilIconBoardLayer->reorderChild(icon, 0);
    reSetCardPosition(finger, finger + Vec2(0, kFingerOffset));
}

// A cancelled touch still goes through the drop, so the card is placed or returned instead of
// hanging where the finger left it.
void InGameLayer::touchCancelled(Touch* touch) { touchEnded(touch); }

// ---- the drop

void InGameLayer::reSetCardPosition(const Vec2& fingerPoint, const Vec2& cardPoint)
{
    // Also the way out for a first finger whose card was already sent back by a second one:
    // nothing is selected any more, and afterDrop must not run again.
    if (game()->_curLoopState != GameLoopState_SendCard || !selectedCard) {
        selectedCard = nullptr;
        return;
    }
    CardObject* card = selectedCard;
    const Vec2 fingerCell = getCardBoardPos(fingerPoint);
    const Vec2 cardCell = getCardBoardPos(cardPoint);
    Vec2 target = kNullCell;
    Vec2 chosenPoint;
    // The cell under the finger wins. The cell under the card counts only when the finger is over
    // none, for instance when the finger is just below the row and the card already covers it.
    if (!isNullCell(fingerCell)) {
        target = fingerCell;
        chosenPoint = fingerPoint;
    } else if (!isNullCell(cardCell)) {
        target = cardCell;
        chosenPoint = cardPoint;
    }
    // A slot position of exactly (0, 0) means there is no slot, both for a drop outside the cells
    // and for a cell without one.
    const Vec2 slot = isNullCell(target) ? Vec2() : getInterceptCardSlotPos(target);
    const Rect tapSquare(touchBeganPos.x - kTapHalfSide, touchBeganPos.y - kTapHalfSide, 2 * kTapHalfSide,
                         2 * kTapHalfSide);
    // A drag needs a slot, a free cell and either a release point outside the tap square or an
    // expired tap window. With a start at (100, 50), a release over a cell at (110, 55) is no
    // placement in the first half second but is one after that.
    bool placement = !(slot.x == 0 && slot.y == 0) && !deck()->isSameCardBoardPosForPlayer(target) &&
                     (!tapSquare.containsPoint(chosenPoint) || !isCardTouched);
    // A card already on the board cannot be tapped into a cell, so a quick touch on it that is no
    // placement ends in returnCard.
    bool tap = tapSquare.containsPoint(fingerPoint) && !card->isCardInCardBoard() && isCardTouched;
    log("touchLocationFinger: %f", fingerPoint.x);
    log("touchLocationFinger: %f", fingerPoint.y);
    log("touchLocationCard: %f", cardPoint.x);
    log("touchLocationCard: %f", cardPoint.y);
    // 4 allows any cell, which is the rule outside the tutorial.
    int answer = 4;
    if (TutorialManager::isInTutorial()) {
        answer = TutorialManager::sharedManager()->isAllowToDragCard(card);
        // Both flags fall together; otherwise a refused drop could still pass as a tap and be
        // placed after all.
        if (placement && !tutorialAllows(answer, target)) placement = tap = false;
    }
    if (placement) {
        placeCard(card, target);
        log("isDragged");
    } else if (const Vec2 cell = tapCell(answer); tap && !isNullCell(cell)) {
        placeCard(card, cell);
        log("isSelected");
    } else {
        returnCard(card);
    }
    if (CardSprite* sprite = card->getSprite(); sprite && botLayer) {
        // liftCard moved the sprite to this layer, and here it goes back to botLayer. The z is
        // read after placeCard or returnCard has changed it, and removal without cleanup keeps
        // their new animations running.
        const int z = sprite->getZOrder();
        sprite->retain();
        sprite->removeFromParentAndCleanup(false);
        botLayer->addChild(sprite, z);
        sprite->release();
    }
    selectedCard = nullptr;
    afterDrop();
}

Vec2 InGameLayer::tapCell(int tutorialAnswer) const
{
    // 0 gives no cell and 1 to 3 name one bottom-row cell, so 3 becomes (2, 2). Other answers,
    // such as the usual 4, take the next available cell.
    if (tutorialAnswer == 0) return kNullCell;
    if (tutorialAnswer < 1 || tutorialAnswer > 3) return getAvailableCardBoardPos();
    // The tutorial's own cell, unless a card lies there already: two cards never share a cell.
    const Vec2 cell(static_cast<float>(tutorialAnswer - 1), 2);
    return deck()->isSameCardBoardPosForPlayer(cell) ? kNullCell : cell;
}

void InGameLayer::placeCard(CardObject* card, const Vec2& cell)
{
    card->cardBoardPos = cell;
    if (CardSprite* sprite = card->getSprite()) {
        // Slide and scaling run side by side as two actions. The sound sits behind the slide in
        // its sequence, so it plays when the card reaches the slot.
        sprite->runAction(Sequence::create(EaseIn::create(MoveTo::create(0.1f, getInterceptCardSlotPos(cell)), kEaseRate),
                                           CallFunc::create([] { SoundManager::sharedManager()->playsfx(SE_CardUndrag); })));
        sprite->runAction(EaseIn::create(ScaleTo::create(0.1f, 1.0f), kEaseRate));
        if (sprite->getParent()) sprite->getParent()->reorderChild(sprite, 0);
    }
    if (!draggedCardArry) draggedCardArry = Array::create();
    // Each card once: a card placed again keeps its first place in the list.
    if (!draggedCardArry->containsObject(card)) draggedCardArry->addObject(card);
}

void InGameLayer::returnCard(CardObject* card)
{
    SoundManager::sharedManager()->playsfx(SE_CardSort);
    CardSprite* sprite = card->getSprite();
    // Done before the sprite check, so that a card without a sprite gives up its cell as well.
    card->resetCardBoardPos();
    if (!sprite) return;
    // A devil card belongs over its icon, shifted by the board layer like the touch test. Hand
    // cards are rearranged together instead.
    if (card->isDevilCard()) {
        if (DevilIconSprite* icon = getDevilIconSprite(card->selectedPos))
            sprite->setPosition(icon->getPosition() + (devilIconBoardLayer ? devilIconBoardLayer->getPosition() : Vec2()));
        sprite->runAction(ScaleTo::create(0.1f, 1.0f));
        if (sprite->getParent()) sprite->getParent()->reorderChild(sprite, kRaisedZ);
        return;
    }
    log("isReturned");
    setMoveCardAnim(card);
    sprite->runAction(Sequence::create(CallFunc::create([this] { reorderAllPlayerCard(); }), DelayTime::create(0.1f),
                                       CallFunc::create([this] { resetCardTipsEffect(); })));
}

void InGameLayer::afterDrop()
{
    // The third card completes the row. The 0.3 s wait lets the 0.1 s slide finish before the
    // cards are sent.
    if (deck()->getSelectedCardNumForPlayer() > 2) {
        runLater(0.3f, [this] { sendCardForPlayer(); });
        // Set at once and not in the delayed call, so that no new touch can lift a card during the
        // 0.3 s before the send.
        isUsingSkill = true;
        isShowingDevilCard = false;
    } else {
        runLater(0.3f, [this] { setCardTips(); });
    }
    if (TutorialManager::isInTutorial()) runLater(0.1f, [this] { setTutorialDragCardShineAndUnshine(); });
}

// ---- raised devil cards and small helpers

void InGameLayer::showDevilCard(bool withSound)
{
    const Vec2 boardShift = devilIconBoardLayer ? devilIconBoardLayer->getPosition() : Vec2();
    if (Array* cards = deck()->getDeckArry(CardBelongTo_DevilCardHand))
        for (Ref* object : *cards) {
            auto* card = dynamic_cast<CardObject*>(object);
            CardSprite* sprite = card ? card->getSprite() : nullptr;
            if (!sprite) continue;
            // A card whose icon is missing keeps its position but is still faded in and raised.
            if (DevilIconSprite* icon = getDevilIconSprite(card->selectedPos))
                sprite->setPosition(icon->getPosition() + boardShift);
            sprite->runAction(ScaleTo::create(0.4f, 1.0f));
            // Cleared first so that the FadeIn starts from an invisible card.
            setOpacityForAllChild(sprite, 0, true);
            runActionForAllChild(sprite, FadeIn::create(0.4f));
            if (sprite->getParent()) sprite->getParent()->reorderChild(sprite, kRaisedZ);
            // The callback holds its own reference, so the sprite still exists when the shine
            // starts at 0.5 s, just after the 0.4 s fade.
            RefPtr<CardSprite> raised = sprite;
            sprite->runAction(
                Sequence::create(DelayTime::create(0.5f), CallFunc::create([raised] { raised->runAnimations("Shining"); })));
            // Set only when a card with a sprite was raised. touchDevilIcon needs this flag to let
            // a ready card be lifted instead of raising the hand again.
            isShowingDevilCard = true;
        }
    if (withSound && isShowingDevilCard) SoundManager::sharedManager()->playsfx(SE_DevilCardCDFinish);
    TutorialManager* tutorial = TutorialManager::sharedManager();
    if (TutorialManager::isInTutorial() && tutorial->getTutorialState() == kTutorialRaiseDevilCardStep)
        tutorial->unlockState();
}

void InGameLayer::resetIsClick() { isCardTouched = false; }

void InGameLayer::setTutorialDragCardShineAndUnshine()
{
    // Checked again because afterDrop calls this 0.1 s late, and the tutorial may be over by then.
    if (!TutorialManager::isInTutorial()) return;
    TutorialManager::sharedManager()->setDragCardShine();
    TutorialManager::sharedManager()->setDragDevilCardShine();
}

bool InGameLayer::isCardTouch(const Vec2& point) const
{
    return Rect(touchBeganPos.x, touchBeganPos.y, 10, 10).containsPoint(point);
}
