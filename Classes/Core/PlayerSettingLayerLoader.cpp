/*
 * Creates the card-room layer when a scene file asks for it, using neither the parent nor the
 * reader.
 */
#include "Core/PlayerSettingLayerLoader.h"

#include "PlayerSetting/PlayerSettingLayer.h"

PlayerSettingLayerLoader* PlayerSettingLayerLoader::loader() { return engine::createAutoreleased<PlayerSettingLayerLoader>(); }

engine::Node* PlayerSettingLayerLoader::createNode(engine::Node*, engine::SceneReader*)
{
    return PlayerSettingLayer::create();
}
