/*
 * Creates the world map layer through its own factory, using neither parent nor reader.
 */
#include "Core/WorldMapLayerLoader.h"

#include "GameMenu/WorldMapLayer.h"

WorldMapLayerLoader* WorldMapLayerLoader::loader() { return engine::createAutoreleased<WorldMapLayerLoader>(); }

engine::Node* WorldMapLayerLoader::createNode(engine::Node*, engine::SceneReader*)
{
    return WorldMapLayer::create();
}
