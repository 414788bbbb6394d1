#pragma once
#include "scene/Application.h"

// The smallest application the engine can run: the design resolution on the
// host's frame and one scene with a touchable square (EmptyTouchLayer). The
// launcher's own tests run it.
class EmptyApplication : public engine::Application {
public:
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
};
