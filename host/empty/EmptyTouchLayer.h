#pragma once
#include "scene/Layer.h"
#include "scene/LayerColor.h"

// The empty application's only screen: a backdrop, its name, and a square
// that changes colour at every touch that starts on it, logging where the
// touch landed. Enough to see that frames reach the window and that the
// window's mouse comes back as touches.
class EmptyTouchLayer : public engine::Layer {
public:
    static EmptyTouchLayer* create();
    bool init() override;

    bool touchBegan(engine::Touch* touch) override;

private:
    engine::LayerColor* _square = nullptr;  // a child: the layer owns it
    bool _lit = false;
};
