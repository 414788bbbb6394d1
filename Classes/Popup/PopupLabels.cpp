/*
 * Creates a black Arial label, places it and, given a parent, adds it there; the label is returned
 * either way.
 */
#include "Popup/PopupLabels.h"

#include "scene/Node.h"

using namespace engine;

namespace PopupLabels {

LabelTTF* black(const std::string& text, float size, const Vec2& position, Node* parent)
{
    LabelTTF* label = LabelTTF::create(text, "Arial", size);
    label->setColor(Color3B::BLACK);
    label->setPosition(position);
    if (parent) parent->addChild(label);
    return label;
}

}  // namespace PopupLabels
