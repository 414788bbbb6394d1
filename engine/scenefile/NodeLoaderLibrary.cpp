/*
 * Maps class names from scene files to the loaders that build them. The map holds a counted
 * reference to each loader, so a loader lives at least as long as its entry. Registering a name
 * again replaces the entry, which is how a game puts its own loader in place of a standard one.
 */
#include "scenefile/NodeLoaderLibrary.h"

#include "base/Log.h"
#include "scenefile/LabelBMFontLoader.h"
#include "scenefile/LabelTTFLoader.h"
#include "scenefile/LayerColorLoader.h"
#include "scenefile/LayerLoader.h"
#include "scenefile/MenuItemImageLoader.h"
#include "scenefile/MenuLoader.h"
#include "scenefile/NodeLoader.h"
#include "scenefile/ParticleSystemLoader.h"
#include "scenefile/Scale9SpriteLoader.h"
#include "scenefile/ScrollViewLoader.h"
#include "scenefile/SpriteLoader.h"

namespace engine {

NodeLoaderLibrary* NodeLoaderLibrary::create() { return createAutoreleased<NodeLoaderLibrary>(); }

NodeLoaderLibrary* NodeLoaderLibrary::createDefault()
{
    // The map belongs to this one library, so changes to it do not reach other libraries.
    NodeLoaderLibrary* library = create();
    library->registerDefaultNodeLoaders();
    return library;
}

// On a library already in use this replaces the entries with these names and leaves the others
// alone.
void NodeLoaderLibrary::registerDefaultNodeLoaders()
{
    registerNodeLoader("Node", NodeLoader::loader());
    registerNodeLoader("Layer", LayerLoader::loader());
    registerNodeLoader("LayerColor", LayerColorLoader::loader());
    registerNodeLoader("Sprite", SpriteLoader::loader());
    registerNodeLoader("LabelTTF", LabelTTFLoader::loader());
    registerNodeLoader("LabelBMFont", LabelBMFontLoader::loader());
    registerNodeLoader("Menu", MenuLoader::loader());
    // An image item is a sprite item whose pictures come from frames or files.
    registerNodeLoader("MenuItemImage", MenuItemImageLoader::loader());
    registerNodeLoader("MenuItemSprite", MenuItemImageLoader::loader());
    registerNodeLoader("Scale9Sprite", Scale9SpriteLoader::loader());
    registerNodeLoader("ParticleSystem", ParticleSystemLoader::loader());
    registerNodeLoader("ScrollView", ScrollViewLoader::loader());
}

void NodeLoaderLibrary::registerNodeLoader(const std::string& className, NodeLoader* loader)
{
    // A null loader must not get in, because getNodeLoader answers null for a name that is not
    // registered.
    if (!loader || className.empty()) {
        log("NodeLoaderLibrary: no loader or no class name to register ('%s')", className.c_str());
        return;
    }
    _loaders[className] = loader;
}

void NodeLoaderLibrary::unregisterNodeLoader(const std::string& className) { _loaders.erase(className); }

// The pointer is not counted for the caller. Code that may change the library while using the
// loader has to hold its own reference, as SceneReader::readElement does.
NodeLoader* NodeLoaderLibrary::getNodeLoader(const std::string& className) const
{
    auto it = _loaders.find(className);
    return it == _loaders.end() ? nullptr : it->second.get();
}

}  // namespace engine
