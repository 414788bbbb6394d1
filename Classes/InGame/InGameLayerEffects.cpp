// The battle's effect list and the effects that change hit points: damage
// with its number, flash, avatar reaction and sound; the nuke rule; the
// devil's shake; the heal; the devil's rage glow. Hit points change inside
// these effects, one frame after the effect is built.
#include <cstdio>

#include "Battle/Effect.h"
#include "Battle/EffectObject.h"
#include "Battle/PlayerDevil.h"
#include "Battle/PlayerMain.h"
#include "Core/GameManager.h"
#include "Core/HeroCard.h"
#include "Core/ParamObject.h"
#include "Core/SoundManager.h"
#include "Deck/DeckManager.h"
#include "InGame/DevilAvatarSprite.h"
#include "InGame/InGameLayer.h"
#include "InGame/PackedList.h"
#include "InGame/PlayerAvatarSprite.h"
#include "InGame/spriteRe.h"
#include "actions/CallFunc.h"
#include "actions/DelayTime.h"
#include "actions/EaseIn.h"
#include "actions/EaseOut.h"
#include "actions/FadeIn.h"
#include "actions/FadeOut.h"
#include "actions/FadeTo.h"
#include "actions/MoveBy.h"
#include "actions/MoveTo.h"
#include "actions/Place.h"
#include "actions/RepeatForever.h"
#include "actions/ScaleTo.h"
#include "actions/Sequence.h"
#include "actions/Spawn.h"
#include "actions/TintTo.h"
#include "base/Log.h"
#include "base/Random.h"
#include "labels/LabelBMFont.h"
#include "scene/Layer.h"
#include "sprites/Animate.h"
#include "sprites/Animation.h"
#include "sprites/Sprite.h"

using namespace engine;

namespace {
PlayerMain* gameHero() { return GameManager::sharedManager()->getPlayer(); }
PlayerDevil* gameDevil() { return GameManager::sharedManager()->getDevil(); }

constexpr const char* kNumberFont = "futura_md_bt_bold.fnt";

// Maps an attack's attribute to the effect type stored on the damage effect. addDamageEffect
// searches the list for this same type, so each attribute handled here needs its own type for its
// flash to be limited separately.
int damageTypeOf(int attribute)
{
    switch (attribute) {
    case AttributeType_Thunder: return EffectType_DamageThunder;
    case AttributeType_Wood: return EffectType_DamageWood;
    case AttributeType_Fire: return EffectType_DamageFire;
    case AttributeType_Water: return EffectType_DamageWater;
    default: return EffectType_Damage;  // also the devil's attacks (attribute 5)
    }
}

// The table is indexed by the attribute's value, so a new attribute needs an entry here and a
// wider range check. Values outside 0 to 4 give 0 frames, which makes addAttributeFlash return
// before it creates a sprite.
int flashFrameCount(int attribute)
{
    static const int kCounts[] = {0, 10, 11, 11, 9};
    return attribute >= 0 && attribute < 5 ? kCounts[attribute] : 0;
}

// Attributes without a case leave the label in the colour it was created with.
void colourDamageLabel(LabelBMFont* label, int attribute)
{
    switch (attribute) {
    case AttributeType_Thunder: label->setColor(Color3B(255, 255, 0)); break;
    case AttributeType_Wood: label->setColor(Color3B(0, 255, 0)); break;
    case AttributeType_Fire: label->setColor(Color3B(255, 0, 0)); break;
    case AttributeType_Water: label->setColor(Color3B(43, 138, 207)); break;
    default: break;
    }
}

// SFX_Count stands for "no sound"; addDamageEffect tests for it before playing, so a hero type
// without a case hits silently.
SFX hitSoundOfHero(int heroType)
{
    switch (heroType) {
    case HeroCardType_RoyalWarrior: return SE_MeleeAttack;
    case HeroCardType_DemonHunter: return SE_ArrowAttack;
    case HeroCardType_LegendWizard: return SE_WizardAttack;
    case HeroCardType_ShiningAssassin: return SE_AssassinAttack;
    default: return SFX_Count;
    }
}

// The damage-label offsets, shared by the whole program.
const Vec2 kDamageOffsets[8] = {{-20, -10}, {-15, 10}, {-10, 0}, {-5, -15}, {0, 15}, {5, -5}, {10, 5}, {15, -15}};
// One flag per entry of kDamageOffsets. The flags sit at file scope, so they outlive an
// InGameLayer and stay set until resetDamagePos clears them.
bool s_damageOffsetUsed[8] = {};

// Rage glow frame delay and overlay pulse; a second glow while raging plays faster.
constexpr float kRageFrameDelay = 2.0f / 15.0f;
// Seconds for each half of the overlay's pulse.
constexpr float kRagePulse = 0.8f;
// Multiplies durations, so a value below 1 means faster: the pulse half goes from 0.8 s to 0.72 s,
// the frame delay from about 0.133 s to 0.12 s.
constexpr float kRageSpeedUp = 0.9f;
}  // namespace

// ---- the effect list

void InGameLayer::addEffect(Effect* effect)
{
    if (effect) effectArry->addObject(effect);
}

// Returns the first match in list order, or null. Several effects of one type can be in the list
// together, so a caller can't assume the result is the newest.
Effect* InGameLayer::getEffectByType(int effectType) const
{
    for (Ref* object : *effectArry) {
        auto* effect = static_cast<Effect*>(object);
        if (effect->effectType == effectType) return effect;
    }
    return nullptr;
}

// Works on two snapshots instead of the live list, because an update may add or drop effects and
// that would disturb a running loop over effectArry. The RefPtr copies keep each effect alive
// until the pass ends, even if the list lets go of it first.
void InGameLayer::updateEffect()
{
    std::vector<RefPtr<Effect>> removable, updating;
    for (Ref* object : *effectArry) {
        auto* effect = static_cast<Effect*>(object);
        // The removable test comes first, so an effect that is due for removal gets no further
        // update.
        if (effect->isRemoveable()) removable.emplace_back(effect);
        else if (effect->isUpdate || effect->linkedDebuff != 0) updating.emplace_back(effect);
    }
    PlayerDevil* devil = gameDevil();
    for (RefPtr<Effect>& effect : updating) {
        effect->update();
        // An effect tied to a debuff lasts as long as the devil carries that debuff. The link is
        // cleared before the fade starts; otherwise each following frame would find the debuff
        // gone again and start another fade.
        if (effect->linkedDebuff != 0 && !devil->isDebuffExist(static_cast<DebuffType>(effect->linkedDebuff))) {
            effect->linkedDebuff = 0;
            removeEffect(effect.get());
        }
    }
    // Removal comes after the updates. cleanEffect runs while the effect is still in the list, and
    // the snapshot's reference covers the moment after removeObject.
    for (RefPtr<Effect>& effect : removable) {
        effect->cleanEffect();
        effectArry->removeObject(effect.get());
    }
}

// True for an empty list, and also when each remaining effect is held or tied to a debuff. Such
// effects can stay for a long time, so they don't count as something still playing.
bool InGameLayer::isEffectArryNoEffect() const
{
    for (Ref* object : *effectArry) {
        auto* effect = static_cast<Effect*>(object);
        if (!effect->isHold && effect->linkedDebuff == 0) return false;
    }
    return true;
}

// Removes just the first effect of the type; further ones with the same type stay.
void InGameLayer::removeEffect(int effectType)
{
    if (Effect* effect = getEffectByType(effectType)) removeEffect(effect);
}

void InGameLayer::removeEffect(Effect* effect)
{
    if (!effect) return;
    // The fade callbacks capture this reference, so the effect survives until a fade ends even if
    // effectArry has dropped it by then.
    RefPtr<Effect> kept = effect;
    // Slot 1 holds the attribute flash and slot 2 the number. Either may be empty, for example
    // when the hit had no attribute.
    for (int slot : {1, 2}) {
        Node* node = effect->getEffectNode(slot);
        if (!node) continue;
        // The first fade to end stops the other in its last step: both end faded out.
        node->runAction(Sequence::create(FadeOut::create(kEffectFadeSeconds), CallFunc::create([this, kept] {
            for (int faded : {1, 2})
                if (Node* part = kept->getEffectNode(faded)) part->setOpacity(0);
            stopEffect(kept.get());
        })));
    }
}

// Clearing isHold makes the effect count again in isEffectArryNoEffect, unless it is still linked
// to a debuff.
void InGameLayer::stopEffect(Effect* effect)
{
    if (!effect) return;
    effect->stopAllActions();
    effect->isHold = false;
}

// ---- damage

void InGameLayer::addNukeDamageEffect(Player* target, int amount, const Vec2& point, int attribute, bool ignoreDefence,
                                      ParamObject* param)
{
    if (!target) return;
    // The attribute factor applies before defence is taken off. With amount 100, factor 1.5 and
    // defence 30 the raw value is 100 * 1.5 - 30 = 120; with ignoreDefence it is 150.
    const float factor = Player::getAntiAttributeType(static_cast<AttributeType>(attribute), target->getAttributeType());
    const float raw = static_cast<float>(amount) * factor - (ignoreDefence ? 0.0f : static_cast<float>(target->getDEF()));
    // A nuke takes at least 1 hit point: amount 20 at factor 1 against defence 50 gives -30, which
    // becomes 1. Larger values lose their fraction, so 12.7 becomes 12.
    const int damage = raw < 1 ? 1 : static_cast<int>(raw);
    addDamageEffect(target, damage, point, attribute, AttackEffectType_None, param);
}

void InGameLayer::addDamageEffect(Player* target, int amount, const Vec2& point, int attribute, int attackEffectType,
                                  ParamObject* param)
{
    if (!target) return;
    Effect* effect = Effect::effect();
    effect->effectType = damageTypeOf(attribute);
    // One flash per attribute at a time.
    Effect* sameKind = getEffectByType(effect->effectType);
    // The search must run before addEffect below, or it would find the new effect itself. While an
    // effect of the same attribute is listed, a further hit still gets its number and reactions
    // but no second flash.
    const bool flashAllowed = !(sameKind && sameKind->effectType != EffectType_Damage);
    // Flag 0 drops both the number and the hit-point change, since the label's action is what
    // carries the change. The flash, avatar reaction and sound still follow.
    const bool noHPChange = param && param->_flags[0];
    if (!noHPChange) {
        LabelBMFont* label = LabelBMFont::create("-" + std::to_string(amount), kNumberFont);
        if (label) {
            label->setScale(0.05f);
            label->setOpacity(0);
            label->setPosition(point);
            // Flag 1 only hides the label. It must still be created and added to the layer,
            // because its action sequence calls giveDmg.
            if (param && param->_flags[1]) label->setVisible(false);
            colourDamageLabel(label, attribute);
            addChild(label);
            effect->setEffectNode(2, label);
            // The hero's number slides 20 to the left and the devil's 20 to the right.
            const float drift = target->isPlayer() ? -1.0f : target->isDevil() ? 1.0f : 0.0f;
            // The random bit gives a final scale of 0.5 or 0.6. The label swells from 0.05 to 0.5
            // above that, so to 1.0 or 1.1, and then settles.
            const float size = 0.5f + static_cast<float>(engine::arc4random() & 1) / 10.0f;
            // Keeps the combatant alive until the delayed callback has run.
            RefPtr<Player> hit = target;
            // Three sequences run side by side on the label: fade, move and scale. Fade and move
            // both take 0.9 s (0.1 + 0.5 + 0.3 and 0.1 + 0.8), so the number vanishes just as its
            // drift ends.
            label->runAction(Sequence::create(DelayTime::create(0), FadeIn::create(0.1f), DelayTime::create(0.5f),
                                              FadeOut::create(0.3f)));
            // The zero delay puts the hit-point change on the next frame.
            label->runAction(Sequence::create(
                DelayTime::create(0), CallFunc::create([this, hit, amount] {
                    // giveDmg expects the combatant first and the amount second; healHP takes them
                    // the other way round.
                    giveDmg(packed::list({hit.get(), packed::integerText(amount)}));
                }),
                EaseIn::create(MoveTo::create(0.1f, point), 2), MoveBy::create(0.8f, Vec2(20 * drift, 0))));
            label->runAction(Sequence::create(DelayTime::create(0), EaseIn::create(ScaleTo::create(0.2f, size + 0.5f), 2),
                                              EaseOut::create(ScaleTo::create(0.2f, size), 2)));
        } else {
            // Without a label the change still comes a frame later.
            RefPtr<Player> hit = target;
            runAction(Sequence::create(DelayTime::create(0), CallFunc::create([this, hit, amount] {
                giveDmg(packed::list({hit.get(), packed::integerText(amount)}));
            })));
        }
    }
    // Flashes are drawn on the devil only. The range check also protects addAttributeFlash, which
    // uses the attribute to look up a name.
    if (flashAllowed && attribute > AttributeType_None && attribute < AttributeType_Count && target->isDevil())
        addAttributeFlash(effect, target, attribute);
    addEffect(effect);
    if (target->isPlayer()) {
        if (attackEffectType == AttackEffectType_Poison)
            addAnimtaionEffect(effectObject::create(animationEffect_Poison, playerAvatarSprite.get(), this));
        // Death is judged on the hit points before this damage.
        if (target->isPlayerDeadWithDmg(amount)) {
            // The hit points drop a frame later, so the choice between the death and hurt
            // animations has to use the predicted result. The test also runs when flag 0
            // suppresses the change, and then the amount still decides.
            if (playerAvatarSprite) playerAvatarSprite->runAnimations("HeroDead", 0);
            DeckManager::sharedManager()->loopIndex = 6;
        } else if (playerAvatarSprite) {
            playerAvatarSprite->runAnimations("HeroHurt", 0);
        }
        SoundManager::sharedManager()->playsfx(SE_MonsterAttack);
    } else if (target->isDevil()) {
        // The percentage turns part of the hit into the poison debuff's strength: a hit of 200 at
        // 15 percent passes 200 * 15 / 100 = 30. The fraction is cut, so 33 at 10 percent passes
        // 3.
        const float poisonPercent = param ? param->_values[0] : 0;
        if (poisonPercent > 0) {
            setStatNode(DebuffType_Poison, 999);
            addAnimtaionEffect(effectObject::create(animationEffect_Poison, devilAvatarSprite.get(), this));
            target->addDebuff(DebuffType_Poison, 999, static_cast<int>(static_cast<float>(amount) * poisonPercent / 100.0f));
        }
        if (attackEffectType == AttackEffectType_Poison)
            addAnimtaionEffect(effectObject::create(animationEffect_Poison, devilAvatarSprite.get(), this));
        addDevilShakeEffect();
        const SFX hit = hitSoundOfHero(gameHero()->getHeroType());
        if (hit != SFX_Count) SoundManager::sharedManager()->playsfx(hit);
    }
}

// Builds the frame names from the attribute's name and a two-digit index starting at 00. Ten
// frames at 0.1 s play for 1 s, then the sprite fades in 0.1 s. Any early return leaves slot 1
// empty, which removeEffect skips.
void InGameLayer::addAttributeFlash(Effect* effect, Player* target, int attribute)
{
    const char* name = AttributeTypeNames.at(attribute);
    Animation* animation = Animation::create();
    for (int frame = 0; frame < flashFrameCount(attribute); ++frame) {
        char frameName[64];
        std::snprintf(frameName, sizeof(frameName), "battle_effect_inGame%sAttack%02d.png", name, frame);
        animation->addSpriteFrameWithName(frameName);
    }
    if (animation->getFrames().empty()) return;
    animation->setDelayPerUnit(0.1f);
    char first[64];
    std::snprintf(first, sizeof(first), "battle_effect_inGame%sAttack00.png", name);
    Sprite* flash = Sprite::createWithSpriteFrameName(first);
    if (!flash) return;
    flash->setScale(2.0f);
    flash->setPosition(getAvatarAbsorbPos(target));
    addChild(flash);
    flash->runAction(Sequence::create(Animate::create(animation), FadeOut::create(0.1f)));
    effect->setEffectNode(1, flash);
}

// ---- the packed forms

void InGameLayer::addDamageEffect(Array* list) { addDamageEffectOfList(list, -1, "InGameLayer::addDamageEffect"); }

// Flag 0: avatar reaction and sound without number or hit-point change.
void InGameLayer::addDamageEffectWithoutGiveDmg(Array* list)
{
    addDamageEffectOfList(list, 0, "InGameLayer::addDamageEffectWithoutGiveDmg");
}

// Flag 1: the hit points still change, but the number is invisible.
void InGameLayer::addDamageEffectWithoutDmgLabel(Array* list)
{
    addDamageEffectOfList(list, 1, "InGameLayer::addDamageEffectWithoutDmgLabel");
}

// Unpacks item 0 as the target, 1 as the amount and 2 as the attribute. Items 3 and 4 are an
// optional position and item 5 an optional poison percentage. The flag is the index to set in the
// ParamObject, with -1 for none.
void InGameLayer::addDamageEffectOfList(Array* list, int flag, const char* form)
{
    if (!packed::hasItems(list, 3, form)) return;
    auto* target = packed::objectAt<Player>(list, 0);
    if (!target) {
        log("%s: item 0 is no combatant", form);
        return;
    }
    Vec2 point;
    // The position counts only when both coordinates are present; with three or four items the
    // number appears at the target's avatar.
    if (list->count() >= 5) {
        point = Vec2(static_cast<float>(packed::intAt(list, 3)), static_cast<float>(packed::intAt(list, 4)));
    } else if (Node* avatar = getAvatarSprite(target)) {
        point = avatar->getPosition();
    }
    ParamObject* param = ParamObject::create();
    if (flag >= 0) param->_flags[flag] = true;
    // Only the forms that show a hit read the poison percentage.
    if (flag != 0 && list->count() > 5) param->_values[0] = static_cast<float>(packed::intAt(list, 5));
    // The attack effect type is None here, so a packed hit shows the poison animation only through
    // the percentage.
    addDamageEffect(target, packed::intAt(list, 1), point, packed::intAt(list, 2), AttackEffectType_None, param);
}

// Takes the combatant, then the amount. This is where the damage built by addDamageEffect reaches
// the hit points.
void InGameLayer::giveDmg(Array* list)
{
    if (!packed::hasItems(list, 2, "InGameLayer::giveDmg")) return;
    if (auto* target = packed::objectAt<Player>(list, 0)) target->subtractHP(packed::intAt(list, 1));
}

// Draws one of eight offsets and avoids repeats: eight calls after a reset give eight different
// ones. If the draw is taken, the first free entry is used; with 3 drawn and 0, 1 and 3 taken,
// entry 2 is returned. Once all are taken, the drawn one is reused.
Vec2 InGameLayer::getDamagePos()
{
    const int drawn = static_cast<int>(engine::arc4random() & 7);
    if (!s_damageOffsetUsed[drawn]) {
        s_damageOffsetUsed[drawn] = true;
        return kDamageOffsets[drawn];
    }
    for (int index = 0; index < 8; ++index) {
        if (s_damageOffsetUsed[index]) continue;
        s_damageOffsetUsed[index] = true;
        return kDamageOffsets[index];
    }
    return kDamageOffsets[drawn];
}

void InGameLayer::resetDamagePos()
{
    for (bool& used : s_damageOffsetUsed) used = false;
}

// Restarts the shake on each hit instead of stacking it: the previous actions are stopped, then
// the avatar moves and its children turn red and back.
void InGameLayer::addDevilShakeEffect()
{
    DevilAvatarSprite* avatar = devilAvatarSprite.get();
    if (!avatar) return;
    avatar->stopAllActions();
    AnimLayer::runActionForAllChild(avatar, Sequence::create(TintTo::create(0.05f, 255, 100, 100), DelayTime::create(0.2f),
                                                             TintTo::create(0.05f, 255, 255, 255)));
    // The moves add up to zero (-8 + 16 - 16 + 16 - 8) over 0.4 s. The final Place is still
    // needed, because a hit during a shake stops it off centre and the next one starts from there.
    avatar->runAction(Sequence::create(MoveBy::create(0.05f, Vec2(-8, 0)), MoveBy::create(0.1f, Vec2(16, 0)),
                                       MoveBy::create(0.1f, Vec2(-16, 0)), MoveBy::create(0.1f, Vec2(16, 0)),
                                       MoveBy::create(0.05f, Vec2(-8, 0)), Place::create(devilAvatarOrgPos)));
    // When addDamageEffect calls this, getCurHP doesn't include the current hit yet, as its
    // subtraction waits for the next frame.
    PlayerDevil* devil = gameDevil();
    // The stop above ended the idle animation; it comes back unless the devil is frozen or dead.
    if (!devil->isFreeze() && devil->getCurHP() > 0)
        avatar->runAnimations(devil->getDevilAnimName(DevilAnimType_Idle).c_str(), 0.5f);
}

// ---- heal

void InGameLayer::addHealEffect(Player* player, int amount)
{
    if (!player) {
        log("InGameLayer::addHealEffect: no combatant to heal");
        return;
    }
    Effect* effect = Effect::effect();
    effect->effectType = EffectType_Heal;
    RefPtr<LabelBMFont> label = LabelBMFont::create("+" + std::to_string(amount), kNumberFont);
    RefPtr<Player> healed = player;
    if (label) {
        label->setScale(0.6f);
        label->setOpacity(0);
        label->setPosition(player == gameHero() ? Vec2(100, 450) : Vec2(220, 450));
        addChild(label.get());
        effect->setEffectNode(2, label.get());
        // The label shows for 1.4 s in all (0.3 + 0.1 + 0.5 + 0.5), the same time after which the
        // sparkle is removed below.
        label->runAction(Sequence::create(DelayTime::create(0.3f), FadeIn::create(0.1f), DelayTime::create(0.5f),
                                          FadeOut::create(0.5f)));
    }
    addEffect(effect);
    RefPtr<spriteRe> sparkle = spriteRe::create("battle_effect_inGameHealing_1.png");
    if (sparkle) {
        sparkle->setTag(9);
        sparkle->setPosition(getEffectPosition(false) + Vec2(0, 85));
    }
    auto rise = [this, label, healed, amount] {
        // The amount goes first and the combatant second, as healHP reads them.
        auto heal = CallFunc::create([this, healed, amount] { healHP(packed::list({packed::integerText(amount), healed.get()})); });
        if (!label) {
            // Without a label the layer runs the heal itself, and the skill ends at once instead
            // of after the one-second rise.
            runAction(Sequence::create(DelayTime::create(0), heal, CallFunc::create([this] { finishSkill(); })));
            return;
        }
        // The hit points rise before the label moves. finishSkill comes last, so isUsingSkill
        // keeps the pause popup blocked until the rise is over.
        label->runAction(Sequence::create(DelayTime::create(0), heal, MoveBy::create(1.0f, Vec2(0, 40)),
                                          CallFunc::create([this] { finishSkill(); })));
    };
    // The sequence runs on the layer, so the sparkle is started and later removed even if no label
    // exists. The callbacks hold their own references to sparkle and label.
    runAction(Sequence::create(DelayTime::create(0), CallFunc::create([this, sparkle] {
        if (sparkle) runFrameAnimation(sparkle.get());
    }), CallFunc::create(rise), DelayTime::create(1.4f), CallFunc::create([this, sparkle] {
        if (sparkle) removeFromParentFunc(sparkle.get());
    })));
    SoundManager::sharedManager()->playsfx(SE_Healing);
}

// Item 0 is the combatant and item 1 the amount, unlike the order in healHP. A missing combatant
// is logged by the overload called here.
void InGameLayer::addHealEffect(Array* list)
{
    if (!packed::hasItems(list, 2, "InGameLayer::addHealEffect")) return;
    addHealEffect(packed::objectAt<Player>(list, 0), packed::intAt(list, 1));
}

void InGameLayer::healHP(Array* list)
{
    if (!packed::hasItems(list, 2, "InGameLayer::healHP")) return;
    if (auto* target = packed::objectAt<Player>(list, 1)) target->addHP(packed::intAt(list, 0));
}

void InGameLayer::finishSkill() { isUsingSkill = false; }

// ---- rage

void InGameLayer::addRageEffect()
{
    float frameDelay = kRageFrameDelay;
    float pulse = kRagePulse;
    Node* devilNode = devilAvatarSprite ? devilAvatarSprite->getDevilNode() : nullptr;
    // An existing glow means the devil is already raging. The old glow and overlay go first, so
    // only one of each remains. The speed-up starts from the constants each time, so a third glow
    // is no faster than the second.
    if (devilNode && devilNode->getChildByTag(DevilAvatarSprite::kRageGlowTag)) {
        removeRageEffect();
        frameDelay *= kRageSpeedUp;
        pulse *= kRageSpeedUp;
    }
    if (RefPtr<spriteRe> glow = spriteRe::create("battle_effect_inGameRage_1.png"); glow && devilNode) {
        glow->setPosition(Vec2(-8, glow->getContentSize().height / 2 - 20));
        glow->setTag(DevilAvatarSprite::kRageGlowTag);
        glow->setDelayPerUnit(frameDelay);
        // The devil avatar's removeRageEffect gives this reference back.
        glow->retainLogged();
        devilNode->addChild(glow.get());
        // The frame animation starts from a delayed callback, after the glow has been added to the
        // devil's node.
        runAction(Sequence::create(DelayTime::create(0), CallFunc::create([this, glow] { runFrameAnimation(glow.get()); })));
    }
    Sprite* overlay = Sprite::createWithSpriteFrameName("battle_bloodyouter.png");
    if (!overlay) return;
    // Kept so that removeRageEffect can find the overlay, whichever layer it was added to.
    rageEffectSprite = overlay;
    overlay->setPosition(Vec2(160, 450));
    overlay->setScale(1.7f);
    overlay->setOpacity(0);
    if (topMenuLayer) topMenuLayer->addChild(overlay, 99);
    else addChild(overlay, 99);
    overlay->runAction(FadeIn::create(0.3f));
    // The delay lets the 0.3 s fade-in finish before the pulse takes over the opacity. It repeats
    // in each cycle, so one lasts 0.3 + 0.8 + 0.8 = 1.9 s.
    overlay->runAction(RepeatForever::create(
        Sequence::create(DelayTime::create(0.3f), FadeTo::create(pulse, 100), FadeTo::create(pulse, 255))));
}

// Also called when there may be no rage, as on a revive. The avatar drops its glow and the layer
// its overlay, each checked separately; the cleanup ends the endless pulse.
void InGameLayer::removeRageEffect()
{
    if (devilAvatarSprite) devilAvatarSprite->removeRageEffect();
    if (!rageEffectSprite) return;
    rageEffectSprite->removeFromParentAndCleanup(true);
    rageEffectSprite = nullptr;
}
