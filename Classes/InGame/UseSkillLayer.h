#pragma once
#include "UIBase/AnimLayer.h"

// The skill-use overlay the battle layer shows over the board. This first
// form is what the battle layer holds and lets go of; the overlay's content
// comes with the skill handlers.
class UseSkillLayer : public AnimLayer {};
