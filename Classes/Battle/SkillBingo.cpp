#include "Battle/SkillBingo.h"

#include "Battle/HeroSkillStage.h"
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
    HeroSkillStage* stage = HeroSkillStage::current();
    if (!stage) {
        engine::log("SkillBingo: no battle screen to act on");
        return false;
    }
    stage->setSkillBingo();
    return true;
}
