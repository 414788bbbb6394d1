/*
 * Creates a popup's text box and moves it on and off the topmost node, keeping its place relative
 * to the popup.
 */
#include "Popup/PopupTextBox.h"

#include "effects/Scale9Sprite.h"
#include "scene/Node.h"

using namespace engine;

namespace PopupTextBox {

EditBox* create(const Size& size, int maxLength, EditBox::InputMode mode)
{
    EditBox* box = EditBox::create(size, Scale9Sprite::createWithSpriteFrameName("common_text_box.png"));
    if (!box) return nullptr;
    box->setContentSize(Size(box->getContentSize().width, 30));
    box->setFontColor(Color3B::BLACK);
    box->setMaxLength(maxLength);
    box->setInputMode(mode);
    box->setReturnType(EditBox::ReturnType::Done);
    box->setTouchPriority(-128);
    box->setTouchEnabled(true);
    return box;
}

void putOnScene(EditBox* box, Node* popup, const Vec2& local)
{
    if (!box || !popup) return;
    Node* top = popup;
    while (top->getParent()) top = top->getParent();
    // The box must have no parent before it is added again, so the caller needs its own reference
    // to keep it alive in between.
    if (box->getParent()) box->removeFromParent();
    // The point goes through world space because popup and top node may differ in position and
    // scale.
    box->setPosition(top->convertToNodeSpace(popup->convertToWorldSpace(local)));
    top->addChild(box);
}

void takeAway(EditBox* box)
{
    if (!box) return;
    // Editing ends while the box is still in the scene.
    if (box->isEditing()) box->endEditing();
    if (box->getParent()) box->removeFromParent();
}

}  // namespace PopupTextBox
