#include "Battle/SkillSuitTransformation.h"

#include "Battle/HeroSkillStage.h"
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
    if (HeroSkillStage* stage = HeroSkillStage::current()) stage->setSkillSuitTransformation();
    return true;
}
