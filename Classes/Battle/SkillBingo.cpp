/*
 * Builds the skill with a fixed id of 2, whatever it is passed. A run hands the work to the
 * current battle screen and fails without one.
 */
#include "Battle/SkillBingo.h"

#include "Core/GameLayerFlowController.h"
#include "InGame/InGameLayer.h"
#include "base/Log.h"

SkillBingo* SkillBingo::skill(int)
{
    auto* made = new SkillBingo();
    made->skillID = 2;
    made->autorelease();
    return made;
}

bool SkillBingo::runSkill()
{
    engine::log("SkillBingo");
    InGameLayer* battle = GameLayerFlowController::sharedManager()->_inGameLayer;
    if (!battle) {
        engine::log("SkillBingo: no battle screen to act on");
        return false;
    }
    battle->setSkillBingo();
    return true;
}
