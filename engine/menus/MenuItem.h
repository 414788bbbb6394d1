#pragma once
#include <functional>

#include "scene/Node.h"

namespace engine {

// A tappable entry of a Menu. Activating an enabled item calls its target's
// selector (or its callback) with the item.
class MenuItem : public Node {
public:
    static MenuItem* create();
    // The target is not retained: it must outlive the item (a screen owns its menus).
    static MenuItem* create(Ref* target, SEL_MenuHandler selector);
    static MenuItem* create(const std::function<void(Ref*)>& callback);
    bool init() override;
    bool initWithTarget(Ref* target, SEL_MenuHandler selector);

    // The menu calls these: finger down on the item, finger off it, tap completed.
    virtual void selected() { _selected = true; }
    virtual void unselected() { _selected = false; }
    virtual void activate();

    virtual void setEnabled(bool enabled) { _enabled = enabled; }
    virtual bool isEnabled() const { return _enabled; }
    bool isSelected() const { return _selected; }
    void setTarget(Ref* target, SEL_MenuHandler selector);
    void setCallback(const std::function<void(Ref*)>& callback) { _callback = callback; }

    // The item's area in its parent's space (position, anchor and content size).
    Rect rect() const;

protected:
    Ref* _target = nullptr;  // not owned
    SEL_MenuHandler _selector = nullptr;
    std::function<void(Ref*)> _callback;
    bool _enabled = true;
    bool _selected = false;
};

}  // namespace engine
