#pragma once
#include <vector>

#include "menus/MenuItem.h"
#include "scene/Layer.h"

namespace engine {

class Array;

// A layer of menu items taking touches one by one at priority −128,
// swallowing what it claims. A tap selects the item under the finger, follows
// the finger from item to item, and activates the item it is lifted on.
// Subclasses may override the handlers and read the state and selected item.
class Menu : public Layer {
public:
    static constexpr int HANDLER_PRIORITY = -128;
    enum class State { Waiting, Tracking };

    static Menu* create();
    // Null entries end the list.
    static Menu* create(MenuItem* item, ...);
    static Menu* createWithArray(Array* items);
    static Menu* createWithItems(const std::vector<MenuItem*>& items);
    bool init() override;
    bool initWithItems(const std::vector<MenuItem*>& items);

    void setEnabled(bool enabled) { _enabled = enabled; }
    bool isEnabled() const { return _enabled; }
    State getState() const { return _state; }
    MenuItem* getSelectedItem() const { return _selectedItem; }

    void alignItemsVertically(float padding = 5);
    void alignItemsHorizontally(float padding = 5);

    bool touchBegan(Touch* touch) override;
    void touchMoved(Touch* touch) override;
    void touchEnded(Touch* touch) override;
    void touchCancelled(Touch* touch) override;

    void registerWithTouchDispatcher() override;
    void onExit() override;
    void removeChild(Node* child, bool cleanup = true) override;

protected:
    // The enabled, visible item whose area holds the touch; null when none.
    virtual MenuItem* itemForTouch(Touch* touch);

    State _state = State::Waiting;
    MenuItem* _selectedItem = nullptr;  // one of the children; the child list holds the reference
    bool _enabled = true;
};

}  // namespace engine
