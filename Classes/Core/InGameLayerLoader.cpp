/*
 * Builds the battle layer for a scene file, ignoring both parent and reader.
 */
#include "Core/InGameLayerLoader.h"

#include "InGame/InGameLayer.h"

InGameLayerLoader* InGameLayerLoader::loader() { return engine::createAutoreleased<InGameLayerLoader>(); }

engine::Node* InGameLayerLoader::createNode(engine::Node*, engine::SceneReader*)
{
    return InGameLayer::create();
}
