/*
 * Creates the story layer from the scene reader it is given; the parent is unused.
 */
#include "Core/StoryLayerLoader.h"

#include "Tutorial/StoryLayer.h"

StoryLayerLoader* StoryLayerLoader::loader() { return engine::createAutoreleased<StoryLayerLoader>(); }

engine::Node* StoryLayerLoader::createNode(engine::Node*, engine::SceneReader* reader)
{
    return StoryLayer::storyLayer(reader);
}
