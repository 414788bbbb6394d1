// The battle layer's HUD and effect list on the screen read from its scene file.
#include <gtest/gtest.h>

#include <string>

#include "BattleLayerWorld.h"
#include "Battle/DevilSkill.h"
#include "Battle/DevilSkillManager.h"
#include "Battle/Effect.h"
#include "Core/GameManager.h"
#include "InGame/DevilAvatarSprite.h"
#include "InGame/PlayerAvatarSprite.h"
#include "UIBase/AnimSprite.h"
#include "actions/DelayTime.h"
#include "actions/MoveBy.h"
#include "base/Log.h"
#include "base/String.h"
#include "effects/ProgressTimer.h"
#include "labels/LabelBMFont.h"
#include "labels/LabelTTF.h"
#include "scenefile/AnimationManager.h"
#include "sprites/Sprite.h"
#include "textures/Image.h"
#include "textures/Texture2D.h"

namespace {

using InGameLayerTest = BattleLayerWorld;

// An effect that counts the frames the list updates it.
class CountingEffect : public Effect {
public:
    // The new object is handed to the autorelease pool, so the caller does not own it. A test that
    // reads the counter after the list may have dropped the effect must hold it in a RefPtr.
    static CountingEffect* create()
    {
        auto* made = new CountingEffect();
        made->init();
        made->autorelease();
        return made;
    }
    // Does not call the base version, so being updated changes nothing but the counter.
    void update() override { ++updates; }
    int updates = 0;
};

// ---- HP bars

struct BarCase {
    const char* what;
    int hp;  // of 100
    // A pointer to a member lets the table name a bar without a layer at hand; it is applied later
    // as battle->*c.shown.
    engine::ProgressTimer* InGameLayer::*shown;
    float percent;
};

TEST_F(InGameLayerTest, TheHeroesBarTakesItsColourAndLengthFromTheHP)
{
    hero->setMaxHP(100);
    hero->restoreFullHP();
    // Lets the refill to 100 finish, so that the first row starts from a bar at rest.
    advance(1.1f);
    // Each threshold belongs to the lower colour: 51 is green but 50 yellow, 21 yellow but 20 red.
    // A full bar is expected at 99.9999, which EXPECT_FLOAT_EQ does tell apart from 100.
    const BarCase cases[] = {
        {"full", 100, &InGameLayer::playerHPBarGreen, 99.9999f},
        {"above half", 51, &InGameLayer::playerHPBarGreen, 51},
        {"half", 50, &InGameLayer::playerHPBarYellow, 50},
        {"above a fifth", 21, &InGameLayer::playerHPBarYellow, 21},
        {"a fifth", 20, &InGameLayer::playerHPBarRed, 20},
        {"none", 0, &InGameLayer::playerHPBarRed, 0},
    };
    for (const BarCase& c : cases) {
        // setHP takes a change, not a new value: going from 100 to 51 passes -49, and the first
        // row passes 0.
        hero->setHP(c.hp - hero->getCurHP());
        advance(0.3f);
        EXPECT_EQ(heroHPLabel(), std::to_string(c.hp) + "/100") << c.what;
        for (auto bar : {&InGameLayer::playerHPBarGreen, &InGameLayer::playerHPBarYellow, &InGameLayer::playerHPBarRed}) {
            EXPECT_FLOAT_EQ((battle->*bar)->getPercentage(), c.percent) << c.what << ": the three bars share one length";
            // A bar that still runs an action may be part way through an opacity change, so just
            // the bars at rest are required to be invisible.
            if (bar != c.shown && (battle->*bar)->getNumberOfRunningActions() == 0) {
                EXPECT_EQ((battle->*bar)->getOpacity(), 0) << c.what << ": only one colour shows";
            }
        }
        EXPECT_GT((battle->*c.shown)->getOpacity(), 0) << c.what;
        // Turning red starts the pulse; a change within the red stops it.
        EXPECT_EQ(battle->playerHPBarRed->getNumberOfRunningActions() > 0, c.hp == 20) << c.what;
    }
}

TEST_F(InGameLayerTest, ABeatenTreasureDevilStillShowsOneHPAndAnEmptyDevilAnEmptyBar)
{
    devil->devilEnemyType = DevilEnemyType_Treasure;
    // Far more than the devil's 1000, so the hit points stop at 0 instead of going negative. The
    // label and the bar still show 1, which is 0.1 percent of 1000.
    devil->subtractHP(5000);
    advance(0.3f);
    EXPECT_EQ(devil->getCurHP(), 0);
    EXPECT_EQ(devilHPLabel(), "1/1000");
    EXPECT_FLOAT_EQ(battle->devilHPBarRed->getPercentage(), 0.1f);

    // A combatant without HP at all shows an empty bar; nothing divides by its maximum.
    devil->setMaxHP(0);
    devil->setCurHP(0);
    // The devil is still of the treasure type, so the label reads 1 even over a maximum of 0,
    // while the bar must come out as 0 percent.
    battle->setHPBar(devil, 0);
    advance(0.3f);
    EXPECT_EQ(devilHPLabel(), "1/0");
    EXPECT_FLOAT_EQ(battle->devilHPBarRed->getPercentage(), 0);
}

TEST_F(InGameLayerTest, CombatantsOtherThanTheGamesAreIgnored)
{
    // A devil in every respect except that the game does not know it. Its loss of 20 must not
    // reach the HUD, which tells combatants apart by identity and not by class.
    engine::RefPtr<PlayerDevil> stranger = PlayerDevil::create();
    stranger->setMaxHP(50);
    stranger->subtractHP(20);
    battle->setHPBar(nullptr, 0.5f);
    battle->restoreFullHPBar(nullptr);
    battle->setHPBar(stranger.get(), 0.5f);
    EXPECT_EQ(battle->getAvatarSprite(stranger.get()), nullptr);
    // Both labels still show the starting values, so neither the null calls nor the stranger's
    // were taken for one of the two combatants.
    EXPECT_EQ(devilHPLabel(), "1000/1000");
    EXPECT_EQ(heroHPLabel(), "800/800");
}

TEST_F(InGameLayerTest, OutsideABattleHPStillChangesAndTheMissingBarIsLogged)
{
    // The layer goes first and the log capture starts after it, so the message can come only from
    // the change of hit points.
    leaveBattle();
    engine::LogCapture log;
    devil->subtractHP(10);
    // The combatant holds the hit points and the bar merely shows them, so the loss counts even
    // with nothing to draw it on.
    EXPECT_EQ(devil->getCurHP(), kDevilMaxHP - 10);
    EXPECT_TRUE(log.containsSubstring("no battle layer"));
}

TEST_F(InGameLayerTest, AvatarsBelongToTheGamesCombatants)
{
    // Without these two checks a missing avatar would compare equal to a null result and the test
    // would pass.
    ASSERT_NE(battle->playerAvatarSprite, nullptr);
    ASSERT_NE(battle->devilAvatarSprite, nullptr);
    EXPECT_EQ(battle->getAvatarSprite(hero), battle->playerAvatarSprite.get());
    EXPECT_EQ(battle->getAvatarSprite(devil), battle->devilAvatarSprite.get());
    EXPECT_EQ(battle->getAvatarSprite(nullptr), nullptr);
}

// A hero avatar with two 2 s timelines that scale it.
PlayerAvatarSprite* heroAvatarWithTimelines()
{
    // The cast gives the null a type, so that the call matches the form taking a SceneReader.
    PlayerAvatarSprite* avatar = PlayerAvatarSprite::playerAvatarSprite(static_cast<engine::SceneReader*>(nullptr));
    engine::AnimationManager* manager = engine::AnimationManager::create();
    manager->setRootNode(avatar);
    for (const char* name : {"HeroIdle", "HeroAttack"}) {
        engine::Timeline timeline;
        timeline.name = name;
        timeline.duration = 2;
        engine::TimelineTrack scale(avatar, engine::TimelineTrack::Property::Scale);
        // Two keyframes make the scale grow from 1 at the start to 1.2 at 2 s, so the timeline has
        // something to animate throughout.
        for (float time : {0.0f, 2.0f}) {
            engine::TimelineTrack::Keyframe key;
            key.time = time;
            key.value.x = key.value.y = 1 + time / 10;
            scale.addKeyframe(key);
        }
        // The track is copied into the timeline, so its keyframes have to be added before this.
        timeline.tracks.push_back(scale);
        manager->addTimeline(timeline);
    }
    avatar->setAnimationManager(manager);
    return avatar;
}

TEST_F(InGameLayerTest, TheTurnWaitsForAHeroDoingMoreThanIdling)
{
    PlayerAvatarSprite* avatar = heroAvatarWithTimelines();
    battle->addChild(avatar);
    // Makes this avatar the one that isAllAnimationEnd asks about; being a child of the layer is
    // not enough.
    battle->setPlayerAvatarSprite(avatar);
    // The timeline lasts 2 s and the test spends about 0.7 s on it, so idling is still going on at
    // the checks that expect the turn to be free.
    avatar->getAnimationManager()->runTimeline("HeroIdle");
    advance(0.1f);
    EXPECT_TRUE(battle->isAllAnimationEnd()) << "idling alone lets the turn go on";
    avatar->runAction(engine::MoveBy::create(0.5f, engine::Vec2(10, 0)));
    EXPECT_FALSE(battle->isAllAnimationEnd()) << "an idle hero that also moves holds the turn";
    // Outlasts the move of 0.5 s, leaving the hero with nothing but its idle timeline again.
    advance(0.6f);
    EXPECT_TRUE(battle->isAllAnimationEnd());
    avatar->getAnimationManager()->runTimeline("HeroAttack");
    // No frame has run since the attack began: the turn is held from the moment the timeline
    // starts.
    EXPECT_FALSE(battle->isAllAnimationEnd());
}

TEST_F(InGameLayerTest, HidingTheStatusIconsEmptiesAllFourSlots)
{
    // Debuffs take the free slots in order, so the fourth, NerfATK, lands in slot 3 and
    // AttackBlock is left without an icon instead of pushing another out.
    for (int type : {DebuffType_Poison, DebuffType_NerfDEF, DebuffType_Freeze, DebuffType_NerfATK, DebuffType_AttackBlock})
        battle->setStatNode(type, 3);
    EXPECT_EQ(battle->statIconType[3], DebuffType_NerfATK) << "a fifth debuff finds no slot";
    EXPECT_EQ(battle->getEmptyStatIcon(), nullptr);
    battle->hideAllStateNode();
    for (int slot = 0; slot < 4; ++slot) {
        // -1 marks a slot as free. Icon and type must be cleared together, or a hidden icon would
        // go on blocking its slot.
        EXPECT_EQ(battle->statIconType[slot], -1);
        EXPECT_EQ(battle->stateIconNode->getChildByTag(slot)->getOpacity(), 0);
    }
}

// ---- the effect list

TEST_F(InGameLayerTest, AFinishedEffectIsCleanedAndDroppedOnTheNextFrame)
{
    engine::RefPtr<engine::Sprite> spark = engine::Sprite::create();  // kept to look at after it goes
    battle->addChild(spark.get());
    // An effect counts as running while a node in its slots runs an action, so this delay alone
    // gives it a life of half a second.
    spark->runAction(engine::DelayTime::create(0.5f));
    Effect* effect = Effect::effect();
    effect->effectType = 2;
    effect->setEffectNode(1, spark.get());
    battle->addEffect(effect);
    // The effect is neither held nor linked to a debuff, so it keeps the turn from going on.
    EXPECT_FALSE(battle->isEffectArryNoEffect());
    EXPECT_FALSE(battle->isAllAnimationEnd());
    advance(0.4f);
    EXPECT_EQ(battle->getEffectByType(2), effect);  // still running
    // At 0.6 s the action has ended and the list has had frames left in which to notice it and
    // clean up.
    advance(0.2f);
    EXPECT_EQ(battle->getEffectByType(2), nullptr);
    EXPECT_EQ(spark->getParent(), nullptr);
    EXPECT_TRUE(battle->isAllAnimationEnd());
}

TEST_F(InGameLayerTest, HeldEffectsCountAsNoRunningEffect)
{
    Effect* web = Effect::effect();
    // The effect has no nodes and so nothing that runs; without the hold the list would drop it
    // straight away.
    web->isHold = true;
    battle->addEffect(web);
    advance(1.0f);
    EXPECT_EQ(battle->getEffectArry()->count(), 1u);
    EXPECT_TRUE(battle->isEffectArryNoEffect());
    EXPECT_TRUE(battle->isAllAnimationEnd());
}

TEST_F(InGameLayerTest, RemovingAnEffectFadesItsFirstTwoSlotsThenReleasesIt)
{
    // Kept to look at after they go.
    engine::RefPtr<engine::Sprite> slots[3] = {engine::Sprite::create(), engine::Sprite::create(),
                                               engine::Sprite::create()};
    // Held by reference because the hold flag is read while the list is letting go of it.
    engine::RefPtr<Effect> banner = Effect::effect();
    banner->effectType = 35;
    banner->isHold = true;
    // Effect slots are numbered from 1, hence the i + 1.
    for (int i = 0; i < 3; ++i) {
        battle->addChild(slots[i].get());
        banner->setEffectNode(i + 1, slots[i].get());
    }
    Effect* second = Effect::effect();
    second->effectType = 35;
    second->isHold = true;
    // Both effects have type 35, and the order in which they are added decides which one
    // removeEffect takes.
    battle->addEffect(banner.get());
    battle->addEffect(second);

    battle->removeEffect(12);  // none of that type: nothing
    advance(0.5f);
    EXPECT_TRUE(banner->isHold);

    battle->removeEffect(35);
    advance(0.2f);
    // The hold stays on during the fade, so the list can't drop the effect while its nodes are
    // still partly visible.
    EXPECT_TRUE(banner->isHold);
    EXPECT_LT(slots[0]->getOpacity(), 255);
    EXPECT_EQ(slots[2]->getOpacity(), 255);  // slot 3 does not fade
    advance(0.2f);
    // Removal ends by clearing the hold, not by taking the effect out; the list then drops it as
    // it does any finished effect, within the 0.1 s that follows.
    EXPECT_FALSE(banner->isHold);
    EXPECT_EQ(slots[0]->getOpacity(), 0);
    EXPECT_EQ(slots[1]->getOpacity(), 0);
    advance(0.1f);
    EXPECT_EQ(battle->getEffectByType(35), second);  // only the first of the type goes
    // The third slot never faded, yet its node leaves the scene with the others when the effect is
    // cleaned.
    EXPECT_EQ(slots[2]->getParent(), nullptr);
    EXPECT_TRUE(second->isHold);
}

TEST_F(InGameLayerTest, AnEffectLinkedToADebuffLivesAsLongAsTheDevilCarriesIt)
{
    ASSERT_TRUE(devil->addDebuff(DebuffType_Poison, 999, 20));
    engine::RefPtr<CountingEffect> poison = CountingEffect::create();
    poison->effectType = 9;
    // The link does three things without isHold or isUpdate being set: it keeps the effect in the
    // list, has it updated and leaves the turn free.
    poison->linkedDebuff = DebuffType_Poison;
    battle->addEffect(poison.get());
    advance(0.5f);
    // Half a second is 15 frames; one less is accepted.
    EXPECT_GE(poison->updates, 14);
    EXPECT_TRUE(battle->isEffectArryNoEffect());
    devil->removeAllDebuff();
    advance(0.1f);
    // Once the devil no longer carries the debuff the link is reset to 0. From then on this is an
    // ordinary effect with nothing running, and the list drops it.
    EXPECT_EQ(poison->linkedDebuff, 0);
    advance(0.5f);
    EXPECT_EQ(battle->getEffectByType(9), nullptr);
}

TEST_F(InGameLayerTest, AnUpdatingEffectIsUpdatedEveryFrameUntilItCanGo)
{
    engine::RefPtr<CountingEffect> ball = CountingEffect::create();  // kept to look at after it goes
    ball->isUpdate = true;
    ball->isHold = true;
    battle->addEffect(ball.get());
    advance(1.0f);
    // One update in each of the thirty frames of a second.
    EXPECT_EQ(ball->updates, 30);
    ball->isHold = false;
    advance(0.1f);
    EXPECT_EQ(battle->getEffectArry()->count(), 0u);
    // Unchanged since the hold was cleared: the list decides that an effect can go before updating
    // it, so a finished one gets no last update.
    EXPECT_EQ(ball->updates, 30);
}

TEST_F(InGameLayerTest, AHealShowsItsAmountRaisesHPAFrameLaterAndHoldsTheTurnUntilItIsDone)
{
    // Leaves 500 of 800, so a heal of 120 fits below the maximum and must end at exactly 620.
    hero->subtractHP(300);
    battle->addHealEffect(hero, 120);
    Effect* heal = battle->getEffectByType(EffectType_Heal);
    ASSERT_NE(heal, nullptr);
    auto* label = dynamic_cast<engine::LabelBMFont*>(heal->getEffectNode(2));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getString(), "+120");
    EXPECT_EQ(label->getPosition(), engine::Vec2(100, 450));
    EXPECT_EQ(hero->getCurHP(), 500) << "the hit points rise only as the label starts rising";
    // A few frames are enough for the gain to arrive, while the label is still rising and holding
    // the turn.
    advanceFrames(3);
    EXPECT_EQ(hero->getCurHP(), 620);
    EXPECT_EQ(heroHPLabel(), "620/800");
    EXPECT_FALSE(battle->isAllAnimationEnd());
    advance(1.5f);
    EXPECT_EQ(battle->getEffectByType(EffectType_Heal), nullptr);
    EXPECT_TRUE(battle->isAllAnimationEnd());

    engine::LogCapture log;
    // Without a combatant there is no avatar to place the label at, so the request is logged and
    // given up.
    battle->addHealEffect(nullptr, 10);
    EXPECT_TRUE(log.containsSubstring("no combatant to heal"));
}

// ---- the devil-skill presentation

DevilSkill* namedSkill(const char* type, const char* name)
{
    // Skill data arrives as text, the number included: "5" has to be parsed into castFrequency
    // before a cast can count it down.
    engine::Dictionary* data = engine::Dictionary::create();
    data->setObject(engine::String::create(type), "devilSkillType");
    data->setObject(engine::String::create(name), "devilSkillDisplayName");
    data->setObject(engine::String::create("5"), "castFrequency");
    return DevilSkillManager::getDevilSkill(data);
}

TEST_F(InGameLayerTest, TheCastShowsTheSkillsNameAndHoldsLongerForSpecialCard)
{
    struct Case {
        const char* type;
        const char* name;
        // Counted from runDevilSkill, 0.3 s more than the plate's own 2.5 s: 2.8 for an ordinary
        // skill and 2.8 + 2.3 = 5.1 for Special Card.
        float shownUntil;  // the plate: in 0.3 s, held 1.9 s (+2.3 s for Special Card), out 0.3 s
    };
    const Case cases[] = {{"Attack", "Fire Claw", 2.8f}, {"Special Card", "Cursed Hand", 5.1f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        // A new skill for each row, so that castFrequency starts at 5 and one cast leaves 4.
        DevilSkill* skill = namedSkill(c.type, c.name);
        battle->runDevilSkill(skill);
        EXPECT_EQ(skill->castFrequency, 4);
        EXPECT_EQ(battle->devilSkillNameLabel->getString(), c.name);
        ASSERT_NE(battle->getDarkLayer(), nullptr) << "the screen dims";
        advance(0.5f);
        EXPECT_EQ(battle->topLayer->getPosition(), engine::Vec2(-160, 0)) << "the upper layer slides aside";
        EXPECT_TRUE(battle->skillNameBg->isVisible());
        EXPECT_EQ(effectsPlayed("SE_DevilCastSkill.mp3"), 1);
        // With the 0.5 s already spent this stops 0.1 s before the plate should go; the next 0.3 s
        // passes that moment, so hiding too early or too late both fail.
        advance(c.shownUntil - 0.6f);
        EXPECT_TRUE(battle->skillNameBg->isVisible());
        advance(0.3f);
        EXPECT_FALSE(battle->skillNameBg->isVisible());
        advance(1.0f);
        EXPECT_EQ(battle->topLayer->getPosition(), engine::Vec2(0, 0)) << "and back";
        // Returns the layer to rest, since a leftover action of this cast would upset the next
        // row's timing, and a leftover sound its count of one.
        battle->removeDarkLayer();
        battle->stopAllActions();
        battle->topLayer->stopAllActions();
        clearSounds();
    }
}

TEST_F(InGameLayerTest, EachSkillNameKeepsItsLabelAndOneShowsOnThePlateAtATime)
{
    engine::Node* plate = battle->devilSkillNameLabel->getParent();
    ASSERT_NE(plate, nullptr);
    // Noted before the first cast, because casting makes devilSkillNameLabel point to another
    // label, which must take over the same place.
    const engine::Vec2 place = battle->devilSkillNameLabel->getPosition();
    battle->runDevilSkill(namedSkill("Attack", "Fire Claw"));
    engine::LabelTTF* claw = battle->devilSkillNameLabel.get();
    advance(0.5f);
    battle->runDevilSkill(namedSkill("Healing", "Dark Mend"));
    engine::LabelTTF* mend = battle->devilSkillNameLabel.get();
    ASSERT_NE(mend, claw);
    EXPECT_EQ(mend->getString(), "Dark Mend");
    EXPECT_EQ(mend->getParent(), plate);
    EXPECT_EQ(mend->getPosition(), place);
    // No frame has run since the second cast, so the swap is immediate; two names never overlap on
    // the plate, even when the first is cut short after 0.5 s.
    EXPECT_EQ(claw->getParent(), nullptr) << "the earlier name gives way at once";
    advance(0.5f);
    battle->runDevilSkill(namedSkill("Attack", "Fire Claw"));
    // The same object as in the first cast. A label off the plate is kept for its name, so casting
    // that skill again does not build the text anew.
    EXPECT_EQ(battle->devilSkillNameLabel.get(), claw);
    EXPECT_EQ(claw->getString(), "Fire Claw");
    EXPECT_EQ(claw->getParent(), plate);
    EXPECT_EQ(mend->getParent(), nullptr);
}

TEST_F(InGameLayerTest, NoDevilSkillToCastIsLoggedAndNothingShows)
{
    engine::LogCapture log;
    battle->runDevilSkill(nullptr);
    // A null list and an empty one must be turned away as well: neither may add an effect or hold
    // the turn.
    battle->setDevilSkillSpecialCard(nullptr, 0);
    battle->setDevilSkillSpecialCard(engine::Array::create(), 1);
    EXPECT_TRUE(log.containsSubstring("no devil skill to cast"));
    EXPECT_EQ(battle->getEffectArry()->count(), 0u);
    EXPECT_TRUE(battle->isAllAnimationEnd());
}

TEST_F(InGameLayerTest, ASpecialCardOfAnUnknownTypeChangesNoCard)
{
    // Gives the special card a target in the hand; with no card there, finding nothing changed
    // would prove nothing.
    CardObject* card = giveHandCard(CardNum_3, CardSuit_Club);
    ParamObject* bag = ParamObject::create();
    // The first value is the type of special card, and 9 is one that the layer does not know, as
    // the logged message confirms.
    bag->_values[0] = 9;
    bag->_values[1] = 1;
    engine::Array* bags = engine::Array::create();
    bags->addObject(bag);
    engine::LogCapture log;
    battle->setDevilSkillSpecialCard(bags, 0);
    // Waits before looking, so that a change applied with a delay would show too. The card must be
    // neither changed nor marked as about to change.
    advance(0.5f);
    EXPECT_FALSE(card->isContainSpecialEffect());
    EXPECT_FALSE(card->isSpecialPending);
    EXPECT_TRUE(log.containsSubstring("no special card of type 9"));
}

}  // namespace
