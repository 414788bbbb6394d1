/*
 * Creates the layer from nothing but its own factory; parent and reader are ignored.
 */
#include "Core/UseSkillLayerLoader.h"

#include "InGame/UseSkillLayer.h"

UseSkillLayerLoader* UseSkillLayerLoader::loader() { return engine::createAutoreleased<UseSkillLayerLoader>(); }

engine::Node* UseSkillLayerLoader::createNode(engine::Node*, engine::SceneReader*) { return UseSkillLayer::create(); }
