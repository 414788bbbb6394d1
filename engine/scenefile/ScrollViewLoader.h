#pragma once
#include "scenefile/LayerLoader.h"

namespace engine {

// Builds "ScrollView" elements. The element's first child becomes the
// scrolled container, later children go into it. Takes "viewSize",
// "direction" ("horizontal", "vertical", "both"), "bounces", "clipsToBounds",
// "paging", "pageSize", "decelerationRate" and "contentOffset"; "contentSize"
// is the scrolled content's size.
class ScrollViewLoader : public LayerLoader {
public:
    static ScrollViewLoader* loader();
    Node* createNode(Node* parent, SceneReader* reader) override;
    PropertyResult onHandleProperty(Node* node, const std::string& name, const SceneValue& value,
                                    SceneReader* reader) override;
    void addChildNode(Node* node, Node* child, size_t index) override;
};

}  // namespace engine
