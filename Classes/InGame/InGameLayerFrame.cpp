// The turn-step frame: starting, tearing down and restarting a battle, the
// per-frame update, the quiet test and the step request.
#include <cstdint>

#include "Battle/Item.h"
#include "Battle/PlayerDevil.h"
#include "Battle/PlayerMain.h"
#include "Core/GameManager.h"
#include "Deck/CardObject.h"
#include "Deck/CardSprite.h"
#include "Deck/DeckManager.h"
#include "InGame/BattleReplay.h"
#include "InGame/DevilAvatarSprite.h"
#include "InGame/InGameLayer.h"
#include "InGame/PlayerAvatarSprite.h"
#include "Tutorial/TutorialManager.h"
#include "actions/CallFunc.h"
#include "actions/DelayTime.h"
#include "actions/FadeOut.h"
#include "actions/Sequence.h"
#include "base/Log.h"
#include "base/Random.h"
#include "scene/LayerColor.h"
#include "scenefile/AnimationManager.h"

using namespace engine;

namespace {
// The idle loops do not count as animation: the hero runs nothing else.
bool isIdling(const PlayerAvatarSprite* avatar)
{
    // A missing avatar counts as idle, so isAllAnimationEnd does not wait for one that is not
    // there.
    if (!avatar || avatar->getNumberOfRunningActions() == 0) return true;
    const char* timeline = avatar->getAnimationName();
    if (!timeline) return false;
    const std::string name = timeline;
    if (name != "HeroIdle" && name != "HeroIdleWithEyeBlink") return false;
    AnimationManager* manager = avatar->getAnimationManager();
    // The idle timeline must account for the whole action count: with 3 timeline actions and 4
    // running, something else is moving the hero too and he is busy.
    return manager && manager->getTimelineActionCount(avatar) == avatar->getNumberOfRunningActions();
}

// At these checkpoints startGame locks slots instead of dealing the opening board.
bool isBattleTutorialLockingTheBoard(int checkpoint) { return checkpoint == 3 || checkpoint == 20; }
}  // namespace

// The deck must exist before layDeckAndSeed orders it, and the random source must be reseeded
// before the opening cards are dealt, or a replay would start from a different state.
void InGameLayer::startGame()
{
    log("InGameLayer::startGame()");
    GameManager* game = GameManager::sharedManager();
    DeckManager* deck = DeckManager::sharedManager();
    game->resetGame();
    deck->resetCardLock();
    loadPlayer();
    loadNextDevil();
    updateDevilCntLabel();
    deck->createDeck();
    layDeckAndSeed();
    if (TutorialManager::isInTutorial() && isBattleTutorialLockingTheBoard(TutorialManager::getCurrentCheckpoint()))
        lock6CardSlot();
    else
        draw6CardForCardBoard();
    drawCardForPlayer();
}

// The pile asked for (a replay), or a shuffled one; then the random source
// takes the seed that goes with it, so the pair replays the whole battle.
void InGameLayer::layDeckAndSeed()
{
    DeckManager* deck = DeckManager::sharedManager();
    BattleReplay replay;
    const bool replaying = BattleReplay::takeNextBattle(replay);
    // An order that cannot be laid discards the replay's seed as well: both fields are replaced
    // together, so the stored pair describes the battle being played.
    if (!replaying || !deck->layDeckInOrder(replay.deckOrder)) {
        if (replaying) log("InGameLayer: the replay's pile cannot be laid; the deck is shuffled");
        deck->shuffleCard();
        replay.deckOrder = deck->deckOrderText();
        replay.seed = engine::Random::drawSeed();
    }
    // Reseeding follows the shuffle, so random numbers used up by shuffling, which a replay skips,
    // do not shift the sequence. Both runs go on from the same point.
    engine::Random::reseed(replay.seed);
    BattleReplay::setCurrent(replay);
    log("battle replay: %s", replay.text().c_str());
}

void InGameLayer::cleanGame()
{
    log("InGameLayer::cleanGame()");
    removePauseLayer();
    removeGameEndLayer();
    GameManager::sharedManager()->_curLoopState = GameLoopState_None;
    DeckManager::sharedManager()->cleanDeck();
    // A jail lasts one battle at most.
    if (Array* team = GameManager::sharedManager()->getPlayer()->getItemDevilCardArry())
        for (Ref* object : *team)
            if (auto* item = dynamic_cast<Item*>(object)) item->itemImprisonedTurns = 0;
}

void InGameLayer::restartGame()
{
    GameManager* game = GameManager::sharedManager();
    // A request is dropped, not queued, while a restart is pending or something still moves. Past
    // this point the method resets the tallies, raises the flag and starts the fades; it does not
    // load the new battle itself.
    if (game->_isRestartRequested || !game->allCardsAreIdle() || !isAllAnimationEnd()) return;
    removeGameEndLayer();
    game->_devilDoneCount = 0;
    game->_earnedGold = 0;
    game->_earnedEXP = 0;
    game->_isRestartRequested = true;
    // The hand and then the board fade out one card after the other.
    DeckManager* deck = DeckManager::sharedManager();
    int order = 0;
    // The count is captured by reference, so hand and board share one stagger, and a card without
    // a sprite leaves no gap in it. With 5 hand cards and 9 on the board, the last fade starts
    // after 13 × 0.05 = 0.65 s and its sequence ends at 0.95 s, inside the devil's 1 s fade.
    auto fade = [&order](CardObject* card) {
        CardSprite* sprite = card ? card->getSprite() : nullptr;
        if (!sprite) return;
        sprite->runAction(Sequence::create(DelayTime::create(order * 0.05f), FadeOut::create(0.2f), DelayTime::create(0.1f)));
        ++order;
    };
    if (Array* hand = deck->getDeckArry(CardBelongTo_PlayerHand))
        for (Ref* object : *hand) fade(dynamic_cast<CardObject*>(object));
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x) fade(deck->cardAt(x, y));
    if (devilAvatarSprite) devilAvatarSprite->runAction(FadeOut::create(1.0f));
}

void InGameLayer::update() { updateEffect(); }

// A step request from setNextState runs as an action of this layer, so the battle does not count
// as quiet while one is pending.
bool InGameLayer::isAllAnimationEnd() const
{
    if (getNumberOfRunningActions() != 0 || !isEffectArryNoEffect()) return false;
    if (!isIdling(playerAvatarSprite.get())) return false;
    LayerColor* overlay = getDarkLayer();
    return !overlay || overlay->getNumberOfRunningActions() == 0;
}

Action* InGameLayer::setNextState(GameLoopState step, float delay)
{
    // The request goes with the layer's actions: stopping them drops it.
    return runAction(Sequence::create(DelayTime::create(delay), CallFunc::create([step] {
        // The step's number travels inside the pointer argument; it is a value, not an address,
        // and must be cast back, never dereferenced.
        GameManager::sharedManager()->setNextState(nullptr, reinterpret_cast<void*>(static_cast<intptr_t>(step)));
    })));
}

// Looks up the next step without entering it. On the hero's turn SendCard leads to CastCardSkill,
// CheckPokerHand, PushCard, DrawCard, SwapActivePlayer and back to SendCard; on the devil's turn
// it leads to Attack, SwapActivePlayer and back.
GameLoopState InGameLayer::getSuccessorOfCurrentState() const
{
    GameManager* game = GameManager::sharedManager();
    const bool devilsTurn = game->isDevilActive();
    switch (game->_curLoopState) {
    case GameLoopState_SendCard: return devilsTurn ? GameLoopState_Attack : GameLoopState_CastCardSkill;
    case GameLoopState_CastCardSkill: return GameLoopState_CheckPokerHand;
    // The devil has fallen: no attack follows the check.
    case GameLoopState_CheckPokerHand: return GameLoopState_PushCard;
    case GameLoopState_Attack: return devilsTurn ? GameLoopState_SwapActivePlayer : GameLoopState_PushCard;
    case GameLoopState_PushCard: return GameLoopState_DrawCard;
    case GameLoopState_DrawCard: return GameLoopState_SwapActivePlayer;
    case GameLoopState_SwapActivePlayer: return GameLoopState_SendCard;
    default: return GameLoopState_SendCard;
    }
}
