#pragma once
#include <gtest/gtest.h>

#include <string>

#include "base/Geometry.h"
#include "scene/TestClock.h"
#include "textures/Image.h"

namespace engine {
class Scene;
}

namespace picturetest {

// Whether this machine can draw; when it cannot, the test is skipped with
// the reason (only a machine without any EGL display should ever skip). In
// CI (CI set) it fails instead: the reference pictures are the one guard
// against a layout slip, and CI installs Mesa's software renderer for them.
#define SKIP_WITHOUT_RENDERER()                                                                        \
    do {                                                                                               \
        if (!picturetest::rendererAvailable()) {                                                       \
            if (picturetest::runsInCi()) FAIL() << "CI cannot draw: the reference pictures would not run"; \
            GTEST_SKIP() << "no EGL display or OpenGL ES 2 context on this machine: nothing to draw";  \
        }                                                                                              \
    } while (0)
bool rendererAvailable();
bool runsInCi();

// A running stage for a picture: a design resolution shown whole over a
// frame (both 320 × 568 unless said), a scene on stage from the first frame,
// the test clock, and the sample assets' SD search paths. Everything global
// is reset afterwards.
class Stage {
public:
    explicit Stage(const engine::Size& frame = {320, 568}, const engine::Size& design = {320, 568});
    ~Stage();
    // Draws the frame as it stands and reads it back (rows from the top).
    engine::Image* picture();
    // The frame's pixel at (x, y) from the top-left, as 0xRRGGBBAA.
    uint32_t pixel(int x, int y);

    engine::Scene* scene = nullptr;  // the director holds it
    engine::TestClock clock;
};

// Compares a picture with tests/render/reference/<name>.png, every channel
// of every pixel within `tolerance`. On a difference it writes
// <build>/render-test-output/<name>.actual.png and <name>.diff.png (the
// difference, amplified) and names them. With GILDMARCH_UPDATE_REFERENCES=1
// in the environment it stores the picture as the new reference instead.
::testing::AssertionResult matchesReference(engine::Image* actual, const std::string& name, int tolerance = 6);

// The folder of the test's fixtures (fonts, particle files) in the source tree.
std::string dataFolder();
// A fresh scratch folder below the build tree, of the running test's own.
std::string scratchFolder(const std::string& name);

}  // namespace picturetest
