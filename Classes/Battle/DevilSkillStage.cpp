/*
 * Keeps one plain pointer shared by all callers; registering a stage replaces the previous one.
 */
#include "Battle/DevilSkillStage.h"

namespace {

DevilSkillStage* currentStage = nullptr;  // not owned

}  // namespace

void DevilSkillStage::setCurrent(DevilSkillStage* stage) { currentStage = stage; }

DevilSkillStage* DevilSkillStage::current() { return currentStage; }
