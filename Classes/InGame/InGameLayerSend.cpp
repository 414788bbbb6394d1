// Sending the placed cards to the board and the activation of the special
// cards among them, up to the request of the CastCardSkill step.
#include <set>

#include "Battle/EffectObject.h"
#include "Core/GameManager.h"
#include "Deck/CardObject.h"
#include "Deck/CardSprite.h"
#include "Deck/DeckManager.h"
#include "InGame/DevilIconSprite.h"
#include "InGame/InGameLayer.h"
#include "InGame/PlayerAvatarSprite.h"
#include "InGame/spriteRe.h"
#include "Tutorial/TutorialManager.h"
#include "actions/CallFunc.h"
#include "actions/DelayTime.h"
#include "actions/Sequence.h"
#include "labels/LabelBMFont.h"
#include "scene/Layer.h"

using namespace engine;

namespace {
// How long an activated special card's own animation plays before its effect.
constexpr float kActivationDelay = 2.1f;
constexpr float kExplosionShown = 1.3f;
constexpr int kTrapIconTag = 8;
constexpr int kExplosionTag = 10;
}  // namespace

// checkSpecialCard comes last because it drops the list of dragged cards and schedules the rest of
// the sending.
void InGameLayer::sendCardForPlayer()
{
    DeckManager* deck = DeckManager::sharedManager();
    deck->sendCardForPlayer();
    deck->resetPlayerDeckCard();
    TutorialManager::sharedManager()->unlockState();
    resetBotLineCardAnim();
    sortCardForPlayer();
    checkSpecialCard();
}

void InGameLayer::checkSpecialCard()
{
    // Auto-send places no card by hand: no list means no special card. A
    // card dropped twice is listed twice but activates once.
    float wait = 0;
    if (draggedCardArry) {
        std::set<CardObject*> activated;
        for (Ref* object : *draggedCardArry) {
            auto* card = dynamic_cast<CardObject*>(object);
            // A card dragged back off the board stays in the list but activates nothing.
            if (!card || !card->isCardInCardBoard() || card->specialCardType <= SpecialCardType_None) continue;
            if (!activated.insert(card).second) continue;
            runEffectActiveAnimation(card);
            // The wait is set, not added up: several special cards play side by side and share one
            // pause.
            wait = kSpecialCardWait;
        }
    }
    draggedCardArry = nullptr;
    // With no special card the wait is 0, yet the same path through runLater is taken.
    runLater(wait, [this] { startCardAnimation(); });
}

void InGameLayer::runEffectActiveAnimation(CardObject* card)
{
    CardSprite* sprite = card ? card->getSprite() : nullptr;
    if (!sprite) return;
    // The kind is read before the sprite uses up its effect, so the switch does not depend on what
    // that call does to the card.
    const int kind = card->specialCardType;
    sprite->setTag(kind);
    sprite->useAndRemoveSpecialCardEffect(sprite);
    switch (kind) {
    case SpecialCardType_Poison: {
        // The callback holds its own RefPtr, which keeps the effect alive through the delay after
        // this method has returned.
        RefPtr<effectObject> poison = effectObject::create(animationEffect_Poison, playerAvatarSprite.get(), this);
        runLater(kActivationDelay, [this, poison] { addAnimtaionEffect(poison.get()); });
        break;
    }
    case SpecialCardType_Bomb: {
        RefPtr<spriteRe> explosion = spriteRe::create("battle_effect_inGameExplode_1.png");
        if (!explosion) break;
        explosion->setPosition(getEffectPosition(false));
        explosion->setTag(kExplosionTag);
        // The explosion starts 2.1 s after activation and is removed 1.3 s later, at 3.4 s. The
        // inner callback captures the pointer again, so the sprite lives until its removal.
        runLater(kActivationDelay, [this, explosion] {
            runFrameAnimation(explosion.get());
            runLater(kExplosionShown, [this, explosion] { removeFromParentFunc(explosion.get()); });
        });
        break;
    }
    case SpecialCardType_Trap: {
        RefPtr<Node> icon = sprite->effectIconSprite.get();
        if (!icon) break;
        icon->setTag(kTrapIconTag);
        RefPtr<effectObject> stop = effectObject::create(animationEffect_StopCard, icon.get(), this);
        runLater(kActivationDelay, [this, stop] { addAnimtaionEffect(stop.get()); });
        break;
    }
    // Other kinds show just the sprite's own effect, already started above.
    default:
        break;
    }
}

// The step request waits 0.01 s as an action, so the tidying below is done before CastCardSkill is
// asked for.
void InGameLayer::startCardAnimation()
{
    setNextState(GameLoopState_CastCardSkill, 0.01f);
    setAllPlayerDeckCardColor(255);
    reorderAllBattleBoardCard(0);
    if (curComboLabel) curComboLabel->setVisible(false);
    // Reordering applies to a layer's own children, so the lock layer's parent is checked first.
    if (botLayer && cardLockLayer && cardLockLayer->getParent() == botLayer.get())
        botLayer->reorderChild(cardLockLayer.get(), 0);
    resetDevilIconSprite();
}

// An icon goes on pulsing while a card of its devil is still in the devils' hand. The waiting
// cards' own sprites are parked far outside the 320 × 568 screen.
void InGameLayer::resetDevilIconSprite()
{
    DeckManager* deck = DeckManager::sharedManager();
    Array* devilCards = deck->getDeckArry(CardBelongTo_DevilCardHand);
    std::set<int> waiting;
    if (devilCards) {
        for (Ref* object : *devilCards) {
            auto* card = dynamic_cast<CardObject*>(object);
            if (!card) continue;
            // Several cards of one devil fold into a single entry; the icons are matched by devil,
            // not by card.
            waiting.insert(card->devilID);
            if (CardSprite* sprite = card->getSprite()) sprite->setPosition(Vec2(2000, 2000));
        }
    }
    // The icons of devil cards just sent stop their ready pulse.
    for (int tag = 0; tag < 6; ++tag) {
        DevilIconSprite* icon = getDevilIconSprite(tag);
        if (!icon || waiting.count(icon->devilId) || !icon->devilIconBg) continue;
        icon->devilIconBg->stopAllActions();
        // The pulse may have stopped half faded, so full opacity is put back by hand.
        icon->devilIconBg->setOpacity(255);
    }
}
