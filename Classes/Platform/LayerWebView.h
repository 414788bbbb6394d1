#pragma once
#include "scene/Layer.h"

// A layer for a web view; nothing in the game creates it, and its
// operations do nothing beyond the plain layer's.
class LayerWebView : public engine::Layer {
public:
    LayerWebView() { engine::Layer::init(); }
    void webViewDidFinishLoad() {}
    void removeWebView() {}
    void setFrameRect(const engine::Rect&) {}
};
