/*
 * Provides an autoreleased loader that ignores the parent and builds a DevilShowLayer from the
 * scene reader.
 */
#include "Core/DevilShowLayerLoader.h"

#include "InGame/DevilShowLayer.h"

DevilShowLayerLoader* DevilShowLayerLoader::loader() { return engine::createAutoreleased<DevilShowLayerLoader>(); }

engine::Node* DevilShowLayerLoader::createNode(engine::Node*, engine::SceneReader* reader)
{
    return DevilShowLayer::devilShowLayer(reader);
}
