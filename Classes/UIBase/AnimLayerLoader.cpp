/*
 * Makes AnimLayer nodes for a scene reader, passing the reader on and ignoring the parent.
 */
#include "UIBase/AnimLayerLoader.h"

#include "UIBase/AnimLayer.h"

AnimLayerLoader* AnimLayerLoader::loader() { return engine::createAutoreleased<AnimLayerLoader>(); }

engine::Node* AnimLayerLoader::createNode(engine::Node*, engine::SceneReader* reader)
{
    return AnimLayer::animLayer(reader);
}
