/*
 * Builds the hero level-up result layer for a scene file, handing the scene reader to its factory
 * and ignoring the parent.
 */
#include "Core/LevelUpHeroAnimLayerLoader.h"

#include "PlayerSetting/LevelUpHeroAnimLayer.h"

LevelUpHeroAnimLayerLoader* LevelUpHeroAnimLayerLoader::loader()
{
    return engine::createAutoreleased<LevelUpHeroAnimLayerLoader>();
}

engine::Node* LevelUpHeroAnimLayerLoader::createNode(engine::Node*, engine::SceneReader* reader)
{
    return LevelUpHeroAnimLayer::levelUpHeroAnimLayer(reader);
}
