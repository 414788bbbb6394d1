/*
 * Heals the hero through the battle screen, under a fixed id of 1. A run needs both a battle
 * screen and a hero and returns false if either is absent.
 */
#include "Battle/SkillHolyLight.h"

#include "Battle/PlayerMain.h"
#include "Core/GameLayerFlowController.h"
#include "Core/GameManager.h"
#include "InGame/InGameLayer.h"
#include "base/Log.h"

SkillHolyLight* SkillHolyLight::skill(int)
{
    auto* made = new SkillHolyLight();
    made->skillID = 1;
    made->autorelease();
    return made;
}

bool SkillHolyLight::runSkill()
{
    engine::log("SkillHolyLight");
    InGameLayer* battle = GameLayerFlowController::sharedManager()->_inGameLayer;
    PlayerMain* hero = GameManager::sharedManager()->getPlayer();
    if (!battle || !hero) {
        engine::log("SkillHolyLight: no battle screen to act on");
        return false;
    }
    // Fractions are dropped: a recovery of 250 at 15 percent heals 37.
    int heal = static_cast<int>(static_cast<double>(hero->getREC()) * getParamInt(0) / 100.0);
    battle->addHealEffect(hero, heal);
    return true;
}
