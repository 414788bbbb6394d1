#pragma once
#include "base/Geometry.h"
#include "UIBase/AnimExtLayer.h"

namespace engine {
class Sprite;
}

// The battle layer. This first form carries what the card sprite's effects
// use; the battle itself comes with the battle screen.
class InGameLayer : public AnimExtLayer {
public:
    static InGameLayer* create();
    bool init() override;
    ~InGameLayer() override;

    // The battle layer on stage, or null. Cleared as the layer leaves the
    // stage or goes, so no caller ever reaches a layer that is gone.
    static InGameLayer* running();
    void onEnter() override;
    void onExit() override;

    // Where the special-card effects start: over the devil (true) or over the hero (false).
    engine::Vec2 getEffectPosition(bool devilSide) const;
    void addObjectChild(engine::Node* node);
    void removeFromParentFunc(engine::Node* node);
    engine::Node* getPlayerAvatarSprite() const { return _playerAvatar; }
    engine::Node* getDevilAvatarSprite() const { return _devilAvatar; }
    void setAvatars(engine::Node* player, engine::Node* devil);
    void changeSpriteColorWithLight(engine::Sprite* sprite, const engine::Color3B& color, bool light);
    // True when the layer runs no action and the hero avatar runs none or only
    // its idle timeline ("HeroIdle", "HeroIdleWithEyeBlink"): the turn loop may go on.
    bool isAllAnimationEnd() const;

private:
    engine::Node* _playerAvatar = nullptr;  // not owned: a child of this layer
    engine::Node* _devilAvatar = nullptr;   // not owned: a child of this layer
};
