#pragma once
#include <string>

#include "UIBase/AnimSprite.h"
#include "base/RefPtr.h"
#include "base/String.h"
#include "scenefile/MemberAssigner.h"
#include "scenefile/SelectorResolver.h"

class animationObject;

// The enemy devil on the battle screen: one picture ("devilItem") whose
// texture the battle sets for each devil. The devil's sequence names become
// moves and fades of that picture (coming in, lunging, dying, running
// away); no move stops another. It also gives the point crystals fly into
// and holds the rage glow (child tag 11 of "devilNode").
class DevilAvatarSprite : public AnimSprite, public engine::SelectorResolver, public engine::MemberAssigner {
public:
    enum State { State_NotShown = 0, State_RunAway = 1, State_Dead = 2, State_Shown = 3 };
    static constexpr int kRageGlowTag = 11;

    // Built by a scene file's reader, with the reader's animation manager.
    static DevilAvatarSprite* devilAvatarSprite(engine::SceneReader* reader);
    // An avatar read from its own scene file; null when it cannot be read.
    static DevilAvatarSprite* devilAvatarSprite(const char* file);
    DevilAvatarSprite();
    ~DevilAvatarSprite() override;

    virtual engine::Node* getDevilNode() const { return _devilNode.get(); }
    virtual void setDevilNode(engine::Node* node);
    virtual engine::Sprite* getDevilItem() const { return _devilItem.get(); }
    virtual void setDevilItem(engine::Sprite* sprite);
    virtual engine::Sprite* getShadowSprite() const { return _shadowSprite.get(); }
    virtual void setShadowSprite(engine::Sprite* sprite);
    virtual engine::Sprite* getDevialSprite() const { return _devilSprite.get(); }
    virtual void setDevialSprite(engine::Sprite* sprite);
    virtual engine::String* getImageStr() const { return _imageStr.get(); }
    virtual void setImageStr(engine::String* name);

    engine::SEL_MenuHandler onResolveMenuItemSelector(engine::Ref*, const char*) override { return nullptr; }
    engine::SEL_ControlHandler onResolveControlSelector(engine::Ref*, const char*) override { return nullptr; }
    bool onAssignCCBMemberVariable(engine::Ref* target, const char* memberName, engine::Node* node) override;

    // Readies the avatar for a battle: a rage glow left from before goes.
    void startUp();
    // Removes the tag-11 rage glow and returns the extra reference it was given.
    void removeRageEffect();
    // The absorb marker's position scaled by the avatar's scale.
    engine::Vec2 getAbsorbPos() const;
    // Anchors the avatar at the record's point; nothing without a record.
    void setArchPointByObject(animationObject* point);
    // The delay has no effect.
    void runAnimations(const char* name, float delay) override;
    // The callback form starts no timeline: the devil has none of its own.
    void runAnimations(engine::Ref*) {}

    int avatarState = State_NotShown;

private:
    engine::RefPtr<engine::Sprite> _devilItem;
    engine::RefPtr<engine::Node> _devilNode;
    engine::RefPtr<engine::Sprite> _shadowSprite;
    engine::RefPtr<engine::Sprite> _devilSprite;
    engine::RefPtr<engine::Sprite> _devilAbsorbPosSprite;
    engine::RefPtr<engine::String> _imageStr;
};
