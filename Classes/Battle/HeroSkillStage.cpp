/*
 * Holds a single unowned pointer; the last stage registered is the one returned.
 */
#include "Battle/HeroSkillStage.h"

namespace {

HeroSkillStage* currentStage = nullptr;  // not owned

}  // namespace

void HeroSkillStage::setCurrent(HeroSkillStage* stage) { currentStage = stage; }

HeroSkillStage* HeroSkillStage::current() { return currentStage; }
