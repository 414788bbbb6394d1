#pragma once
#include <string>

#include "base/Geometry.h"
#include "labels/LabelTTF.h"

namespace engine {
class Node;
}

// The popups' usual text: a black "Arial" label.
namespace PopupLabels {

// Placed at `position` and added to `parent` when one is given. Auto-released.
engine::LabelTTF* black(const std::string& text, float size, const engine::Vec2& position,
                        engine::Node* parent = nullptr);

}  // namespace PopupLabels
