#pragma once

// What a framed popup needs of the main-menu hub: whether the hub is the
// screen the flow controller built last, and the hub's button bar. The flow
// controller installs its hub here while the hub is loaded; with nothing
// installed the popups leave every bar alone.
class MZMainMenuBar {
public:
    virtual ~MZMainMenuBar() = default;
    // True while the last loaded game state is the main menu.
    virtual bool isMainMenuLoaded() const = 0;
    // Whether the bar's buttons are switched on (its map button is enabled).
    virtual bool getTouchEnableState() const = 0;
    virtual void setEnableForAllMainMenuItem(bool enabled) = 0;
    // Presses the bar's mail button as the player would: the mailbox opens.
    virtual void pressMailButton() = 0;

    static MZMainMenuBar* current() { return slot(); }
    // Not owned: the installer removes itself (passes null) before it dies.
    static void install(MZMainMenuBar* bar) { slot() = bar; }

private:
    static MZMainMenuBar*& slot()
    {
        static MZMainMenuBar* bar = nullptr;
        return bar;
    }
};
