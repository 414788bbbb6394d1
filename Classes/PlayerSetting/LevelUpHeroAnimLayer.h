#pragma once
#include "UIBase/AnimLayer.h"
#include "base/RefPtr.h"
#include "scenefile/MemberAssigner.h"
#include "scenefile/SelectorResolver.h"

class LevelUpHeroEventHandler;
class PlayerAvatarSprite;
namespace engine {
class LabelBMFont;
class Menu;
class SceneReader;
class Sprite;
class Touch;
}  // namespace engine

// The full-screen result of a hero level-up, read from
// "LevelUpHeroAnimLayer.ccbi": the hero's picture with its level, HP, ATK
// and REC before and after. It claims every touch that begins on it; a tap
// anywhere tells its handler that the player has seen it. Whatever timeline
// the file plays by itself runs; the layer starts none.
class LevelUpHeroAnimLayer : public AnimLayer, public engine::SelectorResolver, public engine::MemberAssigner {
public:
    // Built by the scene file's reader, with the reader's animation manager;
    // null when initialisation fails.
    static LevelUpHeroAnimLayer* levelUpHeroAnimLayer(engine::SceneReader* reader);
    LevelUpHeroAnimLayer();
    ~LevelUpHeroAnimLayer() override;
    bool init() override;

    // The full-screen tap and the stone ground under the values.
    void setup();
    // The tap: the handler hears that the result was dismissed.
    void animCompleted();
    void updatePlayerAvatarSprite(PlayerAvatarSprite*) {}
    // Not owned; null hears nothing.
    void setHandler(LevelUpHeroEventHandler* handler) { _handler = handler; }
    LevelUpHeroEventHandler* getHandler() const { return _handler; }

    // The engine's counting, logged with the count before and after: the
    // card room keeps the layer through these while it is shown.
    void retain();
    void release();

    bool touchBegan(engine::Touch* touch) override;
    void touchMoved(engine::Touch* touch) override;
    void touchEnded(engine::Touch* touch) override;
    void touchCancelled(engine::Touch* touch) override;

    engine::SEL_MenuHandler onResolveMenuItemSelector(engine::Ref* target, const char* name) override;
    engine::SEL_ControlHandler onResolveControlSelector(engine::Ref* target, const char* name) override;
    bool onAssignCCBMemberVariable(engine::Ref* target, const char* name, engine::Node* node) override;

    // ---- scene members
    engine::RefPtr<engine::Node> heroNode;
    engine::RefPtr<engine::Sprite> playerSprite;
    engine::RefPtr<engine::Node> heroDesNode;
    engine::RefPtr<engine::LabelBMFont> heroCardBeforeLevelLabel, heroCardAfterLevelLabel;
    engine::RefPtr<engine::LabelBMFont> heroCardBeforeHPLabel, heroCardAfterHPLabel;
    engine::RefPtr<engine::LabelBMFont> heroCardBeforeATKLabel, heroCardAfterATKLabel;
    engine::RefPtr<engine::LabelBMFont> heroCardBeforeRECLabel, heroCardAfterRECLabel;
    engine::RefPtr<engine::Menu> menu;

private:
    LevelUpHeroEventHandler* _handler = nullptr;  // not owned: the card room
};
