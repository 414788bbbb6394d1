#pragma once

namespace engine {
class NodeLoader;
class NodeLoaderLibrary;
class Ref;
}  // namespace engine
class AnimLayer;
class AnimSprite;

// The loader libraries that know the game's own node classes and the helpers
// that read a layer or a sprite from a scene file. Every call builds a new
// library.
class SceneFileLoading {
public:
    static engine::NodeLoaderLibrary* getDefaultNodeLoaderLibrary();
    // The default library plus the battle and card-room classes, in a fixed order.
    static engine::NodeLoaderLibrary* getLayerDefaultNodeLoaderLibrary();
    static engine::NodeLoaderLibrary* getSpriteDefaultNodeLoaderLibrary();

    // Registers the loader under the class name, reads the file and, unless
    // keepAnimationManagerOff, gives the layer the reader's animation manager.
    // Null when the file cannot be read or its root is no AnimLayer.
    static AnimLayer* loadCCBILayer(const char* file, const char* className, engine::NodeLoaderLibrary* library,
                                    engine::NodeLoader* loader, engine::Ref* owner, bool keepAnimationManagerOff);
    static AnimLayer* loadCCBILayerWithDefaultLoader(const char* file, const char* className, engine::NodeLoader* loader,
                                                     engine::Ref* owner, bool keepAnimationManagerOff);
    static AnimSprite* loadCCBISprite(const char* file, const char* className, engine::NodeLoaderLibrary* library,
                                      engine::NodeLoader* loader, engine::Ref* owner, bool keepAnimationManagerOff);
    // Always attaches the animation manager; the flag is not used.
    static AnimSprite* loadCCBISpriteWithDefaultLoader(const char* file, const char* className,
                                                       engine::NodeLoader* loader, engine::Ref* owner, bool flag);
};
