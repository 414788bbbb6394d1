/*
 * Plays the devil's sequences as actions on one picture, _devilItem, which the scene file binds
 * through onAssignCCBMemberVariable. runAnimations picks the action from the sequence name and
 * records the outcome in avatarState, which in turn decides how a later "Show" or "End" plays. The
 * rage glow hangs under _devilNode and is cleared by startUp before a battle.
 */
#include "InGame/DevilAvatarSprite.h"

#include <cstring>

#include "Battle/PlayerDevil.h"
#include "Core/DevilAvatarSpriteLoader.h"
#include "Core/GameAssert.h"
#include "Core/GameManager.h"
#include "Core/GameLayerFlowController.h"
#include "InGame/AnimationObject.h"
#include "UIBase/SceneMember.h"
#include "actions/EaseIn.h"
#include "actions/EaseOut.h"
#include "actions/FadeIn.h"
#include "actions/FadeOut.h"
#include "actions/MoveTo.h"
#include "actions/Sequence.h"
#include "sprites/Sprite.h"

using namespace engine;

namespace {
constexpr const char* kSource = "Classes/InGame/DevilAvatarSprite";

// The part appears somewhere after the name's first character.
bool containsAfterStart(const std::string& name, const char* part)
{
    const size_t at = name.find(part);
    // A name that begins with the part does not count: "Show" fails, "xShow" passes.
    return at != std::string::npos && at > 0;
}
}  // namespace

DevilAvatarSprite* DevilAvatarSprite::devilAvatarSprite(SceneReader* reader)
{
    return createWithReader<DevilAvatarSprite>(reader);
}

DevilAvatarSprite* DevilAvatarSprite::devilAvatarSprite(const char* file)
{
    // The cast also gives null when the file's root is some other kind of node.
    return dynamic_cast<DevilAvatarSprite*>(GameLayerFlowController::loadCCBISpriteWithDefaultLoader(
        file, "DevilAvatarSprite", DevilAvatarSpriteLoader::loader(), nullptr, false));
}

DevilAvatarSprite::DevilAvatarSprite() { preloadSpriteSheet("battle.plist"); }

DevilAvatarSprite::~DevilAvatarSprite() { avatarState = State_NotShown; }

void DevilAvatarSprite::setDevilNode(Node* node)
{
    if (_devilNode.get() != node) _devilNode = node;
}

void DevilAvatarSprite::setDevilItem(Sprite* sprite)
{
    if (_devilItem.get() != sprite) _devilItem = sprite;
}

void DevilAvatarSprite::setShadowSprite(Sprite* sprite)
{
    if (_shadowSprite.get() != sprite) _shadowSprite = sprite;
}

void DevilAvatarSprite::setDevialSprite(Sprite* sprite)
{
    if (_devilSprite.get() != sprite) _devilSprite = sprite;
}

void DevilAvatarSprite::setImageStr(String* name)
{
    if (_imageStr.get() != name) _imageStr = name;
}

bool DevilAvatarSprite::onAssignCCBMemberVariable(Ref*, const char* memberName, Node* node)
{
    if (!memberName) return true;
    // An unlisted name leaves this true and is accepted; only a listed member that fails to bind
    // trips the assert.
    bool bound = true;
    if (std::strcmp(memberName, "devilItem") == 0) bound = bindSceneMember(_devilItem, node);
    else if (std::strcmp(memberName, "devilNode") == 0) bound = bindSceneMember(_devilNode, node);
    else if (std::strcmp(memberName, "shadowSprite") == 0) bound = bindSceneMember(_shadowSprite, node);
    else if (std::strcmp(memberName, "devilSprite") == 0) bound = bindSceneMember(_devilSprite, node);
    else if (std::strcmp(memberName, "devilAbsorbPosSprite") == 0) bound = bindSceneMember(_devilAbsorbPosSprite, node);
    GAME_ASSERT(bound, kSource);
    return true;
}

void DevilAvatarSprite::startUp() { removeRageEffect(); }

void DevilAvatarSprite::removeRageEffect()
{
    if (!_devilNode) return;
    Node* glow = _devilNode->getChildByTag(kRageGlowTag);
    if (!glow) return;
    // The glow must have been added with one reference beyond its parent's. That reference keeps
    // the pointer valid after the removal and is given back by the release below; a glow added
    // without it would be released once too often.
    glow->removeFromParentAndCleanup(true);
    glow->release();
}

Vec2 DevilAvatarSprite::getAbsorbPos() const
{
    // With no marker bound the result is a default Vec2.
    if (!_devilAbsorbPosSprite) return Vec2();
    const Vec2& at = _devilAbsorbPosSprite->getPosition();
    // An offset within the avatar, without the avatar's own position: a marker at (40, 30) under
    // scale 0.5 gives (20, 15).
    return Vec2(at.x * getScaleX(), at.y * getScaleY());
}

void DevilAvatarSprite::setArchPointByObject(animationObject* point)
{
    if (point) setAnchorPoint(point->getPoint());
}

void DevilAvatarSprite::runAnimations(const char* name, float)
{
    if (!name || !_devilItem) return;
    const std::string sequence = name;
    Sprite* picture = _devilItem.get();
    // Targets below count from where the picture stands at this call, so during a move they count
    // from the point reached so far.
    const Vec2 at = picture->getPosition();
    PlayerDevil* devil = GameManager::sharedManager()->getDevil();
    // The first match wins. The two exact names come before the partial ones, so a death name that
    // also contains "Show" still plays as a death.
    if (sequence == "DevilEscape") {
        picture->runAction(MoveTo::create(0.5f, Vec2(at.x + 500, at.y)));
        // Set as the move starts, not when it ends, so a "Show" that follows at once already takes
        // the way back.
        avatarState = State_RunAway;
    } else if (devil && sequence == devil->getDevilAnimName(DevilAnimType_Dead)) {
        picture->runAction(FadeOut::create(0.2f));
        avatarState = State_Dead;
    } else if (containsAfterStart(sequence, "Show")) {
        // Undoes the escape: a picture at x 300 ran to 800 and now returns to 300. In any other
        // state it has not moved away, so it fades in where it is.
        if (avatarState == State_RunAway) picture->runAction(MoveTo::create(0.5f, Vec2(at.x - 500, at.y)));
        else picture->runAction(FadeIn::create(0.5f));
        avatarState = State_Shown;
    } else if (containsAfterStart(sequence, "End")) {
        // A devil that ran away or died has already left, so it gets no second exit; avatarState
        // is not changed here.
        if (avatarState != State_RunAway && avatarState != State_Dead) picture->runAction(FadeOut::create(0.2f));
    } else if (containsAfterStart(sequence, "Attack")) {
        // Lunges 240 to the left and returns to the starting point, 0.6 s in all, fastest around
        // the turn. avatarState stays as it was.
        picture->runAction(Sequence::create(EaseIn::create(MoveTo::create(0.3f, Vec2(at.x - 240, at.y)), 5),
                                            EaseOut::create(MoveTo::create(0.3f, at), 5)));
    }
}
