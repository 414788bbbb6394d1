#include "Battle/SkillNukeAttack.h"

#include "Battle/HeroSkillStage.h"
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
    HeroSkillStage* stage = HeroSkillStage::current();
    if (!stage) {
        engine::log("SkillNukeAttack: no battle screen to act on");
        return false;
    }
    stage->setSkillNukeAttack(getParamInt(0));
    return true;
}
