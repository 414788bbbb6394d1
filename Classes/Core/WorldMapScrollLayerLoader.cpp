/*
 * Creates the scroll layer through its own factory; neither the parent nor the scene reader is
 * consulted.
 */
#include "Core/WorldMapScrollLayerLoader.h"

#include "GameMenu/WorldMapScrollLayer.h"

WorldMapScrollLayerLoader* WorldMapScrollLayerLoader::loader() { return engine::createAutoreleased<WorldMapScrollLayerLoader>(); }

engine::Node* WorldMapScrollLayerLoader::createNode(engine::Node*, engine::SceneReader*)
{
    return WorldMapScrollLayer::create();
}
