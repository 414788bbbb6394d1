/*
 * Builds the title screen layer for a scene file, ignoring both parent and reader.
 */
#include "Core/MainMenuLayerLoader.h"

#include "OtherUI/MainMenuLayer.h"

MainMenuLayerLoader* MainMenuLayerLoader::loader() { return engine::createAutoreleased<MainMenuLayerLoader>(); }

engine::Node* MainMenuLayerLoader::createNode(engine::Node*, engine::SceneReader*)
{
    return MainMenuLayer::create();
}
