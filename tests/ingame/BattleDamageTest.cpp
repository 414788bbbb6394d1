// The effects that change hit points: the damage effect (its type, label,
// flash, flags, poison, avatar reaction and the one-frame delay), the nuke
// rule, the label offsets, the devil's shake, the packed forms, the heal and
// the rage glow.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "BattleLayerWorld.h"
#include "Battle/Effect.h"
#include "Core/HeroCard.h"
#include "Core/ParamObject.h"
#include "Deck/DeckManager.h"
#include "InGame/DevilAvatarSprite.h"
#include "InGame/PackedList.h"
#include "InGame/PlayerAvatarSprite.h"
#include "InGame/spriteRe.h"
#include "base/Log.h"
#include "labels/LabelBMFont.h"
#include "sprites/Sprite.h"

namespace {

// The screen with the sample Royal Warrior's own avatar, whose static
// picture the damage moves.
class BattleDamageTest : public BattleLayerWorld {
protected:
    // The hero's own card is kept before the Royal Warrior's replaces it, and the avatar is loaded
    // only after the swap, so it is built while the hero already holds the new card. The two
    // asserts stop a test early if the avatar or its static picture is missing, since later lines
    // dereference both.
    void SetUp() override
    {
        BattleLayerWorld::SetUp();
        _ownCard = hero->getHeroCard();
        hero->setHeroCard(HeroCard::heroCard(HeroCardType_RoyalWarrior, nullptr));
        battle->loadPlayerAvatar();
        ASSERT_NE(battle->playerAvatarSprite, nullptr);
        ASSERT_NE(battle->playerAvatarSprite->staticPlayerItem, nullptr);
        advance(0.6f);
    }
    void TearDown() override
    {
        // The card goes back while the base world is still up, because the base TearDown may
        // release the hero this line writes to.
        hero->setHeroCard(_ownCard.get());
        BattleLayerWorld::TearDown();
    }

private:
    // A counted reference, so the hero's first card stays alive while the hero holds another one.
    // Some tests swap the card again, and this is the one that returns at the end.
    engine::RefPtr<HeroCard> _ownCard;
};

// Returns the effect added last, which sits at the end of the battle's list. The count is tested
// first because count() - 1 on an empty list would give no valid index, so an empty list returns
// null.
Effect* lastEffect(InGameLayer* battle)
{
    engine::Array* list = battle->getEffectArry();
    return list->count() > 0 ? static_cast<Effect*>(list->objectAtIndex(list->count() - 1)) : nullptr;
}

// Node 2 of a damage or heal effect is its number label, while node 1 is the flash. A null effect,
// an empty slot and a node of another class all come back as null, so callers can use null to mean
// that no label was made.
engine::LabelBMFont* labelOf(Effect* effect)
{
    return effect ? dynamic_cast<engine::LabelBMFont*>(effect->getEffectNode(2)) : nullptr;
}

// Builds an option object with a single flag raised. For the damage effect, flag 0 leaves the hit
// points and the label out, and flag 1 still builds the label but hides it.
ParamObject* flagged(int flag)
{
    ParamObject* param = ParamObject::create();
    param->_flags[flag] = true;
    return param;
}

TEST_F(BattleDamageTest, TheTypeFollowsTheAttributeAndOnlyAnAttributeHitOnTheDevilFlashes)
{
    struct Case {
        int attribute;
        int type;
        bool flashOnDevil;
    };
    // Attribute 5 lies outside the named ones and falls back to the plain damage type without a
    // flash, just as None does.
    const Case cases[] = {{AttributeType_None, EffectType_Damage, false},      {AttributeType_Thunder, EffectType_DamageThunder, true},
                          {AttributeType_Wood, EffectType_DamageWood, true},   {AttributeType_Fire, EffectType_DamageFire, true},
                          {AttributeType_Water, EffectType_DamageWater, true}, {5, EffectType_Damage, false}};
    for (const Case& c : cases) {
        battle->addDamageEffect(devil, 10, engine::Vec2(200, 300), c.attribute, AttackEffectType_None, nullptr);
        Effect* onDevil = lastEffect(battle);
        ASSERT_NE(onDevil, nullptr);
        EXPECT_EQ(onDevil->effectType, c.type) << c.attribute;
        EXPECT_EQ(onDevil->getEffectNode(1) != nullptr, c.flashOnDevil) << c.attribute;
        battle->addDamageEffect(hero, 10, engine::Vec2(80, 300), c.attribute, AttackEffectType_None, nullptr);
        EXPECT_EQ(lastEffect(battle)->getEffectNode(1), nullptr) << "a hit on the hero never flashes";
        advance(1.5f);  // every flash over before the next attribute
    }
}

TEST_F(BattleDamageTest, HitPointsDropOneFrameAfterTheCallAndTheListIdlesTheFrameAfterTheLabelStops)
{
    battle->addDamageEffect(devil, 120, engine::Vec2(200, 300), AttributeType_None, AttackEffectType_None, nullptr);
    // The counted reference keeps the label readable after the list drops the finished effect,
    // which the last check of this test needs.
    engine::RefPtr<engine::LabelBMFont> label = labelOf(lastEffect(battle));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getString(), "-120");
    EXPECT_EQ(devil->getCurHP(), kDevilMaxHP) << "the effect is built before the change";
    advanceFrames(1);
    EXPECT_EQ(devil->getCurHP(), kDevilMaxHP - 120);
    EXPECT_EQ(devilHPLabel(), "880/1000");
    // Frame by frame, ticking the list after the actions as the battle loop does.
    while (label->getNumberOfRunningActions() > 0) clock.advanceFrames(1);
    // The loop above moves only the clock, so the label's actions have ended but the list has not
    // been told. The effect is dropped, and its label taken off its parent, by the updateEffect
    // call that follows.
    EXPECT_FALSE(battle->isEffectArryNoEffect()) << "a finished effect counts until the next update";
    battle->updateEffect();
    EXPECT_TRUE(battle->isEffectArryNoEffect());
    EXPECT_EQ(label->getParent(), nullptr);
}

TEST_F(BattleDamageTest, FlagZeroChangesNoHPYetALethalHitStillKillsTheAvatarAndFlagOneHidesTheLabel)
{
    clearSounds();
    // The amount is 50 more than the hero has. Flag 0 leaves the hit points at the maximum, yet
    // the avatar dies, so its death cannot be read from the hit points that remain after the hit.
    battle->addDamageEffect(hero, kHeroMaxHP + 50, engine::Vec2(80, 300), AttributeType_None, AttackEffectType_None,
                            flagged(0));
    EXPECT_EQ(labelOf(lastEffect(battle)), nullptr);
    advance(0.2f);
    EXPECT_EQ(hero->getCurHP(), kHeroMaxHP);
    EXPECT_EQ(battle->playerAvatarSprite->avatarState, PlayerAvatarSprite::State_Dead);
    EXPECT_EQ(DeckManager::sharedManager()->loopIndex, 6) << "the combo check ends";
    EXPECT_EQ(effectsPlayed("SE_MonsterAttack.mp3"), 1);

    // The first hit took nothing, so the count here starts from the full maximum. The dead avatar
    // does not stop this hit from taking its 30 points.
    battle->addDamageEffect(hero, 30, engine::Vec2(80, 300), AttributeType_None, AttackEffectType_None, flagged(1));
    engine::LabelBMFont* hidden = labelOf(lastEffect(battle));
    ASSERT_NE(hidden, nullptr);
    EXPECT_FALSE(hidden->isVisible());
    advanceFrames(1);
    EXPECT_EQ(hero->getCurHP(), kHeroMaxHP - 30);
}

TEST_F(BattleDamageTest, ASurvivedHitKnocksTheHeroHomeAndTheHitSoundFollowsTheHerosClass)
{
    clearSounds();
    // The picture is moved off its home of (43, 94) first. Otherwise the position check below
    // would pass even if the hit never moved it back.
    battle->playerAvatarSprite->staticPlayerItem->setPosition(engine::Vec2(70, 120));
    battle->addDamageEffect(hero, 10, engine::Vec2(80, 300), AttributeType_None, AttackEffectType_None, nullptr);
    advance(0.3f);
    EXPECT_EQ(battle->playerAvatarSprite->staticPlayerItem->getPosition(), engine::Vec2(43, 94));
    EXPECT_NE(battle->playerAvatarSprite->avatarState, PlayerAvatarSprite::State_Dead);
    EXPECT_EQ(effectsPlayed("SE_MonsterAttack.mp3"), 1);

    struct Case {
        int heroType;
        const char* sound;  // "" for none
    };
    const Case cases[] = {{HeroCardType_RoyalWarrior, "SE_MeleeAttack.mp3"}, {HeroCardType_DemonHunter, "SE_ArrowAttack.mp3"},
                          {HeroCardType_LegendWizard, "SE_WizardAttack.mp3"},
                          {HeroCardType_ShiningAssassin, "SE_AssassinAttack.mp3"}, {HeroCardType_None, ""}};
    for (const Case& c : cases) {
        clearSounds();
        // Only the card changes here and the avatar is not reloaded, so the sound has to come from
        // the hero's card at the time of the call. No frame passes before the count, which means
        // the sound starts inside addDamageEffect itself.
        hero->setHeroCard(HeroCard::heroCard(c.heroType, nullptr));
        battle->addDamageEffect(devil, 10, engine::Vec2(200, 300), AttributeType_None, AttackEffectType_None, nullptr);
        // Counting all four class sounds together also catches a wrong class's sound played beside
        // the right one, which the check on the expected file alone would miss.
        int hits = 0;
        for (const char* file : {"SE_MeleeAttack.mp3", "SE_ArrowAttack.mp3", "SE_WizardAttack.mp3", "SE_AssassinAttack.mp3"})
            hits += effectsPlayed(file);
        EXPECT_EQ(hits, *c.sound ? 1 : 0) << c.heroType;
        if (*c.sound) { EXPECT_EQ(effectsPlayed(c.sound), 1) << c.heroType; }
    }
}

TEST_F(BattleDamageTest, OneFlashPerAttributeAtATime)
{
    battle->addDamageEffect(devil, 10, engine::Vec2(200, 300), AttributeType_Fire, AttackEffectType_None, nullptr);
    EXPECT_NE(lastEffect(battle)->getEffectNode(1), nullptr);
    // No time passes between these calls, so the first Fire flash is still running. The second hit
    // loses its flash but keeps its label, and Thunder flashes because a running flash blocks only
    // its own attribute.
    battle->addDamageEffect(devil, 10, engine::Vec2(200, 300), AttributeType_Fire, AttackEffectType_None, nullptr);
    EXPECT_EQ(lastEffect(battle)->getEffectNode(1), nullptr) << "a second Fire flash waits for the first";
    EXPECT_NE(labelOf(lastEffect(battle)), nullptr);
    battle->addDamageEffect(devil, 10, engine::Vec2(200, 300), AttributeType_Thunder, AttackEffectType_None, nullptr);
    EXPECT_NE(lastEffect(battle)->getEffectNode(1), nullptr);
}

TEST_F(BattleDamageTest, ThePoisonOptionPoisonsTheDevilForEverWithItsShareOfTheHit)
{
    struct Case {
        float percent;
        bool poisoned;
        int value;
    };
    // Value 0 of the options is the poison percentage: 30 percent of a hit of 50 gives a poison of
    // 15, and 0 percent adds no poison at all.
    for (const Case& c : {Case{30, true, 15}, Case{0, false, 0}}) {
        // Clears the debuff and its icon from the case before. Without this the second case would
        // find the first one's poison and fail.
        devil->removeAllDebuff();
        battle->hideAllStateNode();
        ParamObject* param = ParamObject::create();
        param->_values[0] = c.percent;
        battle->addDamageEffect(devil, 50, engine::Vec2(200, 300), AttributeType_None, AttackEffectType_None, param);
        Debuff* poison = devil->getDebuffByType(DebuffType_Poison);
        ASSERT_EQ(poison != nullptr, c.poisoned) << c.percent;
        engine::Sprite* icon = battle->getStatIconByType(DebuffType_Poison);
        EXPECT_EQ(icon != nullptr, c.poisoned);
        // The case without poison has nothing more to check, and the lines below would dereference
        // null.
        if (!poison || !icon) continue;
        EXPECT_EQ(poison->value, c.value);
        // 999 turns stand for poison without an end, and the icon's round label shows the infinity
        // sign instead of that number.
        EXPECT_EQ(poison->turns, 999);
        auto* rounds = dynamic_cast<engine::LabelBMFont*>(icon->getChildByTag(0));
        ASSERT_NE(rounds, nullptr);
        EXPECT_EQ(rounds->getString(), "∞");
    }
}

TEST_F(BattleDamageTest, NukeDamageAppliesTheFactorAndTheDefenceFlooredAtOne)
{
    struct Case {
        int amount;
        int attribute;  // against the Fire devil: Wood 0.5, Water 2
        int defence;
        bool ignoreDefence;
        const char* shown;
    };
    // The factor comes before the defence: Water gives 100 * 2 - 30 = 170, where the other order
    // would give 140. Wood gives 10 * 0.5 - 20 = -15, which is raised to 1, or 5 when the defence
    // is ignored. 7 * 0.5 = 3.5 is shown as 3, so the fraction is cut off.
    const Case cases[] = {{10, AttributeType_Wood, 20, false, "-1"},
                          {10, AttributeType_Wood, 20, true, "-5"},
                          {7, AttributeType_Wood, 0, false, "-3"},
                          {100, AttributeType_Water, 30, false, "-170"},
                          {100, AttributeType_Fire, 30, false, "-70"}};
    for (const Case& c : cases) {
        devil->setBaseDEF(c.defence);
        battle->addNukeDamageEffect(devil, c.amount, engine::Vec2(200, 300), c.attribute, c.ignoreDefence, nullptr);
        // The label carries the final amount as soon as the call returns, so no frame is needed.
        // The hit points are left out because they change only a frame later.
        engine::LabelBMFont* label = labelOf(lastEffect(battle));
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->getString(), c.shown) << c.amount << " " << c.attribute << " " << c.defence;
    }
}

TEST_F(BattleDamageTest, EightLabelOffsetsComeOutDistinctThenAUsedOne)
{
    // The record of used offsets is reset through a static method, so it is not tied to one layer
    // and earlier tests could have used some up. The reset at the end leaves the next test a fresh
    // start.
    InGameLayer::resetDamagePos();
    std::set<std::pair<float, float>> seen;
    for (int call = 0; call < 8; ++call) {
        const engine::Vec2 offset = battle->getDamagePos();
        seen.insert({offset.x, offset.y});
    }
    // The set drops duplicates, so a size of 8 proves that the eight offsets all differ. The ninth
    // call has none left and must return one of those already seen.
    EXPECT_EQ(seen.size(), 8u);
    const engine::Vec2 ninth = battle->getDamagePos();
    EXPECT_EQ(seen.count({ninth.x, ninth.y}), 1u);
    InGameLayer::resetDamagePos();
}

TEST_F(BattleDamageTest, TheDevilShakesTintedAndComesBackToItsPlace)
{
    DevilAvatarSprite* avatar = battle->devilAvatarSprite.get();
    const engine::Vec2 home(250, 320);
    battle->devilAvatarOrgPos = home;
    // The shake moves relative to this spot, 30 to the right of home, but its last step puts the
    // avatar at home itself. Starting elsewhere tells the two apart.
    avatar->setPosition(home + engine::Vec2(30, 0));  // wherever it stood, the shake ends at home
    engine::Node* part = avatar->getDevilItem();
    ASSERT_NE(part, nullptr);
    battle->addDevilShakeEffect();
    // The offset t seconds in: left 8, right 16, left 16, right 16, left 8, then home.
    auto offsetAt = [](float t) {
        // Each pair is a time in seconds and the offset reached by then, with straight lines
        // between. At t = 0.1 the second stretch applies: f = (0.1 - 0.05) / 0.1 = 0.5, so the
        // offset is -8 + 0.5 * 16 = 0.
        const float turns[][2] = {{0, 0}, {0.05f, -8}, {0.15f, 8}, {0.25f, -8}, {0.35f, 8}, {0.4f, 0}};
        for (int k = 1; k < 6; ++k) {
            // Skips stretches that have already ended. The small margin keeps a time that lands on
            // a turn in the earlier stretch despite rounding.
            if (t > turns[k][0] + 1e-4f) continue;
            const float f = (t - turns[k - 1][0]) / (turns[k][0] - turns[k - 1][0]);
            return turns[k - 1][1] + f * (turns[k][1] - turns[k - 1][1]);
        }
        return 0.0f;
    };
    // An action moves from the frame after it starts.
    for (unsigned int frame = 1; frame <= 12; ++frame) {
        advanceFrames(1);
        const float t = static_cast<float>(frame - 1) * engine::TestClock::FRAME_SECONDS;
        EXPECT_NEAR(avatar->getPosition().x, home.x + 30 + offsetAt(t), 0.05f) << frame;
        // Red from 0.05 s to 0.25 s.
        if (t > 0.06f && t < 0.24f) { EXPECT_EQ(part->getColor(), engine::Color3B(255, 100, 100)) << frame; }
    }
    // Enough time for the rest of the shake, which lasts 0.4 s in total. The 30 points of extra
    // distance are gone and the tint is back to white.
    advance(0.3f);
    EXPECT_EQ(avatar->getPosition(), home);
    EXPECT_EQ(part->getColor(), engine::Color3B(255, 255, 255));
}

TEST_F(BattleDamageTest, PackedFormsReadTheirItemsAndAShortListIsRefused)
{
    engine::Node* avatar = battle->getAvatarSprite(devil);
    struct Case {
        const char* what;
        std::vector<const char*> items;  // after the target
        bool hiddenLabelForm;  // else the plain form
        engine::Vec2 point;
        bool visible;
        bool changesHP;
        bool poisoned;
    };
    auto text = [](const char* value) { return engine::String::create(value); };
    // After the target, the items are the amount, the attribute, then optionally x and y, then the
    // poison percentage. A missing point means the avatar's position. The text "12.900000" gives
    // 12 and not 13, so the fraction is dropped rather than rounded.
    const Case cases[] = {
        {"three items: at the avatar", {"40", "0"}, false, avatar->getPosition(), true, true, false},
        {"a point read as whole numbers", {"40", "0", "12.900000", "300.500000"},
         false, engine::Vec2(12, 300), true, true, false},
        {"a poison percentage", {"40", "0", "12", "300", "50"},
         false, engine::Vec2(12, 300), true, true, true},
        {"hidden label, poison read", {"40", "0", "12", "300", "50"},
         true, engine::Vec2(12, 300), false, true, true},
    };
    for (const Case& c : cases) {
        // Each case starts from full hit points and no poison, so that a drop or a debuff found
        // later belongs to this case.
        devil->restoreFullHP();
        devil->removeAllDebuff();
        engine::Array* list = engine::Array::create();
        list->addObject(devil);
        for (const char* item : c.items) list->addObject(engine::String::create(item));
        if (c.hiddenLabelForm) battle->addDamageEffectWithoutDmgLabel(list);
        else battle->addDamageEffect(list);
        engine::LabelBMFont* label = labelOf(lastEffect(battle));
        ASSERT_NE(label, nullptr) << c.what;
        EXPECT_EQ(label->getPosition(), c.point) << c.what;
        EXPECT_EQ(label->isVisible(), c.visible) << c.what;
        advanceFrames(1);
        EXPECT_EQ(devil->getCurHP() < kDevilMaxHP, c.changesHP) << c.what;
        EXPECT_EQ(devil->isDebuffExist(DebuffType_Poison), c.poisoned) << c.what;
    }
    // The form without a hit reads no poison and makes no label.
    devil->restoreFullHP();
    devil->removeAllDebuff();
    battle->addDamageEffectWithoutGiveDmg(packed::list({devil, text("40"), text("0"), text("1"), text("2"), text("50")}));
    EXPECT_EQ(labelOf(lastEffect(battle)), nullptr);
    // One frame more than the usual delay, so a late change of hit points would be seen.
    advanceFrames(2);
    EXPECT_EQ(devil->getCurHP(), kDevilMaxHP);
    EXPECT_FALSE(devil->isDebuffExist(DebuffType_Poison));

    // The capture must exist before the two calls, as it has to catch what they log. The target
    // counts as an item: damage needs target, amount and attribute, while heal needs target and
    // amount. The unchanged count shows that a refused list adds no effect.
    engine::LogCapture log;
    const unsigned int before = battle->getEffectArry()->count();
    battle->addDamageEffect(packed::list({devil, text("40")}));
    battle->addHealEffect(packed::list({hero}));
    EXPECT_EQ(battle->getEffectArry()->count(), before);
    EXPECT_TRUE(log.containsSubstring("InGameLayer::addDamageEffect: a list of 2 items is too short (3 needed)"));
    EXPECT_TRUE(log.containsSubstring("InGameLayer::addHealEffect: a list of 1 items is too short (2 needed)"));
}

TEST_F(BattleDamageTest, HealingTheDevilLabelsItOnTheRightAndSparklesOverTheHero)
{
    // Taking 200 first leaves room for the heal: 1000 - 200 + 75 = 875, still below the maximum.
    devil->subtractHP(200);
    battle->addHealEffect(packed::list({devil, packed::integerText(75)}));
    engine::LabelBMFont* label = labelOf(battle->getEffectByType(EffectType_Heal));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getPosition(), engine::Vec2(220, 450));
    advanceFrames(3);
    EXPECT_EQ(devil->getCurHP(), kDevilMaxHP - 200 + 75);
    // The sparkle is a child of the battle layer under tag 9, placed 85 above the hero's effect
    // position even though the devil is the one healed.
    engine::Node* sparkle = battle->getChildByTag(9);
    ASSERT_NE(sparkle, nullptr);
    EXPECT_EQ(sparkle->getPosition(), battle->getEffectPosition(false) + engine::Vec2(0, 85));
    advance(1.5f);
    EXPECT_EQ(battle->getChildByTag(9), nullptr) << "the sparkle is gone after its frames";
}

TEST_F(BattleDamageTest, ASecondRageGlowPlaysFasterAndAThirdNoFaster)
{
    engine::Node* devilNode = battle->devilAvatarSprite->getDevilNode();
    ASSERT_NE(devilNode, nullptr);
    // The second call runs at nine tenths of the first: 2/15 * 0.9 = 0.12 s per picture and 0.8 *
    // 0.9 = 0.72 s per pulse. The third repeats those values, so the speed-up happens once.
    const float delays[] = {2.0f / 15.0f, 0.12f, 0.12f};
    const float pulses[] = {0.8f, 0.72f, 0.72f};
    for (int call = 0; call < 3; ++call) {
        battle->addRageEffect();
        auto* glow = dynamic_cast<spriteRe*>(devilNode->getChildByTag(DevilAvatarSprite::kRageGlowTag));
        ASSERT_NE(glow, nullptr) << call;
        EXPECT_FLOAT_EQ(glow->getDelayPerUnit(), delays[call]) << call;
        // Each call must take the old glow away before adding its own, or copies would pile up
        // under the devil's node.
        EXPECT_EQ(devilNode->getChildren().size(), 1u) << "one glow at a time";
        // Fade in 0.3 s with a 0.3 s wait, then down to 100 over the pulse time.
        engine::Node* overlay = battle->rageEffectSprite.get();
        ASSERT_NE(overlay, nullptr);
        advance(0.3f + pulses[call]);
        // The tolerance of 6 allows for the fade being sampled at whole frames, which need not
        // fall exactly on its end.
        EXPECT_NEAR(overlay->getOpacity(), 100, 6) << call;
    }
    battle->removeRageEffect();
    EXPECT_EQ(devilNode->getChildByTag(DevilAvatarSprite::kRageGlowTag), nullptr);
    EXPECT_EQ(battle->rageEffectSprite, nullptr);
    battle->removeRageEffect();  // without a glow: nothing
}

}  // namespace
