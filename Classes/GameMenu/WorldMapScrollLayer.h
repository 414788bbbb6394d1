#pragma once
#include <string>

#include "Tools/RequestEventHandler/FBProfilePicEventDelegate.h"
#include "UIBase/AnimLayer.h"
#include "base/RefPtr.h"
#include "scenefile/MemberAssigner.h"
#include "scenefile/SelectorResolver.h"

namespace engine {
class Layer;
class Sprite;
}  // namespace engine

// The world map's scroll content: the map picture, the layer of the 102
// towers (tags 1..102, at the content's origin), the overlay that turns the
// picture into the second map, and the player's avatar with its face.
class WorldMapScrollLayer : public AnimLayer,
                            public engine::SelectorResolver,
                            public engine::MemberAssigner,
                            public FBProfilePicEventDelegate {
public:
    static WorldMapScrollLayer* create();
    // Preloads "hero.plist".
    WorldMapScrollLayer();
    ~WorldMapScrollLayer() override;
    bool init() override;

    // Nearest-neighbour sampling for the stretched map picture, then the face.
    void startUp();
    // The face: the hero's icon, or the player's profile picture when the
    // player has a social-network id and the picture is there.
    void refreshIcon();
    // Takes the player's own picture; true (done waiting) once it has.
    bool handleGetProfilePicCompleted(const std::string& fbid, engine::Sprite* picture) override;

    engine::Sprite* getPlayerAvatarNode() const { return _playerAvatarNode.get(); }
    engine::Sprite* getPlayerAvatarBg() const { return _playerAvatarBg.get(); }
    engine::Sprite* getPlayerAvatarIcon() const { return _playerAvatarIcon.get(); }
    engine::Sprite* getStartMap() const { return _startMap.get(); }
    engine::Node* getShadowLayer() const { return _shadowLayer.get(); }
    engine::Layer* getTowerSpriteLayer() const { return _towerSpriteLayer.get(); }

    engine::SEL_MenuHandler onResolveMenuItemSelector(engine::Ref* target, const char* name) override;
    engine::SEL_ControlHandler onResolveControlSelector(engine::Ref* target, const char* name) override;
    bool onAssignCCBMemberVariable(engine::Ref* target, const char* name, engine::Node* node) override;

    // The face is drawn this many points high, whatever the picture's size.
    static constexpr float kFaceHeight = 38;

private:
    void showProfilePicture(engine::Sprite* picture);

    engine::RefPtr<engine::Sprite> _playerAvatarNode;
    engine::RefPtr<engine::Sprite> _playerAvatarBg;
    engine::RefPtr<engine::Sprite> _playerAvatarIcon;
    engine::RefPtr<engine::Sprite> _startMap;
    engine::RefPtr<engine::Node> _shadowLayer;
    engine::RefPtr<engine::Layer> _towerSpriteLayer;
};
