// InGameLayer: the battle's frame as the flow controller drives it. The
// steps ask for their successors, so whole turns run; what each step shows
// and decides comes with the battle screen's own Parts.
#include <cstdint>
#include <cstdio>

#include "Battle/Effect.h"
#include "Battle/EffectObject.h"
#include "Core/GameManager.h"
#include "Deck/DeckManager.h"
#include "InGame/InGameLayer.h"
#include "actions/CallFuncND.h"
#include "actions/DelayTime.h"
#include "actions/ScaleTo.h"
#include "actions/Sequence.h"
#include "base/Log.h"
#include "labels/LabelTTF.h"
#include "sprites/Sprite.h"
#include "sprites/SpriteFrameCache.h"

using namespace engine;

namespace {
// Pause in seconds before the next step is requested. Even this tiny delay puts the request in an
// action, so a step returns to its caller before its successor starts.
constexpr float kStepDelay = 0.01f;
constexpr int kEffectTypeDevilMessage = 35;
constexpr float kBubblePopSeconds = 0.2f;
constexpr float kBubbleHoldSeconds = 1.0f;
const char* const kBubbleFrame = "battle_ingame_bubble.png";

GameManager* game() { return GameManager::sharedManager(); }
}  // namespace

void InGameLayer::startUp()
{
    log("InGameLayer::startUp()");
    // Step requests wait as actions on this layer, so stopping them here keeps a request from the
    // previous battle from firing into the new one.
    stopAllActions();
    startGame();
}

void InGameLayer::startGame()
{
    log("InGameLayer::startGame()");
    game()->resetGame();
    DeckManager::sharedManager()->resetCardLock();
}

void InGameLayer::cleanGame()
{
    log("InGameLayer::cleanGame()");
    // touchBegan and reSetCardPosition both insist on SendCard, so None also shuts out touches and
    // drops before the deck is emptied.
    game()->_curLoopState = GameLoopState_None;
    DeckManager::sharedManager()->cleanDeck();
}

// Runs the request as a delayed action on this layer and hands the action back to the caller.
// Anything that stops the layer's actions also cancels the step change.
Action* InGameLayer::setNextState(GameLoopState state, float delay)
{
    // The state travels inside the pointer argument itself: it is widened to intptr_t and cast, so
    // nothing is allocated and the pointer must not be dereferenced.
    auto* request = CallFuncND::create(
        [](Node* node, void* data) { GameManager::sharedManager()->setNextState(node, data); },
        reinterpret_cast<void*>(static_cast<intptr_t>(state)));
    Action* action = Sequence::create(DelayTime::create(delay), request);
    runAction(action);
    return action;
}

void InGameLayer::sendCard() { setNextState(GameLoopState_CastCardSkill, kStepDelay); }
void InGameLayer::castCardSkill() { setNextState(GameLoopState_CheckPokerHand, kStepDelay); }
void InGameLayer::checkPokerHand() { setNextState(GameLoopState_Attack, kStepDelay); }
void InGameLayer::attack() { setNextState(GameLoopState_PushCard, kStepDelay); }

void InGameLayer::pushCard()
{
    moveForward();
    setNextState(GameLoopState_DrawCard, kStepDelay);
}

void InGameLayer::drawCard() { setNextState(GameLoopState_SwapActivePlayer, kStepDelay); }

void InGameLayer::swapActivePlayer()
{
    GameManager* state = game();
    // A devil that fell mid-turn cancels just one hand-over, because the flag is cleared on the
    // next line and the following turn swaps normally.
    if (!state->_devilFellMidTurn) state->swapActivePlayer();
    state->_devilFellMidTurn = false;
    setNextState(GameLoopState_SendCard, kStepDelay);
}

void InGameLayer::moveForward()
{
    if (!game()->_isMovingToNextDevil) return;
    log("InGameLayer::moveForward()");
}

void InGameLayer::setGetBuffWhenKillSkill() { log("InGameLayer::setGetBuffWhenKillSkill()"); }

void InGameLayer::setResultBoard() { log("InGameLayer::setResultBoard() result %d", game()->_gameResult); }

void InGameLayer::upatePlayerGoldAndRewardLabel()
{
    char text[24];
    std::snprintf(text, sizeof(text), "%d", game()->_earnedGold);
    _goldLabel = text;
    std::snprintf(text, sizeof(text), "%d", game()->_rewardItemCount);
    _rewardLabel = text;
}

void InGameLayer::updateDevilCntLabel()
{
    GameManager* state = game();
    // With no further devil the label keeps its last text. Otherwise the count is one-based: 2
    // devils done out of 5 gives "Wave 3/5".
    if (state->isNoMoreNextDevil()) return;
    char text[32];
    std::snprintf(text, sizeof(text), "Wave %d/%d", state->_devilDoneCount + 1, state->getLevelTotDevilCnt());
    _devilCntLabel = text;
}

void InGameLayer::addAnimtaionEffect(effectObject* effect)
{
    if (!effect) return;
    log("InGameLayer::addAnimtaionEffect() %d", effect->getEffectId());
}

void InGameLayer::addGeneralChatBubbleEffect(const char* text)
{
    Node* bubble = nullptr;
    // Without the frame in the cache a plain Node carries the text, so the message still appears,
    // just without its picture.
    if (SpriteFrameCache::getInstance()->spriteFrameByName(kBubbleFrame)) {
        bubble = Sprite::createWithSpriteFrameName(kBubbleFrame);
    } else {
        bubble = Node::create();
    }
    LabelTTF* label = LabelTTF::create(text ? text : "", "Arial", 13);
    if (label) bubble->addChild(label);
    bubble->setPosition(getEffectPosition(true));
    // Starts at scale 0 so the bubble can pop open: 0.2 s growing, 1 s held, 0.2 s shrinking, 1.4
    // s in total. The sequence itself removes nothing; it ends with the bubble back at scale 0.
    bubble->setScale(0);
    addChild(bubble);
    bubble->runAction(Sequence::create(ScaleTo::create(kBubblePopSeconds, 1.0f), DelayTime::create(kBubbleHoldSeconds),
                                       ScaleTo::create(kBubblePopSeconds, 0.0f)));
    Effect* message = Effect::effect();
    message->effectType = kEffectTypeDevilMessage;
    message->setEffectNode(1, bubble);
    addEffect(message);
}
