/*
 * Builds the loading layer for a scene file, handing the reader to its factory and ignoring the
 * parent.
 */
#include "Core/LoadingLayerLoader.h"

#include "GameMenu/LoadingLayer.h"

LoadingLayerLoader* LoadingLayerLoader::loader() { return engine::createAutoreleased<LoadingLayerLoader>(); }

engine::Node* LoadingLayerLoader::createNode(engine::Node*, engine::SceneReader* reader)
{
    return LoadingLayer::loadingLayer(reader);
}
