#pragma once
#include "base/RefPtr.h"
#include "menus/MenuItemSprite.h"

// A sprite menu item whose pictures live under another parent (one sheet's
// batch, say): they are not added to the item. The item still keeps a counted
// reference on each, so a picture removed from its parent never leaves the
// item pointing at freed memory.
class CCMenuItemAtlasSprite : public engine::MenuItemSprite {
public:
    static CCMenuItemAtlasSprite* create(engine::Node* normal, engine::Node* selected, engine::Node* disabled,
                                         engine::Ref* target, engine::SEL_MenuHandler selector);

    void setNormalImage(engine::Node* image) override;
    void setSelectedImage(engine::Node* image) override;
    void setDisabledImage(engine::Node* image) override;

private:
    static void storePicture(engine::Node*& slot, engine::RefPtr<engine::Node>& held, engine::Node* image,
                             bool visible);

    engine::RefPtr<engine::Node> _heldNormal, _heldSelected, _heldDisabled;
};
