#pragma once
#include <string>

#include "base/Dictionary.h"
#include "base/RefPtr.h"
#include "scene/Layer.h"
#include "scenefile/AnimationManager.h"
#include "scenefile/TimelineListener.h"

namespace engine {
class Action;
class Dictionary;
class LayerColor;
class SceneReader;
}  // namespace engine
class HeroCard;
class PlayerAvatarSprite;

// The base layer of every screen read from a scene file: it plays the file's
// timelines, keeps the sprite sheets its screen loaded and frees them when it
// goes, and carries two dark overlays and a few subtree helpers.
class AnimLayer : public engine::Layer, public engine::TimelineListener {
public:
    static AnimLayer* animLayer(engine::SceneReader* reader);
    // Reads a whole scene file whose root is an AnimLayer; null when unreadable.
    static engine::Node* animLayer(const char* file);
    AnimLayer() = default;
    ~AnimLayer() override;

    virtual void gameLoop(float time);
    virtual void runAnimations(const char* name, float delay);
    void completedAnimationSequenceNamed(const char* name) override;
    virtual engine::Dictionary* getSpriteSheetDict() const { return _spriteSheetDict.get(); }
    virtual void setSpriteSheetDict(engine::Dictionary* dict);

    // The delayed form: shows the layer and starts the timeline named by a String.
    void runAnimations(engine::Ref* name);
    void setAnimationManager(engine::AnimationManager* manager) { _animationManager = manager; }
    engine::AnimationManager* getAnimationManager() const { return _animationManager.get(); }
    const char* getAnimationName() const;

    void trackSpriteSheet(const std::string& name);
    void preloadSpriteSheet(const std::string& name);
    void unloadSpriteSheet(const std::string& name);

    // Subtree helpers: the given node first, then each child's subtree in order.
    static void runActionForAllChild(engine::Node* node, engine::Action* action);
    static void stopAllActionForAllChild(engine::Node* node);
    static void setOpacityForAllMenuImage(engine::Node* node, int opacity);
    static void stopAllActionForAllMenuImage(engine::Node* node);
    static void setTouchEnableForAllMenuSprite(engine::Node* node, bool enabled);
    static void setTouchPriorityForAllMenu(engine::Node* node, int priority);
    static void setOpacityForAllChild(engine::Node* node, int opacity, bool includeRoot);
    static void setVisibleForAllChild(engine::Node* node, bool visible);
    static void setScaleForAllChild(engine::Node* node, float scale);
    static void setDefaultTouchAnim(engine::Node* node);

    void addDarkLayerEffect(const engine::Vec2& position, const engine::Size& size, int z, engine::Node* parent);
    void addExtraDarkLayerEffect(const engine::Vec2& position, const engine::Size& size, int z, engine::Node* parent);
    void removeDarkLayerWithAnim();
    void removeExtraDarkLayerWithAnim();
    void removeDarkLayer();
    void removeExtraDarkLayer();
    engine::LayerColor* getDarkLayer() const { return _darkLayer; }
    engine::LayerColor* getExtraDarkLayer() const { return _extraDarkLayer; }

    // The hero's battle avatar read from "HeroAvatar<type name>.ccbi"; null
    // when the file cannot be read.
    engine::Node* getPlayerAvatarSprite(int heroCardType);
    engine::Node* getPlayerAvatarSpriteWithPlayerHeroCard();
    // Builds the hero card of the type and hands it to refreshPlayerAvatar.
    void refreshPlayerAvatarWithHeroCard(PlayerAvatarSprite* avatar, int heroCardType);
    // Hands the player's selected hero card to refreshPlayerAvatar.
    void refreshPlayerAvatarWithPlayerHeroCard(PlayerAvatarSprite* avatar);
    // Nothing changes on the avatar for a new hero card: the scene file of
    // each class already shows its hero.
    void refreshPlayerAvatar(PlayerAvatarSprite* avatar, HeroCard* hero);

    void destroyObject(engine::Ref* object);
    void destroyLayer(engine::Node* node, void* data);
    void destroyMe(engine::Node* node, void* data);

protected:
    bool initWithReader(engine::SceneReader* reader);
    // Fills the dark-overlay slot with a layer the caller has added (not owned).
    void setDarkLayer(engine::LayerColor* overlay) { _darkLayer = overlay; }
    void teardownAnimLayer();

private:
    engine::LayerColor* addFadingDarkLayer(const engine::Vec2& position, const engine::Size& size, int z,
                                           engine::Node* parent);
    void fadeOutAndRemove(engine::LayerColor* overlay, void (AnimLayer::*remove)());

    engine::LayerColor* _darkLayer = nullptr;       // not owned: the node it was added to holds it
    engine::LayerColor* _extraDarkLayer = nullptr;  // not owned, as above
    engine::RefPtr<engine::AnimationManager> _animationManager;
    engine::RefPtr<engine::Dictionary> _spriteSheetDict;
    bool _tornDown = false;
};
