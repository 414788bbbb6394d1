/*
 * Supplies an autoreleased loader whose createNode answers with a GameEndLayer, ignoring parent
 * and reader.
 */
#include "Core/GameEndLayerLoader.h"

#include "InGame/GameEndLayer.h"

GameEndLayerLoader* GameEndLayerLoader::loader() { return engine::createAutoreleased<GameEndLayerLoader>(); }

engine::Node* GameEndLayerLoader::createNode(engine::Node*, engine::SceneReader*) { return GameEndLayer::create(); }
