#pragma once
#include <filesystem>
#include <string>

#include "textures/Image.h"

namespace visualtest {

// A fresh folder for one test's files, below the build tree.
inline std::string scratchFolder(const std::string& name)
{
    const std::filesystem::path folder = std::filesystem::path(GILDMARCH_BINARY_DIR) / "visual-test-files" / name;
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder.string();
}

// Writes a one-colour PNG and answers its path.
inline std::string writePng(const std::string& folder, const std::string& name, int w, int h,
                            uint8_t r = 200, uint8_t g = 100, uint8_t b = 50, uint8_t a = 255)
{
    const std::string path = folder + "/" + name;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    engine::Image::createFilled(w, h, r, g, b, a)->saveToPNG(path);
    return path;
}

inline void writeText(const std::string& path, const std::string& text)
{
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    FILE* f = std::fopen(path.c_str(), "wb");
    std::fwrite(text.data(), 1, text.size(), f);
    std::fclose(f);
}

}  // namespace visualtest

#include "base/AutoreleasePool.h"
#include "input/InputEntry.h"
#include "input/KeypadDispatcher.h"
#include "input/TouchDispatcher.h"
#include "scene/Director.h"
#include "scene/GLView.h"
#include "scene/Scene.h"
#include "scene/TestClock.h"
#include "sprites/SpriteFrameCache.h"
#include "textures/TextureCache.h"

namespace visualtest {

// A running 320 × 568 design window over a 640 × 1136 frame, with a scene on
// stage and a test clock; everything global is reset afterwards.
class World {
public:
    World()
    {
        using namespace engine;
        scene = engine::Director::getInstance()->resetToStage({640, 1136}, {320, 568});
        engine::Director::getInstance()->setAnimationInterval(1.0 / 30);
        clock.advanceFrames(1);
    }
    ~World()
    {
        using namespace engine;
        InputEntry::reset();
        Director::getInstance()->reset();
        TouchDispatcher::getInstance()->removeAllDelegates();
        TouchDispatcher::getInstance()->setDispatchEvents(true);
        SpriteFrameCache::getInstance()->removeSpriteFrames();
        TextureCache::getInstance()->removeAllTextures();
        AutoreleasePool::getInstance()->clear();
    }
    engine::Scene* scene = nullptr;  // the director holds it
    engine::TestClock clock;
};

}  // namespace visualtest
