/*
 * Makes a plain Layer for the reader; properties, children and callbacks go through the inherited
 * loader code.
 */
#include "scenefile/LayerLoader.h"

#include "scene/Layer.h"

namespace engine {

LayerLoader* LayerLoader::loader() { return createAutoreleased<LayerLoader>(); }

Node* LayerLoader::createNode(Node* parent, SceneReader* reader)
{
    (void)parent;
    (void)reader;
    return Layer::create();
}

}  // namespace engine
