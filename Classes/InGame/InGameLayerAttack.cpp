// Attacks turned into timed hits: the hero's combo hit and the devil-card
// icons' hits on the key frames of its attack, the devil's normal and skill
// attacks, the shake of the upper layer and the damage totals. Hit points
// change only through the damage effects scheduled here.
#include <algorithm>
#include <cmath>
#include <string>

#include "Battle/PlayerDevil.h"
#include "Battle/PlayerMain.h"
#include "Core/GameManager.h"
#include "Core/RollScore.h"
#include "InGame/DevilAvatarSprite.h"
#include "InGame/DevilIconSprite.h"
#include "InGame/InGameLayer.h"
#include "InGame/PackedList.h"
#include "InGame/PlayerAvatarSprite.h"
#include "actions/CallFunc.h"
#include "actions/DelayTime.h"
#include "actions/EaseIn.h"
#include "actions/FadeIn.h"
#include "actions/FadeOut.h"
#include "actions/MoveTo.h"
#include "actions/ScaleTo.h"
#include "actions/Sequence.h"
#include "base/Random.h"
#include "labels/LabelBMFont.h"
#include "scene/Layer.h"

using namespace engine;

namespace {
GameManager* game() { return GameManager::sharedManager(); }

// Turns a key frame index into seconds: frame 20 of an attack lands 20 × 0.03 = 0.6 s after its
// start.
constexpr float kSecondsPerFrame = 0.03f;
// The devil's attacks carry no attribute: the plain damage type.
constexpr const char* kPlainAttribute = "5";

// Seconds between the request for an attack and the moment its hits are worked out. The hero waits
// 0.2 s, both kinds of devil attack 0.5 s.
float leadTime(PlayerAttackAnimType type) { return type == PlayerAttackAnimType_Player ? 0.2f : 0.5f; }

// A suit outside the four gives back the colour passed in, so a caller that passes the current
// colour leaves its label as it was.
Color3B suitColour(CardSuit suit, const Color3B& otherwise)
{
    switch (suit) {
    case CardSuit_Club: return Color3B(50, 255, 0);
    case CardSuit_Diamond: return Color3B(255, 255, 0);
    case CardSuit_Heart: return Color3B(255, 0, 0);
    case CardSuit_Spade: return Color3B(43, 138, 207);
    default: return otherwise;
    }
}
}  // namespace

void InGameLayer::runAttackAnim(PlayerAttackAnimType type)
{
    runAttackAnimWithPlayer(type, game()->getActivePlayer(), game()->getOpponentPlayer());
}

void InGameLayer::runDevilNormalAttackAnim() { runAttackAnim(PlayerAttackAnimType_DevilNormal); }

void InGameLayer::runDevilSkillAttackAnim() { runAttackAnim(PlayerAttackAnimType_DevilSkill); }

// The attack is only set up after the lead time, so damage comes from the state of both sides at
// that later moment, not from the moment of this call. The setup methods fetch the hero and devil
// themselves; attacker and defender matter here for the drawing order alone.
void InGameLayer::runAttackAnimWithPlayer(PlayerAttackAnimType type, Player* attacker, Player* defender)
{
    // Must come before the setup methods ask getDamagePos for the places of their hits.
    resetDamagePos();
    runLater(leadTime(type), [this, type] {
        switch (type) {
        case PlayerAttackAnimType_Player: setPlayerAttackAnim(); break;
        case PlayerAttackAnimType_DevilNormal: setDevilNormalAttackAnim(); break;
        case PlayerAttackAnimType_DevilSkill: setDevilSkillAttackAnim(); break;
        }
    });
    // The later re-order puts the attacker's holder in front.
    for (Player* side : {defender, attacker}) {
        Node* avatar = getAvatarSprite(side);
        Node* holder = avatar ? avatar->getParent() : nullptr;
        // Only a holder that sits directly in the top layer is re-ordered; a side without an
        // avatar or with another parent is skipped.
        if (holder && topLayer && holder->getParent() == topLayer.get()) topLayer->reorderChild(holder, 0);
    }
}

// Fills all seven entries and returns how many hits the combo has. Entry 0 is the hero's own hit,
// without an attribute; entry tag + 1 belongs to the icon with that tag, so icon 2 is found in
// hits[3]. A missing icon leaves a 0, which keeps this mapping fixed for setPlayerAttackAnim.
int InGameLayer::computePlayerHits(int hits[7]) const
{
    PlayerMain* hero = game()->getPlayer();
    PlayerDevil* devil = game()->getDevil();
    const auto defence = devil->getAttributeType();
    int count = 0;
    hits[0] = 0;
    if (game()->_pokerHandCount > 0) {
        hits[0] = hero->getPlayerDmg(playerDmgValue, AttributeType_None, defence, devil->getDEF());
        ++count;
    }
    for (int tag = 0; tag < 6; ++tag) {
        DevilIconSprite* icon = getDevilIconSprite(tag);
        hits[tag + 1] = 0;
        if (!icon) continue;
        // The buffed damage is rounded before defence is applied: 12.5 goes into the formula as
        // 13.
        const int raw = static_cast<int>(std::lround(icon->getDevilIconDamageWithTalentBuff()));
        const auto attribute = GameManager::getAttributeTypeFromCardSuit(static_cast<CardSuit>(icon->cardSuit));
        hits[tag + 1] = hero->getPlayerDmg(raw, attribute, defence, devil->getDEF());
        // An exact 0 is no hit.
        if (hits[tag + 1] > 0) ++count;
    }
    return count;
}

// The hits are worked out first because their number picks the attack sequence, and the sequence
// in turn gives the key frames. With hits {120, 0, 80, 0, 0, 0, 0} the count is 2, the hero's hit
// takes key frame 0 of the sequence, icon 1 takes key frame 1, and the total shown is 200.
void InGameLayer::setPlayerAttackAnim()
{
    PlayerMain* hero = game()->getPlayer();
    PlayerDevil* devil = game()->getDevil();
    int hits[7];
    const int hitCount = computePlayerHits(hits);
    if (playerDmgLabel) playerDmgLabel->setVisible(false);
    int total = 0;
    for (int hit : hits) total += hit;

    // The second argument is 0 or 1 at random, so the same number of hits can ask for either of
    // two variants.
    const std::string sequence = hero->getAttackAnimName(hitCount, static_cast<int>(engine::arc4random() % 2));
    if (playerAvatarSprite) {
        playerAvatarSprite->avatarAnimMode = PlayerAvatarSprite::Mode_StaticPicture;
        playerAvatarSprite->runAnimations(sequence.c_str(), 0);
    }
    // Counts only the hits really scheduled, and serves as the key frame index. An empty entry
    // therefore uses up no key frame.
    int scheduled = 0;
    int lastFrame = 0;
    for (int k = 0; k < 7; ++k) {
        if (hits[k] <= 0) continue;
        // Entry 0 has no icon. That null later means no attribute, no special attack value and no
        // icon animation.
        DevilIconSprite* icon = k >= 1 ? getDevilIconSprite(k - 1) : nullptr;
        const int attribute =
            icon ? GameManager::getAttributeTypeFromCardSuit(static_cast<CardSuit>(icon->cardSuit)) : AttributeType_None;
        const Vec2 point = getAvatarRealPos(devil) + getDamagePos();
        // Items in order: target, damage, attribute, x, y. A sixth item follows only when the
        // icon's special attack value is above 0, so a reader must check the count before taking
        // it.
        RefPtr<Array> list = packed::list({devil, packed::integerText(hits[k]), packed::integerText(attribute),
                                           packed::coordinateText(point.x), packed::coordinateText(point.y)});
        ParamObject* special = icon ? icon->getSpecialAttackTypeParamObject() : nullptr;
        if (special && special->_values[0] > 0) list->addObject(packed::coordinateText(special->_values[0]));
        // A hero class without a frame table strikes at once.
        const int frame = std::max(0, hero->getAttackAnimFrame(sequence.c_str(), scheduled));
        const float at = static_cast<float>(frame) * kSecondsPerFrame;
        // The captured list holds a reference, which keeps the packed hit alive until the timer
        // fires.
        runLater(at, [this, list] { addDamageEffect(list.get()); });
        if (icon) {
            RefPtr<DevilIconSprite> striking = icon;
            // The icon grows for 0.2 s, has its damage label reset, waits for the time of its hit
            // and shrinks back. For frame 10 that is a reset at 0.2 s and a shrink from 0.5 s to
            // 0.7 s. The captured reference keeps the icon alive through it.
            icon->runAction(Sequence::create(ScaleTo::create(0.2f, 1.05f),
                                             CallFunc::create([this, striking] { resetDevilIconAnim(striking.get()); }),
                                             DelayTime::create(at), ScaleTo::create(0.2f, 1.0f)));
        }
        lastFrame = frame;
        ++scheduled;
    }
    // Time of the last scheduled hit, or 0 when none was scheduled. With a last frame of 30 the
    // layer shakes at 0.9 s and the total appears at 1.4 s, after the blows have landed.
    const float last = static_cast<float>(lastFrame) * kSecondsPerFrame;
    setTopLayerShake(last, 4, 0.025f);
    setDamageLabelAnim(devilDmgLabel.get(), total, last + 0.5f);
}

// The damage is fixed here and applied 0.3 s later together with the flash. The number on the
// hero's label is started separately with the same delay, so the three have to keep the same 0.3 s
// to stay in step. Without damage the layer still shakes, but the devil plays no attack.
void InGameLayer::setDevilNormalAttackAnim()
{
    PlayerDevil* devil = game()->getDevil();
    // A treasure devil never strikes, and nothing shakes.
    if (devil->isTreasureAlpaca()) return;
    PlayerMain* hero = game()->getPlayer();
    const int damage = devil->getDevilDmg(hero);
    if (damage > 0) {
        const Vec2 point = getAvatarRealPos(hero) + getDamagePos();
        RefPtr<Array> list = packed::list({hero, packed::integerText(damage), String::create(kPlainAttribute),
                                           packed::coordinateText(point.x), packed::coordinateText(point.y)});
        RefPtr<Array> flash = packed::list({hero, String::create("0")});
        runLater(0.3f, [this, list, flash] {
            addDevilAttackEffect(flash.get());
            addDamageEffectWithoutDmgLabel(list.get());
        });
        if (devilAvatarSprite) devilAvatarSprite->runAnimations(devil->getDevilAnimName(DevilAnimType_Attack).c_str(), 0);
        setDamageLabelAnim(playerDmgLabel.get(), damage, 0.3f);
    }
    setTopLayerShake(0.3f, 8, 0.025f);
}

// The special attack value is used as it is, without the getDevilDmg step of the normal attack.
// The flashes come at 0.3, 0.45 and 0.6 s, and just the last one goes through addDamageEffect, so
// the amount is dealt once and not three times.
void InGameLayer::setDevilSkillAttackAnim()
{
    PlayerDevil* devil = game()->getDevil();
    PlayerMain* hero = game()->getPlayer();
    const int amount = devil->getSpecialATK();
    if (amount > 0) {
        const Vec2 point = getAvatarRealPos(hero) + getDamagePos();
        // Both helpers capture locals by reference, so they may be called only inside this method
        // and never from a delayed callback.
        auto hit = [&] {
            return RefPtr<Array>(packed::list({hero, packed::integerText(amount), String::create(kPlainAttribute),
                                               packed::coordinateText(point.x), packed::coordinateText(point.y)}));
        };
        auto flash = [&](const char* index) { return RefPtr<Array>(packed::list({hero, String::create(index)})); };
        // Each step gets its own list. The callbacks copy these arrays of references, so the lists
        // outlive this method.
        RefPtr<Array> hits[3] = {hit(), hit(), hit()};
        RefPtr<Array> flashes[3] = {flash("0"), flash("1"), flash("2")};
        // Two shows without a number, then the real hit.
        runAction(Sequence::create(
            DelayTime::create(0.3f), CallFunc::create([this, flashes, hits] {
                addDevilAttackEffect(flashes[0].get());
                addDamageEffectWithoutGiveDmg(hits[0].get());
            }),
            DelayTime::create(0.15f), CallFunc::create([this, flashes, hits] {
                addDevilAttackEffect(flashes[1].get());
                addDamageEffectWithoutGiveDmg(hits[1].get());
            }),
            DelayTime::create(0.15f), CallFunc::create([this, flashes, hits] {
                addDevilAttackEffect(flashes[2].get());
                addDamageEffect(hits[2].get());
            })));
        if (devilAvatarSprite) devilAvatarSprite->runAnimations(devil->getDevilAnimName(DevilAnimType_Attack).c_str(), 0);
    }
    setTopLayerShake(0.3f, 4, 0.025f);
}

// After the delay the layer jumps between the corners of a square and ends at (0, 0), so it is
// expected to rest at the origin. The moves add up to eight steps: with a step of 0.025 the shake
// lasts 0.2 s.
void InGameLayer::setTopLayerShake(float delay, float amplitude, float step)
{
    if (!topLayer) return;
    const float a = amplitude;
    const Vec2 A(a, a), B(-a, a), C(-a, -a), D(a, -a);
    topLayer->runAction(Sequence::create(
        {DelayTime::create(delay), MoveTo::create(step / 2, A), MoveTo::create(step, B), MoveTo::create(step, D),
         MoveTo::create(step, C), MoveTo::create(step, A), MoveTo::create(step, D), MoveTo::create(step, B),
         MoveTo::create(step, C), MoveTo::create(step / 2, Vec2(0, 0))}));
}

// Starts three actions side by side after the same delay: fade in, number roll, and shrink to the
// resting size. The label then holds for 1 s and fades out, finishing 1.4 s after the delay.
void InGameLayer::setDamageLabelAnim(LabelBMFont* label, int value, float delay)
{
    if (!label) return;
    // Only the hero's damage label takes the colour of the devil's suit; another label keeps its
    // own.
    if (label == playerDmgLabel.get()) {
        const CardSuit suit = game()->getDevilCardSuit(game()->getDevil()->getDevilID());
        label->setColor(suitColour(suit, label->getColor()));
    }
    label->setVisible(true);
    label->setOpacity(0);
    // The current scale is taken as the resting one, so the label must not be in the middle of an
    // earlier run when this is called.
    const float resting = label->getScale();
    label->setScale(resting + 1);
    label->runAction(Sequence::create(DelayTime::create(delay), FadeIn::create(0.2f)));
    // The value goes in negated: 120 damage is handed over as -120.
    label->runAction(Sequence::create(DelayTime::create(delay), RollScore::create(0.3f, 0, -value, RollScoreType_Number, false)));
    label->runAction(Sequence::create(DelayTime::create(delay), EaseIn::create(ScaleTo::create(0.2f, resting), 2),
                                      DelayTime::create(1.0f), FadeOut::create(0.2f)));
}

void InGameLayer::resetDevilIconAnim(DevilIconSprite* icon)
{
    if (icon) icon->resetDevilIconDamageLabel();
}
