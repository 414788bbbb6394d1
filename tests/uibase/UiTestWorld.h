#pragma once
#include <string>
#include <vector>

#include "base/AutoreleasePool.h"
#include "base/MessageBox.h"
#include "GamePopupManager.h"
#include "input/InputEntry.h"
#include "input/TouchDispatcher.h"
#include "platform/FileUtils.h"
#include "scene/Director.h"
#include "scene/GLView.h"
#include "scene/Layer.h"
#include "scene/Scene.h"
#include "scene/TestClock.h"
#include "sprites/SpriteFrameCache.h"
#include "textures/TextureCache.h"
#include "Tools/Popup/RQPopupDelegate.h"

namespace uitest {

// A running 320 × 480 window with a scene on stage, the game's sample
// sheets and scene files on the search path, and a test clock; everything
// global is reset afterwards.
class World {
public:
    World()
    {
        using namespace engine;
        Director* director = Director::getInstance();
        scene = director->resetToStage({320, 480});
        director->setAnimationInterval(1.0 / 30);
        FileUtils::getInstance()->restoreDefaults();
        FileUtils::getInstance()->setSearchPaths({std::string(GILDMARCH_ASSETS_DIR) + "/SD",
                                                  std::string(GILDMARCH_ASSETS_DIR) + "/SD/output/sprite_sheet",
                                                  std::string(GILDMARCH_ASSETS_DIR) + "/Common/ccbResources"});
        MessageBox::clear();
        clock.advanceFrames(1);
    }
    ~World()
    {
        using namespace engine;
        GamePopupManager::purgeSharedInstance();
        InputEntry::reset();
        Director::getInstance()->reset();
        TouchDispatcher::getInstance()->removeAllDelegates();
        AutoreleasePool::getInstance()->clear();
        SpriteFrameCache::getInstance()->removeSpriteFrames();
        TextureCache::getInstance()->removeAllTextures();
        FileUtils::getInstance()->restoreDefaults();
        MessageBox::clear();
    }
    // Asserts raised since the world was built, as "source function:name".
    static std::vector<std::string> asserts()
    {
        std::vector<std::string> found;
        for (const auto& box : engine::MessageBox::shown()) found.push_back(box.text.substr(0, box.text.find(" line:")));
        return found;
    }
    engine::Scene* scene = nullptr;  // the director holds it
    engine::TestClock clock;
};

// Writes every callback it hears into a journal, with the popup's identity.
class JournalDelegate : public RQPopupDelegate {
public:
    void popupTriggerClose(RQPopup* p) override { note("triggerClose", p); }
    void popupStartShow(RQPopup* p) override { note("startShow", p); }
    void popupFinishShow(RQPopup* p) override { note("finishShow", p); }
    void popupStartHide(RQPopup* p) override { note("startHide", p); }
    void popupFinishHide(RQPopup* p) override { note("finishHide", p); }
    std::vector<std::string> journal;

private:
    void note(const char* what, RQPopup* p) { journal.push_back(std::string(what) + ":" + std::to_string(p->getIdentity())); }
};

// A layer behind everything that notes each touch it is offered.
class BehindLayer : public engine::Layer {
public:
    static BehindLayer* create(int priority)
    {
        auto* layer = engine::createAutoreleased<BehindLayer>();
        layer->setTouchMode(TouchMode::OneByOne);
        layer->setTouchPriority(priority);
        layer->setSwallowsTouches(false);
        layer->setTouchEnabled(true);
        return layer;
    }
    bool touchBegan(engine::Touch*) override
    {
        ++touches;
        return true;
    }
    int touches = 0;
};

}  // namespace uitest
