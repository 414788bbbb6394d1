#pragma once
#include "scene/Node.h"

namespace engine {

// A full-window node that input handlers attach to. Like a scene, its origin
// sits at its position and it is as big as the window.
class Layer : public Node {
public:
    static Layer* create();
    bool init() override;
    std::string description() const override;
};

}  // namespace engine
