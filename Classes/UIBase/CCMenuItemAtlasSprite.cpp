/*
 * Builds a menu item from three pictures and routes each picture setter through storePicture,
 * which updates the base class's raw pointer and this class's counted reference together. The
 * normal picture is made visible when stored, the selected and disabled ones hidden.
 */
#include "UIBase/CCMenuItemAtlasSprite.h"

CCMenuItemAtlasSprite* CCMenuItemAtlasSprite::create(engine::Node* normal, engine::Node* selected,
                                                     engine::Node* disabled, engine::Ref* target,
                                                     engine::SEL_MenuHandler selector)
{
    auto* item = new CCMenuItemAtlasSprite();
    if (item->initWithNormalSprite(normal, selected, disabled, target, selector)) {
        item->autorelease();
        return item;
    }
    delete item;
    return nullptr;
}

void CCMenuItemAtlasSprite::storePicture(engine::Node*& slot, engine::RefPtr<engine::Node>& held,
                                         engine::Node* image, bool visible)
{
    // Storing the same picture again must not reset its current visibility.
    if (image == slot) return;
    if (image) {
        image->setAnchorPoint(engine::Vec2(0, 0));
        image->setVisible(visible);
    }
    // Null is accepted: it releases the old picture and empties the slot.
    held = image;
    slot = image;
}

void CCMenuItemAtlasSprite::setNormalImage(engine::Node* image) { storePicture(_normalImage, _heldNormal, image, true); }

void CCMenuItemAtlasSprite::setSelectedImage(engine::Node* image)
{
    storePicture(_selectedImage, _heldSelected, image, false);
}

void CCMenuItemAtlasSprite::setDisabledImage(engine::Node* image)
{
    storePicture(_disabledImage, _heldDisabled, image, false);
}
