#pragma once
#include "scenefile/NodeLoader.h"

namespace engine {

// Builds "MenuItemImage" (and "MenuItemSprite") elements: pictures from
// "normalFrame"/"selectedFrame"/"disabledFrame" (frame names) or
// "normalImage"/"selectedImage"/"disabledImage" (files), "enabled", and the
// menu "callback".
class MenuItemImageLoader : public NodeLoader {
public:
    static MenuItemImageLoader* loader();
    Node* createNode(Node* parent, SceneReader* reader) override;
    PropertyResult onHandleProperty(Node* node, const std::string& name, const SceneValue& value,
                                    SceneReader* reader) override;
    bool onBindMenuCallback(Node* node, Ref* target, SEL_MenuHandler selector) override;
};

}  // namespace engine
