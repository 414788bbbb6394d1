/*
 * Provides an autoreleased loader that ignores the parent and builds an EvolveAnimLayer from the
 * scene reader.
 */
#include "Core/EvolveAnimLayerLoader.h"

#include "PlayerSetting/EvolveAnimLayer.h"

EvolveAnimLayerLoader* EvolveAnimLayerLoader::loader() { return engine::createAutoreleased<EvolveAnimLayerLoader>(); }

engine::Node* EvolveAnimLayerLoader::createNode(engine::Node*, engine::SceneReader* reader)
{
    return EvolveAnimLayer::evolveAnimLayer(reader);
}
