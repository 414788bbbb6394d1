/*
 * Passes the nuke to the battle screen, which applies it. The skill keeps the id it was built
 * with, and a run without a battle screen returns false.
 */
#include "Battle/SkillNukeAttack.h"

#include "Core/GameLayerFlowController.h"
#include "Core/GameManager.h"
#include "InGame/InGameLayer.h"
#include "base/Log.h"

SkillNukeAttack* SkillNukeAttack::skill(int id)
{
    auto* made = new SkillNukeAttack();
    made->skillID = id;
    made->autorelease();
    return made;
}

bool SkillNukeAttack::runSkill()
{
    InGameLayer* battle = GameLayerFlowController::sharedManager()->_inGameLayer;
    if (!battle) {
        engine::log("SkillNukeAttack: no battle screen to act on");
        return false;
    }
    GameManager* game = GameManager::sharedManager();
    // Argument order sets the direction: the active combatant first, its opponent second.
    battle->setSkillNukeAttack(game->getActivePlayer(), game->getOpponentPlayer(), getParamInt(0));
    return true;
}
