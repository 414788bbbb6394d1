/*
 * Gives a picture test a clean engine to draw in and judges what it drew. Building a Stage points
 * the file lookup at the sample assets and puts a scene on stage, the test adds its nodes to that
 * scene, and picture() draws one frame and reads it back for matchesReference(). The engine's
 * singletons are shared by the whole process, so the Stage's destructor empties them again before
 * the next test.
 */
#include "PictureTest.h"

#include <cstdlib>
#include <filesystem>
#include <string>

#include "base/AutoreleasePool.h"
#include "input/InputEntry.h"
#include "input/TouchDispatcher.h"
#include "labels/BMFontConfiguration.h"
#include "platform/FileUtils.h"
#include "renderer/Renderer.h"
#include "scene/Director.h"
#include "scene/Scene.h"
#include "sprites/SpriteFrameCache.h"
#include "textures/TextureCache.h"

using namespace engine;

namespace picturetest {

bool rendererAvailable()
{
    return Renderer::getInstance() != nullptr;
}

bool runsInCi()
{
    const char* ci = std::getenv("CI");
    // Unset, empty, "false" and "0" count as no; other values, such as "true" or "1", count as
    // yes.
    return ci && *ci && std::string(ci) != "false" && std::string(ci) != "0";
}

Stage::Stage(const Size& frame, const Size& design)
{
    FileUtils::getInstance()->setResourceRoot(GILDMARCH_ASSETS_DIR);
    FileUtils::getInstance()->setSearchPaths({"SD", "SD/output/sprite_sheet", dataFolder()});
    scene = Director::getInstance()->resetToStage(frame, design);
    Director::getInstance()->setAnimationInterval(1.0 / 30);
    clock.advanceFrames(1);
}

Stage::~Stage()
{
    InputEntry::reset();
    Director::getInstance()->reset();
    TouchDispatcher::getInstance()->removeAllDelegates();
    SpriteFrameCache::getInstance()->removeSpriteFrames();
    TextureCache::getInstance()->removeAllTextures();
    BMFontConfiguration::purgeCache();
    FileUtils::getInstance()->restoreDefaults();
    // The pool is emptied last, after the director and the caches have let go of their objects. An
    // autoreleased object may be gone after this, so pictures are compared while the Stage still
    // lives.
    AutoreleasePool::getInstance()->clear();
}

Image* Stage::picture()
{
    // A null picture is a valid argument for matchesReference(), which turns it into a failed
    // assertion.
    if (!Director::getInstance()->drawFrame()) return nullptr;
    return Renderer::getInstance()->readFrame();
}

uint32_t Stage::pixel(int x, int y)
{
    Image* frame = picture();
    // Each call draws a whole new frame. A frame that could not be drawn gives 0, the same value
    // as a clear black pixel.
    return frame ? frame->pixelAt(x, y) : 0;
}

std::string dataFolder()
{
    return std::string(GILDMARCH_SOURCE_DIR) + "/tests/render/data";
}

std::string scratchFolder(const std::string& name)
{
    // One folder a test: ctest runs the tests of this suite side by side.
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    const std::filesystem::path folder = std::filesystem::path(GILDMARCH_BINARY_DIR) / "render-test-files" /
                                         (test ? test->name() : "outside-a-test") / name;
    std::error_code error;
    // The folder is emptied on each call, so asking twice for the same name within one test
    // deletes the files of the first call. The error code overloads keep a failure from throwing,
    // and the path is returned either way.
    std::filesystem::remove_all(folder, error);
    std::filesystem::create_directories(folder, error);
    return folder.string();
}

namespace {
int channel(uint32_t pixel, int index)
{
    // Index 0 is red in the top byte and index 3 is alpha in the lowest: for 0xFF804020, index 1
    // shifts by 16 and gives 0x80.
    return int((pixel >> (24 - 8 * index)) & 0xFF);
}
}  // namespace

::testing::AssertionResult matchesReference(Image* actual, const std::string& name, int tolerance)
{
    if (!actual) return ::testing::AssertionFailure() << "no picture was drawn for " << name;
    const std::string reference = std::string(GILDMARCH_SOURCE_DIR) + "/tests/render/reference/" + name + ".png";
    const char* update = std::getenv("GILDMARCH_UPDATE_REFERENCES");
    // Only the exact value "1" stores pictures. This comes before the reference is loaded, so a
    // new picture needs no older file to exist.
    if (update && std::string(update) == "1") {
        if (!actual->saveToPNG(reference)) return ::testing::AssertionFailure() << "cannot write " << reference;
        return ::testing::AssertionSuccess() << "stored " << reference;
    }
    Image* expected = Image::create();
    if (!expected->initWithImageFile(reference)) {
        return ::testing::AssertionFailure() << "no reference picture " << reference
                                             << " (scripts/update-reference-pictures makes it)";
    }
    // The loop below reads both pictures at the same coordinates, so their sizes have to agree
    // first.
    if (expected->getWidth() != actual->getWidth() || expected->getHeight() != actual->getHeight()) {
        return ::testing::AssertionFailure() << name << ": size " << actual->getWidth() << "x" << actual->getHeight()
                                             << ", reference " << expected->getWidth() << "x" << expected->getHeight();
    }
    Image* difference = Image::createFilled(actual->getWidth(), actual->getHeight(), 0, 0, 0, 255);
    int differing = 0, worst = 0, firstX = -1, firstY = -1;
    for (int y = 0; y < actual->getHeight(); ++y) {
        for (int x = 0; x < actual->getWidth(); ++x) {
            const uint32_t a = actual->pixelAt(x, y), e = expected->pixelAt(x, y);
            int pixelWorst = 0;
            uint8_t shown[4];
            for (int c = 0; c < 4; ++c) {
                const int delta = std::abs(channel(a, c) - channel(e, c));
                pixelWorst = std::max(pixelWorst, delta);
                // Eightfold makes small slips visible: a delta of 6 shows as 48, and from 32 on
                // the channel is full.
                shown[c] = uint8_t(std::min(255, delta * 8));
            }
            // The difference picture stays opaque, so a pixel that differs only in alpha counts as
            // differing but looks black here.
            difference->setPixel(x, y, shown[0], shown[1], shown[2], 255);
            // A delta equal to the tolerance still passes: with 6, a channel off by 6 is accepted
            // and one off by 7 is counted.
            if (pixelWorst > tolerance) {
                if (differing++ == 0) {
                    firstX = x;
                    firstY = y;
                }
            }
            worst = std::max(worst, pixelWorst);
        }
    }
    if (differing == 0) return ::testing::AssertionSuccess();
    const std::filesystem::path out = std::filesystem::path(GILDMARCH_BINARY_DIR) / "render-test-output";
    std::filesystem::create_directories(out);
    const std::string actualPath = (out / (name + ".actual.png")).string();
    const std::string differencePath = (out / (name + ".diff.png")).string();
    actual->saveToPNG(actualPath);
    difference->saveToPNG(differencePath);
    return ::testing::AssertionFailure() << name << ": " << differing << " pixels differ by more than " << tolerance
                                         << " (worst " << worst << ", first at " << firstX << "," << firstY
                                         << "); see " << actualPath << " and " << differencePath;
}

}  // namespace picturetest
