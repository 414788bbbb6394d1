/*
 * Plays the lock's sequences from code. runAnimations sets lockState, remakes the rounds label
 * and, after the delay, has runFrameAnimation build the picture and its twelve frames; lockTail
 * then supplies the ending that fits lockState. Picture and label are added to the lock's parent,
 * not to the lock, so they are placed from its position and have to be removed one by one.
 */
#include "InGame/CardLockSprite.h"

#include <cstdio>
#include <vector>

#include "Core/GameAssert.h"
#include "actions/CallFunc.h"
#include "actions/DelayTime.h"
#include "actions/FadeIn.h"
#include "actions/FadeOut.h"
#include "actions/FadeTo.h"
#include "actions/RepeatForever.h"
#include "actions/Sequence.h"
#include "base/Log.h"
#include "base/String.h"
#include "labels/LabelBMFont.h"
#include "sprites/Animate.h"
#include "sprites/Animation.h"
#include "sprites/Sprite.h"
#include "sprites/SpriteFrameCache.h"

using namespace engine;

namespace {
constexpr const char* kFirstFrame = "battle_effect_inGameLock_1.png";
constexpr const char* kLastFrame = "battle_effect_inGameLock_12.png";

// The frame shown at step i (1..12): forwards, or backwards for an unlock,
// whose last step repeats frame 2 (frame 1 only shows after the run).
int frameAtStep(int step, bool unlocking)
{
    if (!unlocking) return step;
    // An unlock runs 12, 11, … 2 over steps 1 to 11; step 12 would give 1 and is held at 2.
    return step == 12 ? 2 : 13 - step;
}
}  // namespace

CardLockSprite* CardLockSprite::cardLockSprite(SceneReader* reader) { return createWithReader<CardLockSprite>(reader); }

CardLockSprite::CardLockSprite() { preloadSpriteSheet("battle.plist"); }

CardLockSprite::~CardLockSprite() = default;

void CardLockSprite::runAnimations(const char* name, float delay)
{
    // Set first, so a name that matches neither test below plays as locked.
    lockState = LockState_Locked;
    // The old label is a child of the parent and would stay on screen beside the new one.
    if (roundsLabel) roundsLabel->removeFromParentAndCleanup(true);
    roundsLabel = LabelBMFont::create("4", "futura_md_bt_bold.fnt");
    if (roundsLabel) {
        roundsLabel->setScale(0.55f);
        // Starts unseen; the locking tail fades it in.
        roundsLabel->setOpacity(0);
        roundsLabel->setPosition(getPosition() + Vec2(-2, -1));
        if (getParent()) getParent()->addChild(roundsLabel.get(), getZOrder() + 1);
    }
    const std::string sequence = name ? name : "";
    if (sequence == "Lock") lockState = LockState_Locking;
    else if (sequence == "Unlock") lockState = LockState_Unlocking;
    if (delay < 0) delay = 0;
    // The frames are built only once the delay has passed, from the lockState of that moment.
    runAction(Sequence::create(DelayTime::create(delay), CallFunc::create([this] { runFrameAnimation(false); })));
}

void CardLockSprite::runFrameAnimation(bool repeat)
{
    if (lockPicture) lockPicture->removeFromParentAndCleanup(true);
    lockPicture = Sprite::createWithSpriteFrameName(kLastFrame);
    // An empty sprite stands in for a missing frame, so the lines below can use lockPicture
    // without a null test.
    if (!lockPicture) lockPicture = Sprite::create();
    lockPicture->setPosition(getPosition() + Vec2(1, 11));
    lockPicture->setOpacity(0);
    if (getParent()) getParent()->addChild(lockPicture.get(), getZOrder() - 1);

    const bool unlocking = lockState == LockState_Unlocking;
    Animation* frames = Animation::create();
    for (int step = 1; step <= 12; ++step) {
        char name[48];
        std::snprintf(name, sizeof(name), "battle_effect_inGameLock_%i.png", frameAtStep(step, unlocking));
        log("%s", name);
        GAME_ASSERT(frames->addSpriteFrameWithName(name), "Classes/InGame/CardLockSprite");
    }
    // Twelve frames take about 0.92 s for a lock and 1 s for an unlock.
    frames->setDelayPerUnit(unlocking ? kUnlockFrameSeconds : kLockFrameSeconds);
    // After the run the picture returns to the frame it was created with, the last one; the unlock
    // tail therefore sets the first frame itself.
    frames->setRestoreOriginalFrame(true);
    lockPicture->setOpacity(255);
    // Hides the lock's own image while the picture stands in for it; the picture is a sibling and
    // stays visible.
    setOpacity(0);

    // The callback holds its own reference, so it acts on this run's label even if runAnimations
    // has replaced roundsLabel since.
    RefPtr<LabelBMFont> label = roundsLabel;
    FiniteTimeAction* hideLabel = CallFunc::create([label] {
        if (label) label->setOpacity(0);
    });
    Animate* animate = Animate::create(frames);
    if (!repeat) {
        lockPicture->runAction(Sequence::create(hideLabel, animate, lockTail()));
        return;
    }
    // The instant FadeIn makes the picture visible again at each round, since the unlock tail
    // leaves it at opacity 0.
    lockPicture->runAction(RepeatForever::create(Sequence::create(
        FadeIn::create(0), hideLabel, animate,
        lockState == LockState_Locking ? Sequence::create(CallFunc::create([this] {
            if (lockPicture) lockPicture->setDisplayFrameWithName(kLastFrame);
        }), lockTail()) : lockTail(),
        DelayTime::create(1.5f))));
}

// What follows the frames, by the state the run started with.
FiniteTimeAction* CardLockSprite::lockTail()
{
    RefPtr<Sprite> picture = lockPicture;
    RefPtr<LabelBMFont> label = roundsLabel;
    switch (lockState) {
    case LockState_Locking:
        // The fade runs on the label, so this sequence does not wait for it; the 3.2 s delay
        // covers the 0.6 s fade and holds the result for 2.6 s more.
        return Sequence::create(DelayTime::create(0.1f), CallFunc::create([label] {
            if (label) label->runAction(FadeIn::create(0.6f));
        }), DelayTime::create(0.6f + 2.6f));
    case LockState_Unlocking:
        // Shows frame 1 for one more frame's time, then hides the picture at once.
        return Sequence::create(CallFunc::create([picture] { picture->setDisplayFrameWithName(kFirstFrame); }),
                                DelayTime::create(kUnlockFrameSeconds), FadeTo::create(0, 0));
    default:
        return CallFunc::create([picture] { picture->setDisplayFrameWithName(kLastFrame); });
    }
}

void CardLockSprite::runAnimationsByStr(Ref* name)
{
    // The qualified call goes to the base class's version, not to the override above; an object
    // that is not a String is ignored.
    if (auto* text = dynamic_cast<String*>(name)) AnimSprite::runAnimations(text->getCString(), 0);
}

void CardLockSprite::removeAnimation(Action* animate)
{
    if (animate) stopAction(animate);
}
