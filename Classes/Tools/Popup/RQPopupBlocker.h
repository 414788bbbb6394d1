#pragma once
#include "base/RefPtr.h"
#include "base/String.h"
#include "scene/Layer.h"

// A full-screen touch catcher. While on, or while any touch it claimed is
// still down, it claims and swallows every new touch, so a touch it took
// stays blocked until it is lifted.
class RQPopupBlocker : public engine::Layer {
public:
    static RQPopupBlocker* create(const char* name);
    static RQPopupBlocker* create(const char* name, int priority);
    RQPopupBlocker() = default;

    virtual bool getIsEnable() const { return _isEnable; }
    virtual void setIsEnable(bool enable) { _isEnable = enable; }
    virtual engine::String* getName() const { return _name.get(); }
    using engine::Layer::init;
    virtual bool init(const char* name, int priority);

    int getClaimedTouchCount() const { return _claimedTouches; }

    void registerWithTouchDispatcher() override;
    bool touchBegan(engine::Touch* touch) override;
    void touchMoved(engine::Touch* touch) override;
    void touchEnded(engine::Touch* touch) override;
    void touchCancelled(engine::Touch* touch) override;

private:
    int _claimedTouches = 0;
    bool _isEnable = false;
    engine::RefPtr<engine::String> _name;
};
