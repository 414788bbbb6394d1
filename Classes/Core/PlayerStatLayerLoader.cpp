/*
 * Creates the stat layer a scene file asks for, using neither parent nor reader.
 */
#include "Core/PlayerStatLayerLoader.h"

#include "InGame/PlayerStatLayer.h"

PlayerStatLayerLoader* PlayerStatLayerLoader::loader() { return engine::createAutoreleased<PlayerStatLayerLoader>(); }

engine::Node* PlayerStatLayerLoader::createNode(engine::Node*, engine::SceneReader*) { return PlayerStatLayer::create(); }
