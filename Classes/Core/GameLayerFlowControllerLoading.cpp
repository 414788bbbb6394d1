// GameLayerFlowController: the loader libraries and the helpers that read a
// layer or a sprite from a scene file.
#include "Core/GameLayerFlowController.h"

#include "Core/CardLockSpriteLoader.h"
#include "Core/ComboResultBoardSpriteLoader.h"
#include "Core/DevilAvatarSpriteLoader.h"
#include "Core/DevilCardBarSpriteLoader.h"
#include "Core/DevilIconSpriteLoader.h"
#include "Core/HeroCardBoardSpriteLoader.h"
#include "Core/ItemSpriteLoader.h"
#include "Core/PlayerAvatarSpriteLoader.h"
#include "Core/TowerDevilCardSpriteLoader.h"
#include "Deck/CardSpriteLoader.h"
#include "scenefile/NodeLoaderLibrary.h"
#include "scenefile/SceneReader.h"
#include "UIBase/AnimLayer.h"
#include "UIBase/AnimLayerLoader.h"
#include "UIBase/AnimSprite.h"
#include "UIBase/AnimSpriteLoader.h"

using namespace engine;

NodeLoaderLibrary* GameLayerFlowController::getDefaultNodeLoaderLibrary() { return NodeLoaderLibrary::createDefault(); }

// Names the classes a layer's scene file may hold as children. The loader of the root's own class
// is added later, by readRoot.
NodeLoaderLibrary* GameLayerFlowController::getLayerDefaultNodeLoaderLibrary()
{
    // The library is built for this call, so what is registered on it does not reach other reads.
    NodeLoaderLibrary* library = getDefaultNodeLoaderLibrary();
    library->registerNodeLoader("AnimSprite", AnimSpriteLoader::loader());
    library->registerNodeLoader("AnimLayer", AnimLayerLoader::loader());
    library->registerNodeLoader("PlayerAvatarSprite", PlayerAvatarSpriteLoader::loader());
    library->registerNodeLoader("DevilAvatarSprite", DevilAvatarSpriteLoader::loader());
    library->registerNodeLoader("CardSprite", CardSpriteLoader::loader());
    library->registerNodeLoader("ItemSprite", ItemSpriteLoader::loader());
    library->registerNodeLoader("CardLockSprite", CardLockSpriteLoader::loader());
    library->registerNodeLoader("TowerDevilCardSprite", TowerDevilCardSpriteLoader::loader());
    library->registerNodeLoader("DevilCardBarSprite", DevilCardBarSpriteLoader::loader());
    library->registerNodeLoader("DevilIconSprite", DevilIconSpriteLoader::loader());
    library->registerNodeLoader("ComboResultBoardSprite", ComboResultBoardSpriteLoader::loader());
    return library;
}

// A shorter list than the one for layers: a sprite file that holds a class not registered here has
// to be read through loadCCBISprite with a library that knows it.
NodeLoaderLibrary* GameLayerFlowController::getSpriteDefaultNodeLoaderLibrary()
{
    NodeLoaderLibrary* library = getDefaultNodeLoaderLibrary();
    library->registerNodeLoader("AnimSprite", AnimSpriteLoader::loader());
    library->registerNodeLoader("HeroCardBoardSprite", HeroCardBoardSpriteLoader::loader());
    return library;
}

namespace {
// The one path by which layers and sprites are read. The manager is written only after a read was
// tried, so callers set it to null first and can pass it on whatever happens.
Node* readRoot(const char* file, const char* className, NodeLoaderLibrary* library, NodeLoader* loader, Ref* owner,
               AnimationManager** manager)
{
    if (!library || !file) return nullptr;
    // Has to happen before the file is read, since the reader finds the loader of each node by its
    // class name. With no name or no loader the library is used as it came.
    if (className && loader) library->registerNodeLoader(className, loader);
    SceneReader* reader = SceneReader::create(library);
    if (!reader) return nullptr;
    // The animation manager is taken from the reader after this call, because it is the reading
    // that fills it from the file.
    Node* root = reader->readNodeGraphFromFile(file, owner);
    *manager = reader->getAnimationManager();
    return root;
}
}  // namespace

// Null has two sources, a failed read and a root of another class, and the caller cannot tell them
// apart.
AnimLayer* GameLayerFlowController::loadCCBILayer(const char* file, const char* className, NodeLoaderLibrary* library,
                                                  NodeLoader* loader, Ref* owner, bool keepAnimationManagerOff)
{
    AnimationManager* manager = nullptr;
    // dynamic_cast passes a null root through as null, so a failed read needs no check of its own.
    auto* layer = dynamic_cast<AnimLayer*>(readRoot(file, className, library, loader, owner, &manager));
    // With the flag set the layer gets no manager from here, and the one the reader made is not
    // handed to the caller either.
    if (layer && !keepAnimationManagerOff) layer->setAnimationManager(manager);
    return layer;
}

// For files that need nothing beyond the battle and card-room classes; className and loader
// describe the root.
AnimLayer* GameLayerFlowController::loadCCBILayerWithDefaultLoader(const char* file, const char* className,
                                                                   NodeLoader* loader, Ref* owner,
                                                                   bool keepAnimationManagerOff)
{
    return loadCCBILayer(file, className, getLayerDefaultNodeLoaderLibrary(), loader, owner, keepAnimationManagerOff);
}

// Works as loadCCBILayer does, but the root has to be an AnimSprite; a file with a layer at its
// root answers null.
AnimSprite* GameLayerFlowController::loadCCBISprite(const char* file, const char* className, NodeLoaderLibrary* library,
                                                    NodeLoader* loader, Ref* owner, bool keepAnimationManagerOff)
{
    AnimationManager* manager = nullptr;
    auto* sprite = dynamic_cast<AnimSprite*>(readRoot(file, className, library, loader, owner, &manager));
    if (sprite && !keepAnimationManagerOff) sprite->setAnimationManager(manager);
    return sprite;
}

AnimSprite* GameLayerFlowController::loadCCBISpriteWithDefaultLoader(const char* file, const char* className,
                                                                     NodeLoader* loader, Ref* owner, bool)
{
    // The fixed false makes loadCCBISprite attach the manager whatever the caller passed.
    return loadCCBISprite(file, className, getSpriteDefaultNodeLoaderLibrary(), loader, owner, false);
}
