// What the battle settles between two player turns (debuffs counting down,
// poison ticking on the devil, poison cards hurting the hero) and around a
// beaten devil: the talents' kill buff and the warning before the last devil.
#include <algorithm>
#include <vector>

#include "Battle/Debuff.h"
#include "Battle/Effect.h"
#include "Deck/DeckManager.h"
#include "InGame/DevilAvatarSprite.h"
#include "Battle/EffectObject.h"
#include "Battle/PlayerDevil.h"
#include "Battle/PlayerMain.h"
#include "Battle/Skill.h"
#include "Battle/SpecialBuffType.h"
#include "Core/GameManager.h"
#include "Core/ParamObject.h"
#include "Core/SoundManager.h"
#include "InGame/DevilIconSprite.h"
#include "InGame/InGameLayer.h"
#include "InGame/PlayerAvatarSprite.h"
#include "actions/CallFuncO.h"
#include "actions/DelayTime.h"
#include "actions/FadeOut.h"
#include "actions/FadeTo.h"
#include "actions/Sequence.h"
#include "sprites/Sprite.h"

using namespace engine;

namespace {
// The share of the poison's value that stays after a tick when no talent guards against it. At 50
// a poison of 100 ticks for 50, then 25, then 12.
constexpr int kPoisonTickPercent = 50;
}  // namespace

// ---- debuff and poison upkeep

void InGameLayer::updateDebuff()
{
    GameManager* game = GameManager::sharedManager();
    game->getPlayer()->updateDebuff();
    game->getDevil()->updateDebuff();
}

// Both talents may carry a guard, and the second works on what the first left, not on the base.
// Two guards of 20 give 50 * 80 / 100 = 40, then 40 * 80 / 100 = 32. The cast drops a fraction
// after each step.
int InGameLayer::getPoisonTickPercent()
{
    PlayerMain* hero = GameManager::sharedManager()->getPlayer();
    int percent = kPoisonTickPercent;
    for (Skill* talent : {hero->getPlayerTalentSkill(), hero->getPartnerTalentSkill()}) {
        if (!talent || talent->getSkillGroup() != kTalentGroupSpecialBuff) continue;
        if (ParamObject* guard = talent->getSkillSpecialBuff(SpecialBuffType_PoisonGuard))
            percent = static_cast<int>(static_cast<float>(percent) * (100.0f - guard->_values[1]) / 100.0f);
    }
    return percent;
}

// The turns decide what happens to a debuff other than poison: above 0 its count is shown, at 0
// its node is disabled but the debuff stays in the array, and below 0 the node is hidden and the
// debuff removed.
void InGameLayer::updateDebuffUI()
{
    PlayerDevil* devil = GameManager::sharedManager()->getDevil();
    Array* debuffs = devil->getDebuffArray();
    if (!debuffs) return;
    // Expired debuffs are gathered here and removed after the loop, because taking them out of the
    // array while it is being walked would upset the iteration.
    std::vector<Debuff*> expired;
    for (Ref* object : *debuffs) {
        auto* debuff = dynamic_cast<Debuff*>(object);
        if (!debuff) continue;
        // Tested before the turns, so poison is not disabled or removed here even when its turns
        // have run out. The weakened value is written back and the next pass starts from it; a
        // value of 1 gives 1 * 50 / 100 = 0 and is lifted to 1 again.
        if (debuff->debuffType == DebuffType_Poison) {
            // The poison weakens each round but never below 1.
            debuff->value = std::max(1, debuff->value * getPoisonTickPercent() / 100);
            updateStatNode(debuff->debuffType, debuff->turns);
            addDamageEffect(devil, debuff->value, getAvatarRealPos(devil), AttributeType_None, AttackEffectType_Poison,
                            ParamObject::create());
        } else if (debuff->turns > 0) {
            updateStatNode(debuff->debuffType, debuff->turns);
        } else if (debuff->turns == 0) {
            setDisableStatNode(debuff->debuffType);
            // A frozen devil goes back to its idle animation as soon as the turns reach 0, one
            // stage before the debuff itself is dropped.
            if (debuff->debuffType == DebuffType_Freeze && devilAvatarSprite)
                devilAvatarSprite->runAnimations(devil->getDevilAnimName(DevilAnimType_Idle).c_str(), 0);
        } else {
            hideStatNode(debuff->debuffType);
            expired.push_back(debuff);
        }
    }
    for (Debuff* debuff : expired) debuffs->removeObject(debuff);
}

// The values of the poison cards are added up and dealt as one hit, so cards of 30 and 20 make one
// damage effect of 50. With no such cards, or a sum of 0 or less, nothing is shown.
void InGameLayer::updatePlayerPoisonCard()
{
    int sum = 0;
    if (Array* cards = DeckManager::sharedManager()->getCardArryWithSpecialCardType(SpecialCardType_Poison))
        for (Ref* object : *cards)
            if (auto* card = dynamic_cast<CardObject*>(object)) sum += card->specialCardValue;
    if (sum <= 0) return;
    PlayerMain* hero = GameManager::sharedManager()->getPlayer();
    addDamageEffect(hero, sum, getAvatarRealPos(hero), AttributeType_None, AttackEffectType_Poison, ParamObject::create());
}

// ---- the kill buff and the warning

void InGameLayer::setGetBuffWhenKillSkill()
{
    GameManager* game = GameManager::sharedManager();
    PlayerMain* hero = game->getPlayer();
    PlayerDevil* devil = game->getDevil();
    // Heal and attack are summed over both talents before they are applied, so two buffs lead to
    // one heal and one attack raise.
    float heal = 0, attack = 0;
    bool marked[6] = {};
    bool found = false;
    for (Skill* talent : {hero->getPlayerTalentSkill(), hero->getPartnerTalentSkill()}) {
        if (!talent || talent->getSkillGroup() != kTalentGroupSpecialBuff) continue;
        ParamObject* buff = talent->getSkillSpecialBuff(SpecialBuffType_KillBuff);
        if (!buff) continue;
        found = true;
        heal += buff->_values[1];
        attack += buff->_values[2];
        for (int tag = 0; tag < 6; ++tag) {
            DevilIconSprite* icon = getDevilIconSprite(tag);
            if (!icon || icon->devilId <= 0) continue;
            const bool sameElement = game->getAttributeTypeFromDevilID(icon->devilId) == devil->getAttributeType();
            // _values[4] is the bonus for icons of the beaten devil's element, _values[3] the
            // bonus for the others. A bonus of 0 or less leaves the icon unmarked.
            const float bonus = sameElement ? buff->_values[4] : buff->_values[3];
            if (bonus <= 0) continue;
            // The bonuses of two talents add up on the icon, 10 and 15 making 25, while the mark
            // gives it a single light effect at the end.
            icon->killBuffPercent += bonus;
            marked[tag] = true;
        }
    }
    if (found) addAnimtaionEffect(effectObject::create(animationEffect_FireflyCatch, playerAvatarSprite.get(), this));
    if (heal > 0) {
        // Worked out now, not in the callback: a second later the devil's maximum HP may already
        // be that of the next one. With 2000 HP and a heal of 5 the hero gets 100.
        const int amount = static_cast<int>(static_cast<float>(devil->getMaxHP()) * heal / 100.0f);
        runLater(1.0f, [this, amount] { addHealEffect(GameManager::sharedManager()->getPlayer(), amount); });
    }
    if (attack > 0) hero->addBuffBaseATKPercent(static_cast<int>(attack));
    for (int tag = 0; tag < 6; ++tag)
        if (marked[tag]) addAnimtaionEffect(effectObject::create(animationEffect_CircleLight, getDevilIconSprite(tag), this));
}

void InGameLayer::addWarningAlert(const std::string& frame)
{
    Sprite* warning = Sprite::createWithSpriteFrameName(frame);
    // An empty sprite stands in for a missing frame, so the steps below have a node to work on.
    if (!warning) warning = Sprite::create();
    warning->setPosition(Vec2(160, 420));
    warning->setOpacity(0);
    addChild(warning, 2);
    // The warning blinks once between full and 150 opacity and is gone after 0.3 + 0.3 + 0.2 + 0.2
    // + 0.3 + 0.3 = 1.6 seconds, well within the three-second walk that shows it. The last step
    // hands the sprite to destroyObject.
    warning->runAction(Sequence::create(FadeTo::create(0.3f, 255), DelayTime::create(0.3f), FadeTo::create(0.2f, 150),
                                        FadeTo::create(0.2f, 255), DelayTime::create(0.3f), FadeOut::create(0.3f),
                                        CallFuncO::create(this, static_cast<SEL_CallFuncO>(&AnimLayer::destroyObject), warning)));
    SoundManager::sharedManager()->setBMGVolume(0);
    SoundManager::sharedManager()->playsfx(SE_Warning);
}
