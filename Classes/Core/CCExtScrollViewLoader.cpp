/*
 * Provides an autoreleased loader that ignores both the parent and the reader and creates a
 * CCExtScrollView.
 */
#include "Core/CCExtScrollViewLoader.h"

#include "UIElement/CCExtScrollView.h"

CCExtScrollViewLoader* CCExtScrollViewLoader::loader() { return engine::createAutoreleased<CCExtScrollViewLoader>(); }

engine::Node* CCExtScrollViewLoader::createNode(engine::Node*, engine::SceneReader*)
{
    return CCExtScrollView::create();
}
