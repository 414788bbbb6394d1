/*
 * Builds an autoreleased skill with the fixed id 3; running it notifies the current battle layer,
 * if there is one, and returns true either way.
 */
#include "Battle/SkillSuitTransformation.h"

#include "Core/GameLayerFlowController.h"
#include "InGame/InGameLayer.h"
#include "base/Log.h"

SkillSuitTransformation* SkillSuitTransformation::skill(int)
{
    auto* made = new SkillSuitTransformation();
    made->skillID = 3;
    made->autorelease();
    return made;
}

bool SkillSuitTransformation::runSkill()
{
    engine::log("SkillSuitTransformation");
    InGameLayer* battle = GameLayerFlowController::sharedManager()->_inGameLayer;
    if (battle) battle->setSkillSuitTransformation();
    return true;
}
