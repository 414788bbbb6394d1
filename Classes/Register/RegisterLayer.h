#pragma once
#include "UIBase/AnimExtLayer.h"

// First-run registration. This first form hears the end of the registration
// request; the screen itself comes with the start-up.
class RegisterLayer : public AnimExtLayer {
public:
    // The registration answer was applied: the welcome comes next.
    void onRegistrationCompleted();
};
