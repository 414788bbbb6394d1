// The Attack, PushCard and SwapActivePlayer steps: who strikes, the board
// push with its locks and discards, devil cards made plain again, the
// devil's countdown, the hand-over of the turn and the end-of-turn upkeep.
#include "Battle/Item.h"
#include "Battle/PlayerDevil.h"
#include "Battle/PlayerMain.h"
#include "Core/GameManager.h"
#include "Core/SoundManager.h"
#include "Core/Utilities.h"
#include "Deck/CardObject.h"
#include "Deck/CardSprite.h"
#include "Deck/DeckManager.h"
#include "InGame/CardLockSprite.h"
#include "InGame/ComboResultBoardSprite.h"
#include "InGame/DevilIconSprite.h"
#include "InGame/InGameLayer.h"
#include "InGame/PackedList.h"
#include "Tutorial/TutorialManager.h"
#include "actions/CallFunc.h"
#include "actions/CallFuncN.h"
#include "actions/DelayTime.h"
#include "actions/EaseIn.h"
#include "actions/EaseInOut.h"
#include "actions/EaseOut.h"
#include "actions/FadeIn.h"
#include "actions/FadeOut.h"
#include "actions/MoveTo.h"
#include "actions/ScaleTo.h"
#include "actions/Sequence.h"
#include "base/Log.h"
#include "labels/LabelBMFont.h"
#include "scene/Layer.h"
#include "sprites/Sprite.h"

using namespace engine;

namespace {
DeckManager* deck() { return DeckManager::sharedManager(); }
GameManager* game() { return GameManager::sharedManager(); }

constexpr float kEaseRate = 2;
// Cells 0 to 5 are the two rows above the bottom one. The same numbers serve as child tags of the
// lock sprites in cardLockLayer.
constexpr int kUpperCellCount = 6;

void fadeOutUnlessClear(Node* node)
{
    if (node && node->getOpacity() != 0) node->runAction(FadeOut::create(0.2f));
}

// The tutorial's devil-card lessons keep the cooldowns where they are.
bool isCooldownHeldByTutorial()
{
    if (!TutorialManager::isInTutorial()) return false;
    const int checkpoint = TutorialManager::getCurrentCheckpoint();
    return checkpoint == 3 || checkpoint == 20 || checkpoint == 52;
}
}  // namespace

// ---- Attack

void InGameLayer::attack()
{
    resetComboResultBoard();
    if (devilIconBoardLayer)
        for (Node* child : devilIconBoardLayer->getChildren()) {
            if (dynamic_cast<DevilIconSprite*>(child))
                child->setColor(Color3B(255, 255, 255));
            else
                setColorForAllChild(child, 255);
        }
    fadeOutUnlessClear(finalComboSprite.get());
    reorderAllBattleBoardCard(0);
    if (botLayer) {
        addDarkLayerEffect(Vec2(0, 0), Size(320, 340), 1, botLayer.get());
        // The devil board stays above the dimming, the locks below it.
        if (cardLockLayer && cardLockLayer->getParent() == botLayer.get()) botLayer->reorderChild(cardLockLayer.get(), 0);
        if (devilBoardLayer && devilBoardLayer->getParent() == botLayer.get())
            botLayer->reorderChild(devilBoardLayer.get(), 1);
    }
    // Both sides must still have HP for a strike. If one has fallen, the player's turn goes on to
    // PushCard without an attack animation.
    const bool bothAlive = game()->getPlayer()->getCurHP() > 0 && game()->getDevil()->getCurHP() > 0;
    if (bothAlive) {
        if (game()->isPlayerActive()) {
            runAttackAnim(PlayerAttackAnimType_Player);
            setNextState(GameLoopState_PushCard, 0.01f);
        } else if (game()->isDevilActive()) {
            // The devil's turn goes straight to SwapActivePlayer: the board is pushed and cards
            // are drawn only after a player's attack.
            devilAttack();
            setNextState(GameLoopState_SwapActivePlayer, 0.01f);
        }
        return;
    }
    // A fallen side: the battle loop's end checks take over on the devil's turn.
    if (game()->isPlayerActive()) {
        resetAttackAnim();
        setNextState(GameLoopState_PushCard, 0.01f);
    }
}

void InGameLayer::devilAttack()
{
    PlayerDevil* devil = game()->getDevil();
    // A frozen devil skips its strike unless it is in rage. Only the strike is dropped; attack()
    // still requests the next step.
    if (devil->isFreeze() && !devil->isRage()) return;
    if (DevilSkill* skill = devil->getDevilSkillForCasting())
        runDevilSkill(skill);
    else
        runDevilNormalAttackAnim();
}

void InGameLayer::resetAttackAnim()
{
    if (playerDmgLabel) playerDmgLabel->setVisible(false);
    for (int tag = 0; tag < 6; ++tag)
        if (DevilIconSprite* icon = getDevilIconSprite(tag)) icon->resetDevilIconDamageLabel();
}

void InGameLayer::resetComboResultBoard()
{
    for (int tag = 0; tag < 6; ++tag) {
        ComboResultBoardSprite* board = getComboResultBoard(tag);
        if (!board) continue;
        // The boards are kept for reuse: moved off the left edge and made opaque again, so the
        // next use need not undo an earlier fade.
        board->setPosition(Vec2(-100, 0));
        setOpacityForAllChild(board, 255, false);
    }
}

// ---- PushCard

void InGameLayer::pushCard()
{
    if (devilIconBoardLayer) setColorForAllChild(devilIconBoardLayer.get(), 255);
    // Must come before deck()->pushCard(), since it picks the animations by the cells the cards
    // still occupy.
    setPushCardAnim();
    resetAttackAnim();
    fadeOutUnlessClear(finalComboLabel.get());
    fadeOutUnlessClear(finalComboPercentLabel.get());
    deck()->pushCard();
    if (game()->isPlayerActive()) {
        // The lock counts change first, because updateCardLockAnim reads them to decide which
        // numbers to show and which locks to open.
        deck()->updateCardLock();
        updateCardLockAnim();
        // At a countdown of 3 the devil answers here with a normal attack and swapActivePlayer
        // then lowers it to 2. At 1 it drops to 0 and the devil gets a turn of its own. A raging
        // devil gets that turn anyway, so it is left out here too.
        PlayerDevil* devil = game()->getDevil();
        // With a countdown of 1 the devil's own turn follows this one instead.
        if (devil->getAttackCD() > 1 && devil->getCurHP() > 0 && !devil->isFreeze() && !devil->isRage())
            runDevilNormalAttackAnim();
    }
    deactivateDevilCard();
    deactivateSpecialCard();
    // A devil fallen during the turn is walked away from here.
    moveForward();
    removeDarkLayerWithAnim();
    setNextState(GameLoopState_DrawCard, 0.01f);
}

void InGameLayer::setPushCardAnim()
{
    bool flipped = false;
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x) {
            CardObject* card = deck()->cardAt(x, y);
            CardSprite* sprite = card ? card->getSprite() : nullptr;
            if (!card || card->isNullCard() || !sprite) continue;
            // The callbacks run after deck()->pushCard() has changed the deck, so each one holds
            // its own reference to keep the card alive until its sprite is removed.
            RefPtr<CardObject> pushed = card;
            if (y > 0) {
                // The card in (1, 2) glides to the slot of (1, 1). The 0.8 s delay outlasts the
                // top row's exit: the flip takes 0.2 s and turnCardToBackAndDestroy another 0.4 s,
                // so the slot is clear at about 0.6 s.
                const Vec2 slot = getInterceptCardSlotPos(Vec2(static_cast<float>(x), static_cast<float>(y - 1)));
                sprite->runAction(Sequence::create(DelayTime::create(0.8f),
                                                   EaseInOut::create(MoveTo::create(0.2f, slot), kEaseRate)));
            } else if (deck()->isCardLocked(card->getCardBoardIndex())) {
                // A locked top cell's card goes in place, without the flip.
                sprite->runAction(Sequence::create(DelayTime::create(0.3f),
                                                   CallFuncN::create([this](Node* node) { setDiscardEffect(node, nullptr); }),
                                                   CallFunc::create([this, pushed] { cleanCardSprite(pushed.get()); })));
            } else {
                flipped = true;
                // Narrowing the width from 1.3 through 0 to -0.4 looks like a card turning over.
                // turnCardToBackAndDestroy takes over at exactly that width with the back showing.
                sprite->runAction(Sequence::create(ScaleTo::create(0.1f, 1.3f),
                                                   EaseIn::create(ScaleTo::create(0.1f, -0.4f, 1.0f), kEaseRate),
                                                   CallFunc::create([this, pushed] { turnCardToBackAndDestroy(pushed.get()); })));
            }
        }
    // One sound for the whole row, however many cards flip, and none if no card does.
    if (flipped) runLater(0.3f, [] { SoundManager::sharedManager()->playsfx(SE_CardDisappear); });
}

void InGameLayer::turnCardToBackAndDestroy(CardObject* card)
{
    CardSprite* sprite = card ? card->getSprite() : nullptr;
    if (!sprite) return;
    // This call comes from an action of the same sprite. Stopping the actions below may free the
    // callback together with the reference it held, so a local one is taken first.
    RefPtr<CardObject> pushed = card;
    sprite->stopAllActions();
    sprite->showCardBackSprite();
    // Repeats the end pose of the first half, so that opening to full width continues the turn
    // without a jump.
    sprite->setScaleX(-0.4f);
    sprite->setScaleY(1.0f);
    // The discard effect comes before cleanCardSprite because it still needs the node that the
    // last call removes.
    sprite->runAction(Sequence::create(EaseOut::create(ScaleTo::create(0.1f, 1.0f), kEaseRate), DelayTime::create(0.3f),
                                       CallFuncN::create([this](Node* node) { setDiscardEffect(node, nullptr); }),
                                       CallFunc::create([this, pushed] { cleanCardSprite(pushed.get()); })));
}

void InGameLayer::cleanCardSprite(CardObject* card)
{
    if (card) card->removeSprite();
}

void InGameLayer::updateCardLockAnim()
{
    for (int cell = 0; cell < kUpperCellCount; ++cell) {
        auto* lock = cardLockLayer ? dynamic_cast<CardLockSprite*>(cardLockLayer->getChildByTag(cell)) : nullptr;
        if (!lock) continue;
        if (deck()->isCardLocked(cell)) {
            // A lock shown without its number stays without it.
            if (lock->roundsLabel) lock->roundsLabel->setString(std::to_string(deck()->getCardLockCount(cell)));
        } else if (lock->lockPicture && lock->lockPicture->getOpacity() != 0) {
            // Played only while the lock picture is visible, so a cell that has long been free
            // does not open again at the next push.
            lock->runAnimations("Unlock", 0.2f);
            if (lock->roundsLabel) lock->roundsLabel->setVisible(false);
        }
    }
    // The slot-lock skill waits until every cell is free again.
    if (deck()->isAllCardUnlocked()) game()->getDevil()->resetDevilDisable(DevilSkillType_SlotLock);
}

void InGameLayer::deactivateDevilCard()
{
    // Walks the cards on the board. The change of look is hidden behind the flash overlay where
    // there is one, while the item behind the card is reset at once.
    deck()->forEachBoardCard([this](CardObject* card) {
        if (!card->isDevilCard()) return;
        CardSprite* sprite = card->getSprite();
        if (sprite) {
            RefPtr<CardObject> plain = card;
            if (Sprite* overlay = sprite->flashSprite.get()) {
                // Made clear before it is made visible, otherwise the overlay would flash at its
                // old opacity. It fades in for 0.3 s, the card changes underneath at full cover,
                // and it fades out again.
                overlay->setOpacity(0);
                overlay->setVisible(true);
                overlay->runAction(Sequence::create(
                    FadeIn::create(0.3f),
                    CallFunc::create([this, plain] { transformInactiveDevilCard(packed::list({plain.get()})); }),
                    FadeOut::create(0.3f)));
            } else {
                // With no overlay to hide behind, the card changes immediately.
                transformInactiveDevilCard(packed::list({card}));
            }
            if (botLayer && sprite->getParent() == botLayer.get()) botLayer->reorderChild(sprite, 0);
        }
        // Outside the sprite check on purpose of the data: the item is reset even if its card has
        // no picture.
        if (Item* item = game()->getPlayer()->getItem(card->selectedPos)) item->resetItemDevilCard();
    });
}

void InGameLayer::deactivateSpecialCard()
{
    deck()->forEachBoardCard([this](CardObject* card) {
        // Devil cards are skipped here because deactivateDevilCard deals with them.
        if (!card->isContainSpecialEffect() || card->isDevilCard()) return;
        card->resetSpecialCard(true);
        CardSprite* sprite = card->getSprite();
        if (sprite && botLayer && sprite->getParent() == botLayer.get()) botLayer->reorderChild(sprite, 0);
    });
}

// Closes the gaps left by cards marked isDevilSelected. With (1, 0) marked, the card in (1, 1)
// moves to (1, 0) and the one in (1, 2) to (1, 1). With (1, 1) marked, only (1, 2) moves up.
void InGameLayer::setPushCardAnimForDevil()
{
    auto moveUp = [this](int x, int from, int to) {
        CardObject* card = deck()->cardAt(x, from);
        CardSprite* sprite = card && !card->isNullCard() ? card->getSprite() : nullptr;
        if (!sprite) return;
        const Vec2 slot = getInterceptCardSlotPos(Vec2(static_cast<float>(x), static_cast<float>(to)));
        sprite->runAction(
            Sequence::create(DelayTime::create(0.8f), EaseInOut::create(MoveTo::create(0.2f, slot), kEaseRate)));
    };
    // The bottom row is not searched, since no card lies below it to move up.
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) {
            CardObject* marked = deck()->cardAt(x, y);
            if (!marked || marked->isNullCard() || !marked->isDevilSelected) continue;
            moveUp(x, y + 1, y);
            if (y == 0) moveUp(x, 2, 1);
        }
}

void InGameLayer::turnCardToShow(Node*, CardObject* card)
{
    if (CardSprite* sprite = card ? card->getSprite() : nullptr) sprite->hideCardBackSprite();
}

void InGameLayer::cleanUsedDevilCard()
{
    if (Array* used = deck()->devilCardDiscardArray.get())
        for (Ref* object : *used) {
            auto* card = dynamic_cast<CardObject*>(object);
            Item* item = card ? game()->getPlayer()->getItem(card->selectedPos) : nullptr;
            if (item) item->resetItemDevilCard();
        }
    // Emptied last, because the loop above needs the discarded cards to find the items to reset.
    deck()->resetDevilCardDiscardDeck();
}

// ---- SwapActivePlayer

void InGameLayer::swapActivePlayer()
{
    GameManager* manager = game();
    PlayerDevil* devil = manager->getDevil();
    removeDarkLayer();
    // After a devil fell mid-turn the player keeps the turn, unless the new devil strikes first.
    const bool keepsTurn = manager->_devilFellMidTurn && !devil->isDevilStrike();
    if (!keepsTurn) {
        if (manager->isPlayerActive()) {
            // A frozen devil's countdown is lowered by 0, so it stands still while the turn goes
            // on. Otherwise 2 becomes 1 and the player keeps the turn, then 1 becomes 0 and the
            // devil takes over.
            const int countdown = devil->decreAttackCD(devil->isFreeze() ? 0 : 1);
            updateDevilAttackCD();
            if (countdown <= 0 || devil->isRage()) {
                manager->swapActivePlayer();
                // Reset after updateDevilAttackCD, so the display has already been refreshed with
                // the expired value. The new countdown reaches it when the devil's turn ends.
                devil->resetAttackCD();
            }
        } else {
            updateDevilAttackCD();
            manager->swapActivePlayer();
        }
    }
    // Once a round, when the turn is back with the player.
    if (manager->isPlayerActive() && isPlayerTurnStarted) {
        updateDebuff();
        updateDebuffUI();
        updatePlayerPoisonCard();
        decreAllCD();
        // Raised before the new devil's start is noted: if round 4 becomes 5, the devil's
        // _devilStartRound is 5.
        manager->_round += 1;
        if (manager->_isNewDevilArrived) {
            manager->_devilStartRound = manager->_round;
            manager->_isNewDevilArrived = false;
        }
        // Closes the upkeep for this round. While the flag stays down, further passes through this
        // step leave round, debuffs and cooldowns alone.
        isPlayerTurnStarted = false;
    }
    // Cleared only after keepsTurn has used it, so one fallen devil spares the player one
    // hand-over.
    manager->_devilFellMidTurn = false;
    // Reopens the touch gate that afterDrop closed when the third card was laid.
    isUsingSkill = false;
    setNextState(GameLoopState_SendCard, 0.01f);
}

void InGameLayer::decreAllCD()
{
    // Returns before anything else, so held cooldowns also mean no newly ready cards and no label
    // refresh.
    if (isCooldownHeldByTutorial()) return;
    PlayerMain* hero = game()->getPlayer();
    // Lowered before the scan below, so an item whose cooldown runs out now becomes ready in the
    // same pass.
    hero->decreAllDevilCardCD(1);
    Array* team = hero->getItemDevilCardArry();
    bool anyReady = false;
    if (team)
        for (Ref* object : *team) {
            auto* item = dynamic_cast<Item*>(object);
            // Only inactive items qualify. One that is already ready would otherwise be given a
            // second card on each later turn.
            if (!item || item->getItemDevilCardCurCD() >= 1 || !item->isItemDevilCardInactive()) continue;
            readyDevilCard(item);
            anyReady = true;
        }
    // The ready sounds played per card: raising the hand adds none.
    showDevilCard(false);
    // A second pass once the cards are raised. A single newly ready card restarts the icon
    // animation for the ready items as a group, including those from earlier turns.
    if (anyReady && team)
        for (Ref* object : *team) {
            auto* item = dynamic_cast<Item*>(object);
            if (!item || !item->isItemDevilCardReady()) continue;
            if (DevilIconSprite* icon = getDevilIconSprite(item->itemSelectedPos)) icon->setDevilIconActiveAnim();
        }
    // Covers the six slots and passes over those without an item or an icon.
    for (int slot = 0; slot < 6; ++slot) {
        Item* item = hero->getItem(slot);
        DevilIconSprite* icon = getDevilIconSprite(slot);
        if (item && icon) icon->setDevilIconCDLabel(item->getItemDevilCardCurCD());
    }
}

void InGameLayer::readyDevilCard(Item* item)
{
    item->setItemDevilCardReady();
    SoundManager::sharedManager()->playsfx(SE_DevilCardCDFinish);
    if (DevilIconSprite* icon = getDevilIconSprite(item->itemSelectedPos)) {
        const Vec2 point = icon->getPosition() + (devilIconBoardLayer ? devilIconBoardLayer->getPosition() : Vec2());
        addGeneralParticleEffect("PE_DevilCardActive.plist", point, 0);
    }
    CardObject* card = deck()->drawDevilCard(item);
    // With no card drawn the item stays ready and its sound and particles have already played;
    // only the raised card is absent.
    if (!card) return;
    card->initSprite();
    CardSprite* sprite = card->getSprite();
    if (!sprite) return;
    // Parked far off screen because the sprite is added before it should be seen. showDevilCard,
    // called later from decreAllCD, moves it over its icon and fades it in.
    sprite->setPosition(Vec2(2000, 2000));
    // Has to be in the tree before showDevilCard, which raises a sprite's z only if it has a
    // parent.
    if (botLayer) botLayer->addChild(sprite, 5);
}
