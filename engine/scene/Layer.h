#pragma once
#include "input/KeypadDelegate.h"
#include "input/TouchDelegate.h"
#include "scene/Node.h"

namespace engine {

// A full-window node that input handlers attach to. Like a scene, its origin
// sits at its position and it is as big as the window.
//
// With touch enabled, the layer registers with the touch dispatcher when it
// enters the stage (so the nodes of a tree register in child order) and
// leaves it when it exits; with keypad enabled it does the same with the
// keypad dispatcher for the back key.
class Layer : public Node, public TouchDelegate, public KeypadDelegate {
public:
    enum class TouchMode { AllAtOnce, OneByOne };

    static Layer* create();
    bool init() override;

    virtual void setTouchEnabled(bool enabled);
    virtual bool isTouchEnabled() const { return _touchEnabled; }
    virtual void setTouchMode(TouchMode mode);
    TouchMode getTouchMode() const { return _touchMode; }
    // Takes effect at once when registered (after the running dispatch, if any).
    virtual void setTouchPriority(int priority);
    int getTouchPriority() const { return _touchPriority; }
    // Whether a claimed one-by-one touch is hidden from the handlers after this one.
    virtual void setSwallowsTouches(bool swallows);
    bool isSwallowsTouches() const { return _swallowsTouches; }
    virtual void setKeypadEnabled(bool enabled);
    bool isKeypadEnabled() const { return _keypadEnabled; }

    // Adds this layer's handler; subclasses override it to register differently.
    virtual void registerWithTouchDispatcher();
    virtual void unregisterWithTouchDispatcher();

    void onEnter() override;
    void onExit() override;
    std::string description() const override;

private:
    void reregister();

    bool _touchEnabled = false;
    TouchMode _touchMode = TouchMode::AllAtOnce;
    int _touchPriority = 0;
    bool _swallowsTouches = true;
    bool _keypadEnabled = false;
};

}  // namespace engine
