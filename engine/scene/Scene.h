#pragma once
#include "scene/Node.h"

namespace engine {

// The root of a running tree: as big as the window, anchored at its centre,
// its origin at the window's origin.
class Scene : public Node {
public:
    static Scene* create();
    bool init() override;
    std::string description() const override;
};

}  // namespace engine
