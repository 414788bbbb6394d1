#pragma once
#include "UIElement/MZPopup.h"
#include "base/RefPtr.h"

namespace engine {
class MenuItem;
class MenuItemToggle;
}  // namespace engine

// The game settings: on/off switches for the background music and the sound
// effects. The switches write the system record and save it at once.
class GameSettingPanel : public MZPopup {
public:
    static constexpr int IDENTITY = 27;
    // Auto-released; the options panel shows it.
    static GameSettingPanel* create();
    ~GameSettingPanel() override;

    void load() override;
    // True for a switch; the close button goes through the base.
    bool buttonPressed(engine::Ref* sender) override;

    // The two faces of a switch: on (index 0) and off (index 1).
    engine::MenuItem* createButtonOpen();
    engine::MenuItem* createButtonClose();

    engine::MenuItemToggle* getMusicSwitch() const { return _musicSwitch.get(); }
    engine::MenuItemToggle* getEffectsSwitch() const { return _effectsSwitch.get(); }

    static constexpr unsigned int kOn = 0;
    static constexpr unsigned int kOff = 1;

private:
    engine::MenuItemToggle* addSwitch(const char* label, float y, bool on);
    void musicSwitched(bool on);
    void effectsSwitched(bool on);

    engine::RefPtr<engine::MenuItemToggle> _musicSwitch;
    engine::RefPtr<engine::MenuItemToggle> _effectsSwitch;
    engine::RefPtr<engine::MenuItemToggle> _spareSwitch;  // never made
};
