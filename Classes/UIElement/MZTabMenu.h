#pragma once
#include "base/RefPtr.h"
#include "menus/Menu.h"

namespace engine {
class Array;
}
class MZTabMenuItem;

// A bar of tabs, one of them current. A tap on another tab makes it current
// and fires its callback; a tap on the current tab replays its press look,
// fires nothing and leaves the touch to the handlers behind the bar. Takes
// touches at the popups' priority without swallowing them.
class MZTabMenu : public engine::Menu {
public:
    // Every element should be an MZTabMenuItem; null or empty gives an empty bar.
    static MZTabMenu* create(engine::Array* items);
    ~MZTabMenu() override;

    bool initSwitch();
    // Activates the child that is `item`; kept for the bar's users, changes no tab.
    void setItemDisableExceptItem(engine::MenuItem* item);

    MZTabMenuItem* getCurItem() const { return _curItem.get(); }
    MZTabMenuItem* getPressedItem() const { return _pressedItem.get(); }

    bool touchBegan(engine::Touch* touch) override;
    void touchEnded(engine::Touch* touch) override;
    void registerWithTouchDispatcher() override;

private:
    engine::RefPtr<MZTabMenuItem> _curItem;
    engine::RefPtr<MZTabMenuItem> _pressedItem;
};
