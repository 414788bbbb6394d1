#pragma once
#include <string>

#include "UIBase/AnimSprite.h"
#include "actions/Action.h"
#include "base/RefPtr.h"
#include "scenefile/MemberAssigner.h"
#include "scenefile/SelectorResolver.h"

namespace engine {
class LabelBMFont;
}

// The lock over one of the six upper board cells (tags 0 to 5 = cell
// x + 3y). Its sequences are code-driven: a twelve-frame picture built anew
// each time one below the lock, and a rounds label remade by every call one
// above it, whose text the battle layer writes.
class CardLockSprite : public AnimSprite, public engine::SelectorResolver, public engine::MemberAssigner {
public:
    enum LockState { LockState_Locked = 1, LockState_Locking = 2, LockState_Unlocking = 3 };

    // Built by a scene file's reader, with the reader's animation manager.
    static CardLockSprite* cardLockSprite(engine::SceneReader* reader);
    CardLockSprite();
    ~CardLockSprite() override;

    engine::SEL_MenuHandler onResolveMenuItemSelector(engine::Ref*, const char*) override { return nullptr; }
    engine::SEL_ControlHandler onResolveControlSelector(engine::Ref*, const char*) override { return nullptr; }
    bool onAssignCCBMemberVariable(engine::Ref*, const char*, engine::Node*) override { return true; }

    // "Locked", "Lock" or "Unlock" (exact; anything else plays as locked)
    // after the delay (a negative one counts as 0). The scene file's own
    // sequences are not played.
    void runAnimations(const char* name, float delay) override;
    using AnimSprite::runAnimations;
    void runFrameAnimation(bool repeat);
    void runAnimationsByStr(engine::Ref* name);
    void removeAnimation(engine::Action* animate);
    void startUp() {}

    // Frame durations of the lock and the unlock.
    static constexpr float kLockFrameSeconds = 1.0f / 13;
    static constexpr float kUnlockFrameSeconds = 1.0f / 12;

    engine::RefPtr<engine::Sprite> lockPicture;
    engine::RefPtr<engine::LabelBMFont> roundsLabel;
    int lockState = LockState_Locked;

private:
    engine::FiniteTimeAction* lockTail();
};
