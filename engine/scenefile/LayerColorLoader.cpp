/*
 * Creates a plain LayerColor for each element and leaves all property handling to the inherited
 * LayerLoader.
 */
#include "scenefile/LayerColorLoader.h"

#include "scene/LayerColor.h"

namespace engine {

LayerColorLoader* LayerColorLoader::loader() { return createAutoreleased<LayerColorLoader>(); }

Node* LayerColorLoader::createNode(Node* parent, SceneReader* reader)
{
    (void)parent;
    (void)reader;
    return LayerColor::create();
}

}  // namespace engine
