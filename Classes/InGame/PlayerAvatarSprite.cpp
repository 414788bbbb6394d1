/*
 * Turns animation names into movement of one hero picture or into scene sequences. runAnimations
 * is the centre: it calls startUp to show the picture of the current hero class, then, as
 * avatarAnimMode says, hands the name to runStaticAction or plays the scene's own sequence. The
 * end of a sequence comes back through completedAnimationSequenceNamed, which calls runAnimations
 * again and so keeps the idle loop going. The hero class is one value for all avatars, set when an
 * avatar file is loaded and read again at every startUp.
 */
#include "InGame/PlayerAvatarSprite.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "Core/GameAssert.h"
#include "Core/PlayerAvatarSpriteLoader.h"
#include "Core/GameLayerFlowController.h"
#include "InGame/AnimationObject.h"
#include "UIBase/SceneMember.h"
#include "actions/EaseIn.h"
#include "actions/EaseOut.h"
#include "actions/FadeIn.h"
#include "actions/FadeOut.h"
#include "actions/MoveTo.h"
#include "actions/DelayTime.h"
#include "actions/RemoveSelf.h"
#include "actions/Sequence.h"
#include "base/Log.h"
#include "sprites/Animate.h"
#include "sprites/Animation.h"
#include "sprites/Sprite.h"

using namespace engine;

namespace {
int s_curHeroAvatarType = 1;

// The order sets the hero class: index 2 is class 3, for which startUp asks for
// "hero_battle_hero_03.png". Moving an entry changes the picture shown for that file.
const char* const kAvatarFiles[] = {"HeroAvatarRoyalWarrior.ccbi", "HeroAvatarDemonHunter.ccbi",
                                    "HeroAvatarLegendWizard.ccbi", "HeroAvatarShiningAssassin.ccbi"};

// The picture's home, where a knock-back always ends.
const Vec2 kHurtFrom(18, 97);
const Vec2 kHome(43, 94);
constexpr float kLungeRate = 5;
}  // namespace

PlayerAvatarSprite* PlayerAvatarSprite::playerAvatarSprite(SceneReader* reader)
{
    PlayerAvatarSprite* avatar = createWithReader<PlayerAvatarSprite>(reader);
    if (avatar && avatar->getAnimationManager()) avatar->getAnimationManager()->setCompletionListener(avatar);
    return avatar;
}

PlayerAvatarSprite* PlayerAvatarSprite::playerAvatarSprite(const char* file)
{
    const std::string name = file ? file : "";
    // Reset before the search, so that an unknown name does not keep the class of the file loaded
    // before it.
    s_curHeroAvatarType = 1;
    bool known = false;
    for (int i = 0; i < 4; ++i) {
        if (name != kAvatarFiles[i]) continue;
        log("%s", kAvatarFiles[i]);
        s_curHeroAvatarType = i + 1;
        known = true;
        break;
    }
    if (!known) log("NO");
    AnimSprite* sprite = GameLayerFlowController::loadCCBISpriteWithDefaultLoader(name.c_str(), "PlayerAvatarSprite",
                                                                           PlayerAvatarSpriteLoader::loader(), nullptr, false);
    return dynamic_cast<PlayerAvatarSprite*>(sprite);
}

int PlayerAvatarSprite::getCurHeroAvatarType() { return s_curHeroAvatarType; }

PlayerAvatarSprite::PlayerAvatarSprite() { preloadSpriteSheet("hero.plist"); }

PlayerAvatarSprite::~PlayerAvatarSprite()
{
    // Keeps the manager from pointing at a destroyed avatar; a listener that another object has
    // set since then stays in place.
    if (AnimationManager* manager = getAnimationManager())
        if (manager->getCompletionListener() == this) manager->setCompletionListener(nullptr);
}

bool PlayerAvatarSprite::onAssignCCBMemberVariable(Ref*, const char* memberName, Node* node)
{
    if (memberName && std::strcmp(memberName, "staticPlayerItem") == 0) {
        const bool bound = bindSceneMember(staticPlayerItem, node);
        GAME_ASSERT(bound, "Classes/InGame/PlayerAvatarSprite");
    }
    return true;
}

void PlayerAvatarSprite::startUp()
{
    setVisible(true);
    if (!staticPlayerItem) return;
    staticPlayerItem->setVisible(true);
    staticPlayerItem->setScale(0.6f);
    const int type = s_curHeroAvatarType >= 1 && s_curHeroAvatarType <= 4 ? s_curHeroAvatarType : 1;
    char frame[32];
    std::snprintf(frame, sizeof(frame), "hero_battle_hero_0%d.png", type);
    staticPlayerItem->setDisplayFrameWithName(frame);
}

void PlayerAvatarSprite::runAnimations(const char* name, float delay)
{
    if (!name) return;
    startUp();
    // This mode lasts for one call: it sets the listener, starts the sequence, hides the static
    // picture and moves on to Mode_Scene, where later calls only play sequences.
    if (avatarAnimMode == Mode_SwitchToScene) {
        if (AnimationManager* manager = getAnimationManager()) manager->setCompletionListener(this);
        AnimSprite::runAnimations(name, delay);
        // Hidden by opacity because startUp makes the picture visible again on every call but
        // leaves its opacity alone.
        if (staticPlayerItem) staticPlayerItem->setOpacity(0);
        avatarAnimMode = Mode_Scene;
        return;
    }
    if (avatarAnimMode == Mode_Scene) {
        AnimSprite::runAnimations(name, delay);
        return;
    }
    runStaticAction(name);
}

// Mode 0: the named action moves the static picture; the delay is not used.
void PlayerAvatarSprite::runStaticAction(const std::string& name)
{
    Sprite* picture = staticPlayerItem.get();
    if (!picture) return;
    const Vec2 at = picture->getPosition();
    // A repeated "HeroIdle" does nothing. Otherwise the state left behind picks the way back:
    // running from (43, 94) slid the picture to (-457, 94), so 500 is added again, and death faded
    // it out, so it fades in.
    if (name == "HeroIdle" && avatarState != State_Idle) {
        if (avatarState == State_Running) picture->runAction(MoveTo::create(0.5f, Vec2(at.x + 500, at.y)));
        if (avatarState == State_Dead) picture->runAction(FadeIn::create(0.5f));
        avatarState = State_Idle;
        return;
    }
    if (name == "HeroRunning" && avatarState != State_Running) {
        avatarState = State_Running;
        picture->runAction(MoveTo::create(0.5f, Vec2(at.x - 500, at.y)));
        return;
    }
    // From here on a part of the name is enough, tested in the order Attack, Hurt, Dead. Attacks
    // and hits leave avatarState as it is.
    if (name.find("Attack") != std::string::npos) {
        // From (43, 94) the lunge goes to (283, 91) and back to the position read at the call,
        // speeding up on the way out and slowing down on the return.
        picture->runAction(Sequence::create(EaseIn::create(MoveTo::create(0.3f, at + Vec2(240, -3)), kLungeRate),
                                            EaseOut::create(MoveTo::create(0.3f, at), kLungeRate)));
    } else if (name.find("Hurt") != std::string::npos) {
        picture->runAction(Sequence::create(MoveTo::create(0.1f, kHurtFrom), MoveTo::create(0.1f, kHome)));
    } else if (name.find("Dead") != std::string::npos) {
        avatarState = State_Dead;
        picture->runAction(FadeOut::create(0.5f));
    } else if (name == "HeroWin") {
        avatarState = State_Won;
        picture->setOpacity(0);
    }
}

Vec2 PlayerAvatarSprite::getAbsorbPos() const
{
    if (!staticPlayerItem) return Vec2();
    const Vec2& at = staticPlayerItem->getPosition();
    return Vec2(at.x * getScaleX(), at.y * getScaleY());
}

void PlayerAvatarSprite::runScaleAnimation(animationObject* record)
{
    Node* parent = getParent();
    if (!record || !parent) return;
    const bool flag = record->getFlag();
    Sprite* puff = Sprite::createWithSpriteFrameName(flag ? "vanish1.png" : "vanish3.png");
    GAME_ASSERT(puff != nullptr, "Classes/InGame/PlayerAvatarSprite");
    if (!puff) puff = Sprite::create();
    puff->setPosition(record->getPoint());
    if (flag) puff->setScale(0.8f);
    puff->setOpacity(0);
    parent->addChild(puff, getZOrder() - 1);
    Animation* animation = Animation::create();
    // The call that adds the frame is the macro's argument, so GAME_ASSERT has to evaluate it in
    // every build or the puff has no frames.
    for (const char* frame : {"vanish2.png", flag ? "vanish3.png" : "vanish1.png"})
        GAME_ASSERT(animation->addSpriteFrameWithName(frame), "Classes/InGame/PlayerAvatarSprite");
    animation->setDelayPerUnit(0.1f);
    puff->setOpacity(255);
    // With the flag two frames take 0.2 s; without it the delay holds the first picture as well,
    // 0.3 s in all. RemoveSelf then takes the puff out of the parent.
    if (flag)
        puff->runAction(Sequence::create(Animate::create(animation), RemoveSelf::create(true)));
    else
        puff->runAction(Sequence::create(DelayTime::create(0.1f), Animate::create(animation), RemoveSelf::create(true)));
}

void PlayerAvatarSprite::completedAnimationSequenceNamed(const char* name)
{
    // The idle sequence loops with an eye blink every fifth round.
    if (!name || std::strcmp(name, "HeroIdle") != 0) return;
    // Starting from 0, the first four ends raise the count to 4 and replay the idle; the fifth
    // sets it back to 0 and plays the blink. The end of the blink has another name and starts
    // nothing here.
    if (idleLoopCnt < 4) {
        ++idleLoopCnt;
        runAnimations("HeroIdle", 0.01f);
    } else {
        idleLoopCnt = 0;
        runAnimations("HeroIdleWithEyeBlink", 0.01f);
    }
}
