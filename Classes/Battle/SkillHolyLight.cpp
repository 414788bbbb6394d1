#include "Battle/SkillHolyLight.h"

#include "Battle/HeroSkillStage.h"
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
    HeroSkillStage* stage = HeroSkillStage::current();
    if (!stage) {
        engine::log("SkillHolyLight: no battle screen to act on");
        return false;
    }
    int heal = static_cast<int>(stage->getHeroREC() * getParamInt(0) / 100.0);
    stage->addHealEffectToHero(heal);
    return true;
}
