#pragma once
#include <string>

#include "base/Geometry.h"
#include "widgets/EditBox.h"

namespace engine {
class Node;
}

// The text entry of a popup. The engine's edit box must live on the running
// scene, so the popup puts it there when it has finished showing and takes
// it away when it starts hiding, leaves the scene or is destroyed.
namespace PopupTextBox {

// A box of `size` over "common_text_box.png", then given a content height of
// 30: black text, at most `maxLength` characters, the done key, touch
// priority −128. Auto-released.
engine::EditBox* create(const engine::Size& size, int maxLength, engine::EditBox::InputMode mode);
// Adds the box to the popup's topmost ancestor at the popup's point `local`.
void putOnScene(engine::EditBox* box, engine::Node* popup, const engine::Vec2& local);
// Removes the box from wherever it stands; null does nothing.
void takeAway(engine::EditBox* box);

}  // namespace PopupTextBox
