#pragma once
#include "UIBase/AnimSprite.h"
#include "base/RefPtr.h"
#include "scenefile/MemberAssigner.h"
#include "scenefile/SelectorResolver.h"

namespace engine {
class LabelBMFont;
class SceneReader;
class Sprite;
}  // namespace engine

enum TowerType { TowerType_Normal = 0, TowerType_Boss = 1, TowerType_BigBoss = 2 };
enum TowerSpriteStatus { TowerSpriteStatus_Current = 0, TowerSpriteStatus_Lock = 1, TowerSpriteStatus_Unlock = 2 };

// One tower of the world map, read from its own scene file: an icon whose
// picture tells the tower's type and status, the level number, and two
// friend-icon places. Its child tagged 0 is the picture that bounces.
class TowerSprite : public AnimSprite, public engine::SelectorResolver, public engine::MemberAssigner {
public:
    // The tower with the reader's animation manager; null when it cannot be made.
    static TowerSprite* towerSprite(engine::SceneReader* reader);
    // Preloads "worldmap.plist".
    TowerSprite();
    ~TowerSprite() override;
    bool init() override;

    void startUp() {}
    // Shows the status on the icon and places the level label by the type.
    void setTowerIconSprite(int status);
    // The icon's frame name for the type and status; null for any other.
    const char* getTowerIconSpriteName(int status) const;

    int getTowerType() const { return _towerType; }
    void setTowerType(int type) { _towerType = type; }

    engine::Sprite* getTowerIconSprite() const { return _towerIconSprite.get(); }
    engine::Sprite* getFriendIconBgSprite() const { return _friendIconBgSprite.get(); }
    engine::LabelBMFont* getLevelLabel() const { return _levelLabel.get(); }
    engine::Node* getFriendIconNode1() const { return _friendIconNode1.get(); }
    engine::Node* getFriendIconNode2() const { return _friendIconNode2.get(); }

    engine::SEL_MenuHandler onResolveMenuItemSelector(engine::Ref* target, const char* name) override;
    engine::SEL_ControlHandler onResolveControlSelector(engine::Ref* target, const char* name) override;
    bool onAssignCCBMemberVariable(engine::Ref* target, const char* name, engine::Node* node) override;

private:
    engine::RefPtr<engine::Sprite> _towerIconSprite;
    engine::RefPtr<engine::Sprite> _friendIconBgSprite;
    engine::RefPtr<engine::LabelBMFont> _levelLabel;
    engine::RefPtr<engine::Node> _friendIconNode1;
    engine::RefPtr<engine::Node> _friendIconNode2;
    int _towerType = TowerType_Normal;
};
