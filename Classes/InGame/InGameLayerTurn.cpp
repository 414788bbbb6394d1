// First forms of the turn's later steps (the check, the attack, the push and
// the swap) and of the touch-driven commands: each step asks for its
// successor at once, so whole rounds run; the steps' own work comes with the
// battle turn.
#include "Battle/PlayerDevil.h"
#include "Core/GameManager.h"
#include "InGame/InGameLayer.h"
#include "base/Log.h"

using namespace engine;

void InGameLayer::checkPokerHand()
{
    setNextState(GameManager::sharedManager()->isPlayerActive() ? GameLoopState_Attack : GameLoopState_PushCard, 0.01f);
}

void InGameLayer::attack()
{
    setNextState(GameManager::sharedManager()->isDevilActive() ? GameLoopState_SwapActivePlayer : GameLoopState_PushCard,
                 0.01f);
}

void InGameLayer::pushCard()
{
    // A devil that fell during the turn is walked away from here.
    moveForward();
    setNextState(GameLoopState_DrawCard, 0.01f);
}

void InGameLayer::swapActivePlayer()
{
    GameManager* game = GameManager::sharedManager();
    // After a devil fell mid-turn the player keeps the turn, unless the new devil strikes first.
    if (!game->_devilFellMidTurn || game->getDevil()->isDevilStrike()) game->swapActivePlayer();
    game->_devilFellMidTurn = false;
    isUsingSkill = false;
    setNextState(GameLoopState_SendCard, 0.01f);
}

void InGameLayer::autoSendCard(Ref*) { log("InGameLayer::autoSendCard()"); }

void InGameLayer::runSkillAction(Ref*) { log("InGameLayer::runSkillAction()"); }

void InGameLayer::removeUseSkillLayer(Ref*) { log("InGameLayer::removeUseSkillLayer()"); }

void InGameLayer::loadUseHeroSkillLayer(Ref*) { log("InGameLayer::loadUseHeroSkillLayer()"); }
