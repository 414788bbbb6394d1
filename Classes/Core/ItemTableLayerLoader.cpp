/*
 * Builds the item table layer for a scene file, ignoring both parent and reader.
 */
#include "Core/ItemTableLayerLoader.h"

#include "PlayerSetting/ItemTableLayer.h"

ItemTableLayerLoader* ItemTableLayerLoader::loader() { return engine::createAutoreleased<ItemTableLayerLoader>(); }

engine::Node* ItemTableLayerLoader::createNode(engine::Node*, engine::SceneReader*) { return ItemTableLayer::create(); }
