/*
 * Lets the layer's factory build the node from the scene reader; the parent plays no part.
 */
#include "Core/UpgradeAnimLayerLoader.h"

#include "PlayerSetting/UpgradeAnimLayer.h"

UpgradeAnimLayerLoader* UpgradeAnimLayerLoader::loader() { return engine::createAutoreleased<UpgradeAnimLayerLoader>(); }

engine::Node* UpgradeAnimLayerLoader::createNode(engine::Node*, engine::SceneReader* reader)
{
    return UpgradeAnimLayer::upgradeAnimLayer(reader);
}
