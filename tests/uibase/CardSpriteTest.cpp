/*
 * Checks how CardSprite arranges its child sprites for each kind of face, how its shine and idle
 * state behave, and how special marks arrive, show and leave. Each test builds a World first and
 * then a card, and moves time with world.clock.advance, so animation results are read at chosen
 * moments. The plain tests look straight at the child sprites' visibility, opacity and displayed
 * frame. The tests of flying effects use BattleStage, which also registers a battle layer with
 * GameLayerFlowController, and compare that layer's child count before and after to see that the
 * effect removed itself.
 */
#include <gtest/gtest.h>

#include "actions/DelayTime.h"
#include "Core/GameLayerFlowController.h"
#include "base/Log.h"
#include "Core/GameConstants.h"
#include "Deck/CardSprite.h"
#include "InGame/InGameLayer.h"
#include "sprites/SpriteFrameCache.h"
#include "UiTestWorld.h"

using namespace engine;
using uitest::World;

namespace {
// Gives false when the cache does not know the frame name, so a missing frame fails the check
// instead of being dereferenced. Use it under EXPECT_TRUE, as here: under EXPECT_FALSE a misspelt
// name would pass. Create the card before calling it, since the sheet's presence in the cache is
// tied to living cards, as DestroyedCardsFreeTheirSheet shows.
bool shows(Sprite* sprite, const std::string& frame)
{
    SpriteFrame* wanted = SpriteFrameCache::getInstance()->spriteFrameByName(frame);
    return wanted && sprite->isFrameDisplayed(wanted);
}
}  // namespace

TEST(CardSprite, NewSpriteShowsTheDefaultDevilFrameWithASmallClub)
{
    World world;
    RefPtr<CardSprite> card = CardSprite::create();
    ASSERT_TRUE(card);
    EXPECT_EQ(card->getContentSize(), Size(50, 60)) << "the size of the front frame";
    EXPECT_TRUE(card->devilSprite->isVisible() && card->frontSprite->isVisible() && card->bgSprite->isVisible());
    EXPECT_TRUE(card->smallSuitSprite->isVisible());
    EXPECT_TRUE(shows(card->smallSuitSprite.get(), "cardsmall_pokerCardSuit00.png"));
    // Negating the whole "or" chain demands that all three are false, so one visible part is
    // enough to fail.
    EXPECT_FALSE(card->numSprite->isVisible() || card->suitSprite->isVisible() || card->isShowingCardBack());
    EXPECT_EQ(card->shineSprite->getOpacity(), 0);
    // The count covers all direct children, hidden ones included, so adding or dropping a child in
    // CardSprite means changing this number.
    EXPECT_EQ(card->getChildrenCount(), 11u);
    EXPECT_NE(card->devilSprite->getTexture(), nullptr);
}

TEST(CardSprite, NormalFaceShowsNumberAndSuitFrames)
{
    World world;
    RefPtr<CardSprite> card = CardSprite::create();
    // The frame suffix follows the enum: Q gives number frame 11 and K, used further down, gives
    // 12, while Heart gives suit frame 02.
    card->setNormalCardSprite(CardNum_Q, CardSuit_Heart);
    EXPECT_TRUE(shows(card->numSprite.get(), "cardsmall_pokerCardNum11.png"));
    EXPECT_TRUE(shows(card->suitSprite.get(), "cardsmall_pokerCardSuit02.png"));
    EXPECT_TRUE(shows(card->bgSprite.get(), "cardsmall_pokerCardBg.png"));
    EXPECT_TRUE(card->numSprite->isVisible() && card->suitSprite->isVisible());
    EXPECT_FALSE(card->devilSprite->isVisible() || card->frontSprite->isVisible() || card->smallSuitSprite->isVisible());
}

TEST(CardSprite, JokerShowsOnlyTheJokerFront)
{
    World world;
    RefPtr<CardSprite> card = CardSprite::create();
    // A new card already hides its number and suit, so the normal face is set first to make them
    // visible. Only then do the checks below prove that setJokerSprite hides them.
    card->setNormalCardSprite(CardNum_A, CardSuit_Club);
    card->setJokerSprite();
    EXPECT_TRUE(card->frontSprite->isVisible());
    EXPECT_TRUE(shows(card->frontSprite.get(), "cardsmall_pokerCardJoker.png"));
    EXPECT_FALSE(card->numSprite->isVisible() || card->suitSprite->isVisible() || card->smallSuitSprite->isVisible());
}

// Pairs the suit passed to setDevilCardSprite with the background frame it must select, for
// example Heart with the frame ending in 02.
struct DevilBackgroundCase {
    int suit;
    const char* background;
};

class DevilFace : public ::testing::TestWithParam<DevilBackgroundCase> {};

TEST_P(DevilFace, BackgroundFollowsTheSuitsElement)
{
    World world;
    RefPtr<CardSprite> card = CardSprite::create();
    card->setDevilCardSprite(3, CardNum_K, GetParam().suit);
    EXPECT_TRUE(shows(card->bgSprite.get(), GetParam().background));
    EXPECT_TRUE(shows(card->numSprite.get(), "cardsmall_pokerCardNum12.png"));
    EXPECT_TRUE(card->devilSprite->isVisible() && card->numSprite->isVisible() && card->smallSuitSprite->isVisible());
    EXPECT_FALSE(card->suitSprite->isVisible() || card->isShowingCardBack());
}

INSTANTIATE_TEST_SUITE_P(Suits, DevilFace,
                         ::testing::Values(DevilBackgroundCase{CardSuit_Club, "cardsmall_devilCardBg00.png"},
                                           DevilBackgroundCase{CardSuit_Diamond, "cardsmall_devilCardBg01.png"},
                                           DevilBackgroundCase{CardSuit_Heart, "cardsmall_devilCardBg02.png"},
                                           DevilBackgroundCase{CardSuit_Spade, "cardsmall_devilCardBg03.png"}));

TEST(CardSprite, DevilWithNegativeIdShowsOnlyFrameAndBackground)
{
    World world;
    RefPtr<CardSprite> card = CardSprite::create();
    // A negative id wins over the other two arguments: number K and suit Club are passed, yet
    // neither is shown.
    card->setDevilCardSprite(-1, CardNum_K, CardSuit_Club);
    EXPECT_TRUE(card->frontSprite->isVisible() && card->bgSprite->isVisible());
    EXPECT_FALSE(card->devilSprite->isVisible() || card->numSprite->isVisible() || card->smallSuitSprite->isVisible());
}

TEST(CardSprite, ShineNamesPulseTheShineAndIdleTakesEffectAtOnce)
{
    World world;
    RefPtr<CardSprite> card = CardSprite::create();
    world.scene->addChild(card.get());
    card->runAnimations("Shining");
    world.clock.advance(1.2f);
    EXPECT_EQ(card->shineSprite->getOpacity(), 255);
    // The pulse runs on the shine child, not on the card, so a shining card still counts as idle.
    // The next test shows the opposite case, an action on the card itself.
    EXPECT_TRUE(card->isConsiderAsIdle());
    // No clock step follows this call although 0.5 is passed with it, so the shine has to be
    // cleared and its actions stopped inside the call.
    card->runAnimations("Idle", 0.5f);
    EXPECT_EQ(card->shineSprite->getOpacity(), 0);
    EXPECT_EQ(card->shineSprite->getNumberOfRunningActions(), 0u);
}

TEST(CardSprite, ActionsOnTheSpriteItselfMakeItBusy)
{
    World world;
    RefPtr<CardSprite> card = CardSprite::create();
    world.scene->addChild(card.get());
    card->runAction(DelayTime::create(1.0f));
    EXPECT_FALSE(card->isConsiderAsIdle());
    // The step goes a little past the one-second delay so that the action has surely ended.
    world.clock.advance(1.1f);
    EXPECT_TRUE(card->isConsiderAsIdle());
}

TEST(CardSprite, PositionIsOnePointLowerAndLogsUnlessAtTheBoardRow)
{
    World world;
    RefPtr<CardSprite> card = CardSprite::create();
    LogCapture logs;
    card->setPosition(Vec2(10, 28.5f));
    EXPECT_EQ(logs.count("reset position"), 0);
    // A y of 100 is stored as 99 and logged once. The total of 1 also confirms that the earlier
    // call with 28.5 added no entry.
    card->setPosition(Vec2(10, 100));
    EXPECT_EQ(card->getPosition(), Vec2(10, 99));
    EXPECT_EQ(logs.count("reset position"), 1);
}

TEST(CardSprite, SpecialMarksComeAndGo)
{
    World world;
    RefPtr<CardSprite> card = CardSprite::create();
    world.scene->addChild(card.get());
    card->setNormalCardSprite(CardNum_5, CardSuit_Spade);
    // No battle layer is set up in this test, so the icon is visible without any clock step,
    // unlike in SpecialArrival. Its tag is 2, the same number that stands for poison there.
    card->setPoisonCard();
    EXPECT_TRUE(card->effectIconSprite->isVisible());
    EXPECT_EQ(card->effectIconSprite->getTag(), 2);
    card->resetSpecialCard();
    EXPECT_FALSE(card->effectIconSprite->isVisible());

    card->setBlankCard();
    // Blanking works through the number's opacity and needs time in both directions: it has
    // reached 0 after three seconds, and is back at 255 within 0.3 seconds of the reset.
    world.clock.advance(3.0f);
    EXPECT_EQ(card->numSprite->getOpacity(), 0);
    card->resetBlankCard();
    world.clock.advance(0.3f);
    EXPECT_EQ(card->numSprite->getOpacity(), 255);
    EXPECT_TRUE(card->isNumberShown());
}

TEST(CardSprite, DestroyedCardsFreeTheirSheet)
{
    World world;
    {
        RefPtr<CardSprite> a = CardSprite::create(), b = CardSprite::create();
        // Creation can leave references in the autorelease pool. Clearing it leaves the two
        // RefPtrs as owners, so resetting one really destroys that card while the other still
        // keeps the sheet loaded.
        AutoreleasePool::getInstance()->clear();
        a = nullptr;
        EXPECT_TRUE(SpriteFrameCache::getInstance()->isSheetLoaded("card_small.plist"));
    }
    AutoreleasePool::getInstance()->clear();
    EXPECT_FALSE(SpriteFrameCache::getInstance()->isSheetLoaded("card_small.plist"));
}

namespace {
// A card inside a registered battle layer, which the special effects need in order to fly. World
// is declared first, so it exists before the constructor body uses its scene and is destroyed
// after the other members. The two raw pointers stay valid only while the scene and the layer hold
// their nodes.
struct BattleStage {
    BattleStage()
    {
        battle = InGameLayer::create();
        world.scene->addChild(battle);
        GameLayerFlowController::sharedManager()->_inGameLayer = battle;
        card = CardSprite::create();
        card->setPosition(Vec2(160, 28.5f));
        battle->addChild(card);
    }
    World world;
    InGameLayer* battle = nullptr;  // the scene holds it
    CardSprite* card = nullptr;     // the battle layer holds it
};
}  // namespace

// The parameter is the special effect's number: 1 blank, 2 poison, 3 bomb, 4 trap. It must equal
// what getSpecialEffect returns at the end.
class SpecialArrival : public ::testing::TestWithParam<int> {};

TEST_P(SpecialArrival, EffectFliesInThenMarksTheCardAndCleansUp)
{
    BattleStage stage;
    // Taken after the card was added, so the card is part of the baseline and any surplus comes
    // from the flying effect.
    const unsigned int before = stage.battle->getChildrenCount();
    switch (GetParam()) {
    case 1: stage.card->setBlankCard(); break;
    case 2: stage.card->setPoisonCard(); break;
    case 3: stage.card->setBombCard(); break;
    default: stage.card->setTrapCard(); break;
    }
    // While the effect is in flight the card is busy, the layer holds extra children and the icon
    // stays hidden. Four seconds later all three have turned round, except that a blank card never
    // gets an icon.
    EXPECT_FALSE(stage.card->isConsiderAsIdle());
    EXPECT_GT(stage.battle->getChildrenCount(), before);
    EXPECT_FALSE(stage.card->effectIconSprite->isVisible());
    stage.world.clock.advance(4.0f);
    EXPECT_TRUE(stage.card->isConsiderAsIdle());
    EXPECT_EQ(stage.battle->getChildrenCount(), before);
    EXPECT_EQ(stage.card->effectIconSprite->isVisible(), GetParam() != 1);
    EXPECT_EQ(stage.card->getSpecialEffect(), GetParam());
}

INSTANTIATE_TEST_SUITE_P(Kinds, SpecialArrival, ::testing::Values(1, 2, 3, 4));

TEST(SpecialDeparture, UsedMarkFliesOffAndLeavesNothingBehind)
{
    BattleStage stage;
    const unsigned int before = stage.battle->getChildrenCount();
    stage.card->setTrapCard();
    // The mark has to land before it can be used, so the arrival is played to its end first.
    stage.world.clock.advance(4.0f);
    stage.card->setTag(4);
    stage.card->useAndRemoveSpecialCardEffect(stage.card);
    // The card's own icon goes at once, and what flies off belongs to the battle layer until it is
    // cleaned up.
    EXPECT_FALSE(stage.card->effectIconSprite->isVisible());
    stage.world.clock.advance(3.0f);
    EXPECT_EQ(stage.battle->getChildrenCount(), before);
    EXPECT_TRUE(stage.card->isConsiderAsIdle());
}

TEST(SpecialArrival, BattleLayerLeavingMidFlightIsSafe)
{
    BattleStage stage;
    // The extra reference keeps the card alive when its parent layer goes. After the removal use
    // this pointer and not the raw ones in stage, which no longer have the scene behind them.
    RefPtr<CardSprite> card = stage.card;
    stage.card->setPoisonCard();
    stage.world.clock.advance(1.5f);
    stage.battle->removeFromParentAndCleanup(true);
    EXPECT_EQ(GameLayerFlowController::sharedManager()->_inGameLayer, nullptr);
    // Together with the 1.5 seconds before the removal this passes the four seconds allowed for an
    // arrival, so a callback left over from the flight would fire here.
    stage.world.clock.advance(3.0f);
    card->setBombCard();  // no battle: marked at once
    EXPECT_TRUE(card->effectIconSprite->isVisible());
}
