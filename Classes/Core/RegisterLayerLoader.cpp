/*
 * Creates the registration layer for a scene file, using neither the parent nor the reader.
 */
#include "Core/RegisterLayerLoader.h"

#include "Register/RegisterLayer.h"

RegisterLayerLoader* RegisterLayerLoader::loader() { return engine::createAutoreleased<RegisterLayerLoader>(); }

engine::Node* RegisterLayerLoader::createNode(engine::Node*, engine::SceneReader*)
{
    return RegisterLayer::create();
}
