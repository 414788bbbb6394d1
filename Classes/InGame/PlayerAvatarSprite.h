#pragma once
#include "UIBase/AnimSprite.h"
#include "base/RefPtr.h"
#include "scenefile/MemberAssigner.h"
#include "scenefile/SelectorResolver.h"
#include "scenefile/TimelineListener.h"

class animationObject;

// The hero on the battle field and on the end-of-battle screen. In the
// battle (mode 0) it is one static picture that its own code moves for each
// named action: a lunge for an attack, a knock-back for a hit, a fade for
// death, a slide for running. On the result screen (mode 1, then 3) it plays
// the scene file's own sequences by name.
class PlayerAvatarSprite : public AnimSprite,
                           public engine::SelectorResolver,
                           public engine::MemberAssigner,
                           public engine::TimelineListener {
public:
    enum Mode { Mode_StaticPicture = 0, Mode_SwitchToScene = 1, Mode_Scene = 3 };
    enum State { State_None = 0, State_Idle = 1, State_Running = 2, State_Dead = 4, State_Won = 5 };

    // Built by a scene file's reader, with the reader's animation manager.
    static PlayerAvatarSprite* playerAvatarSprite(engine::SceneReader* reader);
    // Reads one of the four hero avatar files (any other name logs "NO" and
    // counts as hero class 1); null when the file cannot be read.
    static PlayerAvatarSprite* playerAvatarSprite(const char* file);
    PlayerAvatarSprite();
    ~PlayerAvatarSprite() override;

    // Shows the avatar and its picture ("hero_battle_hero_0%d.png", scale 0.6).
    void startUp();
    void runAnimations(const char* name, float delay) override;
    using AnimSprite::runAnimations;
    // The picture's position scaled by the avatar's own scale.
    engine::Vec2 getAbsorbPos() const;
    void setAntiAliasTexParameters() {}
    // A vanish puff at the record's point, one z below the avatar in its
    // parent: with the flag "vanish1" (scale 0.8) running 2 and 3 at once,
    // without it "vanish3" running 2 and 1 after 0.1 s; 0.1 s a frame, then
    // the puff goes. A missing frame raises the "Assert error" box and is
    // skipped. Nothing without a record or a parent.
    void runScaleAnimation(animationObject* record);

    void completedAnimationSequenceNamed(const char* name) override;
    engine::SEL_MenuHandler onResolveMenuItemSelector(engine::Ref*, const char*) override { return nullptr; }
    engine::SEL_ControlHandler onResolveControlSelector(engine::Ref*, const char*) override { return nullptr; }
    bool onAssignCCBMemberVariable(engine::Ref* target, const char* memberName, engine::Node* node) override;

    // The hero class the last avatar file named (1 to 4); all avatars share it.
    static int getCurHeroAvatarType();

    engine::RefPtr<engine::Sprite> staticPlayerItem;
    int avatarState = State_None;
    int idleLoopCnt = 0;
    int avatarAnimMode = Mode_StaticPicture;

private:
    void runStaticAction(const std::string& name);
};
