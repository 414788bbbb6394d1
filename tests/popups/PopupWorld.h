#pragma once
#include "../uibase/UiTestWorld.h"
#include "sprites/SpriteFrameCache.h"
#include "Tools/Popup/RQPopupManager.h"
#include "UIElement/MZMainMenuBar.h"
#include "UIElement/MZPopup.h"

namespace popuptest {

// A hub bar that is either loaded or not, with a switch the test can read.
class FakeBar : public MZMainMenuBar {
public:
    bool isMainMenuLoaded() const override { return loaded; }
    bool getTouchEnableState() const override { return enabled; }
    void setEnableForAllMainMenuItem(bool on) override
    {
        enabled = on;
        ++switches;
    }
    void pressMailButton() override { ++mailPresses; }
    bool loaded = true;
    bool enabled = true;
    int switches = 0;
    int mailPresses = 0;
};

// The UI world with the start-up sheets loaded, a popup manager, a journal
// delegate and a fake hub bar installed.
class PopupWorld : public uitest::World {
public:
    PopupWorld()
    {
        auto* frames = engine::SpriteFrameCache::getInstance();
        frames->addSpriteFramesWithFile("button.plist");
        frames->addSpriteFramesWithFile("common_images.plist");
        MZMainMenuBar::install(&bar);
    }
    ~PopupWorld() { MZMainMenuBar::install(nullptr); }

    // Shows the popup centred in the window, with no animation.
    void show(MZPopup* popup)
    {
        popup->setPosition(kCentre);
        manager->showPopup(popup, nullptr, scene, 5, &delegate);
        clock.advanceFrames(1);
    }
    // Taps a point given in the popup's own space.
    void tapAt(const engine::Vec2& local)
    {
        engine::InputEntry::testTap(engine::Vec2(kCentre.x + local.x, kCentre.y + local.y));
        clock.advanceFrames(1);
    }
    void tap(engine::Node* item) { tapAt(item->getPosition()); }

    static inline const engine::Vec2 kCentre{160, 240};
    FakeBar bar;
    engine::RefPtr<RQPopupManager> manager = RQPopupManager::create();
    uitest::JournalDelegate delegate;
};

}  // namespace popuptest
