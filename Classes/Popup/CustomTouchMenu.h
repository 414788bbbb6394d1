#pragma once
#include <vector>

#include "menus/Menu.h"
#include "Popup/CustomTouchMenuDelegate.h"

// A menu whose items are never tapped: holding a finger on an item for more
// than 0.3 s reports its tag, once. The single-click tag is reported at once,
// and in the single-click state every touch-down reports it. Touches are
// claimed without being swallowed, so handlers behind still see them.
class CustomTouchMenu : public engine::Menu {
public:
    static constexpr int SINGLE_CLICK_TAG = 566;
    static constexpr float HOLD_SECONDS = 0.3f;

    // The items end with a null.
    static CustomTouchMenu* create(CustomTouchMenuDelegate* delegate, engine::MenuItem* item, ...);
    static CustomTouchMenu* create();
    static CustomTouchMenu* createWithItems(CustomTouchMenuDelegate* delegate, const std::vector<engine::MenuItem*>& items);

    bool getSingleClickState() const { return _singleClickState; }
    void setSingleClickLinsener(bool on) { _singleClickState = on; }
    int getSingleClickItemTag() const { return _singleClickItemTag; }

    void registerWithTouchDispatcher() override;
    bool touchBegan(engine::Touch* touch) override;
    void touchMoved(engine::Touch* touch) override;
    void touchEnded(engine::Touch* touch) override;
    void touchCancelled(engine::Touch* touch) override;
    void update(float dt) override;
    void removeChild(engine::Node* child, bool cleanup = true) override;

private:
    bool canTakeTouch() const;
    void stopHoldTimer();

    engine::MenuItem* _touchedItem = nullptr;     // one of the children; the child list holds it
    CustomTouchMenuDelegate* _delegate = nullptr;  // not owned: the owner outlives its menu
    bool _isUpdateScheduled = false;
    bool _singleClickState = false;
    float _holdTime = 0;
    int _singleClickItemTag = SINGLE_CLICK_TAG;
};
