// The one-shot animations (they make no list records), the stars, the stop
// card's place, the card catch, the magic circle and the combo tips.
#include <gtest/gtest.h>

#include <string>

#include "BattleLayerWorld.h"
#include "Battle/EffectObject.h"
#include "Deck/DeckManager.h"
#include "InGame/DevilAvatarSprite.h"
#include "InGame/PlayerAvatarSprite.h"
#include "actions/MoveBy.h"
#include "effects/ParticleSystem.h"
#include "labels/LabelBMFont.h"
#include "sprites/Sprite.h"
#include "sprites/SpriteFrameCache.h"

namespace {

using BattleAnimationsTest = BattleLayerWorld;

// The battle layer's children showing that frame.
int spritesShowing(engine::Node* layer, const char* frame)
{
    // A name the cache cannot resolve gives null, and the null check in the loop then turns the
    // answer into 0 rather than a crash.
    engine::SpriteFrame* wanted = engine::SpriteFrameCache::getInstance()->spriteFrameByName(frame);
    int count = 0;
    // Looks at direct children and no deeper, so sprites inside a holder node, such as the
    // treasure box's four, are not counted here.
    for (engine::Node* child : layer->getChildren()) {
        auto* sprite = dynamic_cast<engine::Sprite*>(child);
        if (sprite && wanted && sprite->isFrameDisplayed(wanted)) ++count;
    }
    return count;
}

// Sends an effect through the battle layer's own entry point, so each test sees what starting that
// effect does to the layer and to effects already running.
void play(InGameLayer* battle, animationEffect id, engine::Node* target)
{
    battle->addAnimtaionEffect(effectObject::create(id, target, battle));
}

TEST_F(BattleAnimationsTest, AnyOneShotCutsARunningTreasureBoxShortAndNoneHoldsTheTurn)
{
    play(battle, animationEffect_TreasureBox, battle->devilAvatarSprite.get());
    // The reference keeps the holder alive after the layer drops it. Without it, asking for its
    // parent further down could touch a destroyed node.
    engine::RefPtr<engine::Node> holder = battle->getChildByTag(2000);
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(holder->getChildren().size(), 4u) << "box, money, light and cross light";
    EXPECT_EQ(effectsPlayed("SE_ExpGoldGain.mp3"), 1);
    // No record in the effect array and all animations reported as ended: the turn can go on
    // although the box is still playing.
    EXPECT_EQ(battle->getEffectArry()->count(), 0u);
    EXPECT_TRUE(battle->isAllAnimationEnd());
    advance(0.5f);
    // An id that draws nothing still clears the old holder and puts a fresh, empty one under the
    // same tag, which separates the cutting short from any drawing.
    play(battle, static_cast<animationEffect>(7), battle->devilAvatarSprite.get());  // plays nothing
    EXPECT_EQ(holder->getParent(), nullptr);
    ASSERT_NE(battle->getChildByTag(2000), nullptr);
    EXPECT_TRUE(battle->getChildByTag(2000)->getChildren().empty());
}

TEST_F(BattleAnimationsTest, PoisonBubblesRiseAndLeave)
{
    play(battle, animationEffect_Poison, battle->playerAvatarSprite.get());
    // The three pictures are added up, so the test fixes the number of bubbles and not which
    // picture each one shows.
    int bubbles = 0;
    for (const char* frame : {"battle_effect_inGamePoison_1.png", "battle_effect_inGamePoison_2.png",
                              "battle_effect_inGamePoison_3.png"})
        bubbles += spritesShowing(battle, frame);
    EXPECT_EQ(bubbles, 3);
    advance(1.1f);
    EXPECT_EQ(spritesShowing(battle, "battle_effect_inGamePoison_1.png"), 0);
}

TEST_F(BattleAnimationsTest, TheFireflyCatchEndsInACircleLightOnItsTargetASecondLater)
{
    play(battle, animationEffect_FireflyCatch, battle->playerAvatarSprite.get());
    EXPECT_EQ(spritesShowing(battle, "battle_effect_catch_hotaru.png"), 1);
    const int lights = spritesShowing(battle, "battle_effect_circlelight.png");
    EXPECT_EQ(lights, 1);
    // The light is picked out by its frame, as it is a plain child of the battle layer among many
    // others.
    for (engine::Node* child : battle->getChildren()) {
        auto* sprite = dynamic_cast<engine::Sprite*>(child);
        if (!sprite || !sprite->isFrameDisplayed(
                           engine::SpriteFrameCache::getInstance()->spriteFrameByName("battle_effect_circlelight.png")))
            continue;
        engine::Node* avatar = battle->playerAvatarSprite.get();
        // The light hangs on the battle layer while the avatar hangs on a holder, so the holder's
        // position has to be added to reach the same spot.
        EXPECT_EQ(sprite->getPosition(), avatar->getPosition() + avatar->getParent()->getPosition());
        // The light exists from the start but is transparent, which is why it could be counted
        // before the firefly had arrived.
        EXPECT_EQ(sprite->getOpacity(), 0);
        advance(1.3f);
        EXPECT_GT(sprite->getOpacity(), 200) << "it lights up after its second";
    }
    // At 2.3 s after the start the light has removed itself, not merely faded out.
    advance(1.0f);
    EXPECT_EQ(spritesShowing(battle, "battle_effect_circlelight.png"), 0);
}

TEST_F(BattleAnimationsTest, StarsPlayTheUnlockSoundAndOnlyTheFireflyIdsBurst)
{
    struct Case {
        animationEffect id;
        bool bursts;
    };
    for (const Case& c : {Case{animationEffect_Firefly, true}, Case{animationEffect_FireflyInverse, true},
                          Case{animationEffect_CircleLight, false}}) {
        // Emptied for each case, so the single unlock sound counted below belongs to this id
        // alone.
        clearSounds();
        battle->addStarEffect(effectObject::create(c.id, battle->playerAvatarSprite.get(), battle));
        EXPECT_EQ(effectsPlayed("SE_UnlockLevel.mp3"), 1) << c.id;
        // The burst carries the effect's id as its tag. The three ids look up different tags, so a
        // burst left from an earlier case is not taken for this one. With no such child the cast
        // gives null, which is the expected answer for the circle light.
        auto* stars = dynamic_cast<engine::ParticleSystem*>(battle->getChildByTag(c.id));
        EXPECT_EQ(stars != nullptr, c.bursts) << c.id;
        if (!stars) continue;
        // Here the avatar's own position is used as it is, without its holder's, unlike the circle
        // light of the firefly catch.
        EXPECT_EQ(stars->getPosition(), battle->playerAvatarSprite->getPosition());
        EXPECT_FLOAT_EQ(stars->getScale(), 1.5f);
        EXPECT_EQ(stars->getZOrder(), 5);
    }
}

TEST_F(BattleAnimationsTest, TheStopCardFlashesHalfwayBetweenTheAvatarsInWholeNumbers)
{
    // Fractions are dropped before halving: 60 + (251 - 60) / 2 = 60 + 95 = 155, where plain
    // floats would give 156.3. The height follows the devil alone: 320 + 50 = 370.
    battle->playerAvatarSprite->setPosition(engine::Vec2(60.7f, 300));
    battle->devilAvatarSprite->setPosition(engine::Vec2(251.9f, 320.4f));
    EXPECT_EQ(battle->getStopCardPos(), engine::Vec2(155, 370));
    // With the avatars swapped the difference is negative: (60 - 251) / 2 is -95 and not -96, so x
    // is 251 - 95 = 156. The height is 10 + 50 = 60, whatever the hero's is.
    battle->playerAvatarSprite->setPosition(engine::Vec2(251, 300));
    battle->devilAvatarSprite->setPosition(engine::Vec2(60, 10));
    EXPECT_EQ(battle->getStopCardPos(), engine::Vec2(156, 60)) << "the halving rounds toward zero";
}

TEST_F(BattleAnimationsTest, TheCaughtDevilStaysHiddenWhileItsActionsResumeFromOnePointThree)
{
    DevilAvatarSprite* avatar = battle->devilAvatarSprite.get();
    // Starts fully opaque, so that an opacity of 0 later can be put down to the catch.
    avatar->setOpacity(255);
    const engine::Vec2 start = avatar->getPosition();
    play(battle, animationEffect_CardCatch, avatar);
    // Added after the catch has begun, so the move is held back along with the avatar's other
    // actions. At 1.2 s a free 0.1 s move would long be over.
    avatar->runAction(engine::MoveBy::create(0.1f, engine::Vec2(10, 0)));
    advance(1.2f);
    EXPECT_EQ(avatar->getPosition(), start) << "its actions wait while the catch plays";
    EXPECT_EQ(avatar->getOpacity(), 0);
    // Now 1.6 s in: the hold has ended and the whole move fits into what is left, so the full 10
    // points are expected.
    advance(0.4f);
    EXPECT_EQ(avatar->getPosition(), start + engine::Vec2(10, 0));
    advance(2.0f);
    EXPECT_EQ(avatar->getOpacity(), 0) << "the caught devil does not come back";
    // The item shown with the avatar is a node of its own and must be hidden as well.
    EXPECT_EQ(avatar->getDevilItem()->getOpacity(), 0);
}

// ---- the magic circle and the combo tips

TEST_F(BattleAnimationsTest, TheDragGlowGivesWayToTheBreathAndAFlashStaysAtSixty)
{
    battle->setMagicCircleShineEffect(true);
    for (engine::Node* ring : battle->magicCircleContainer->getChildren()) EXPECT_EQ(ring->getOpacity(), 80);
    EXPECT_EQ(battle->alertShineEffectNode->getChildByTag(1)->getOpacity(), 100);
    battle->setMagicCircleShineEffect(false);
    EXPECT_EQ(battle->alertShineEffectNode->getChildByTag(1)->getOpacity(), 0);
    engine::Node* ring = battle->magicCircleContainer->getChildren().front();
    // Gives the breath a known starting point. It then sinks to about 30 in five seconds and is
    // back near 60 after ten; the tolerance of 2 absorbs the frame steps.
    ring->setOpacity(60);
    advance(5.0f);
    EXPECT_NEAR(ring->getOpacity(), 30, 2);
    advance(5.0f);
    EXPECT_NEAR(ring->getOpacity(), 60, 2);
    battle->setMagicCircleGreatlyShineEffect();
    EXPECT_EQ(ring->getOpacity(), 80);
    // A ring still breathing would be well under 60 three seconds on, so the exact 60 shows that
    // the flash ended the breath for good.
    advance(3.0f);
    EXPECT_EQ(ring->getOpacity(), 60) << "no breath after a flash";
}

class ComboTipsTest : public BattleLayerWorld {
protected:
    // A card that belongs to the board deck. The cell is set before the transfer, so the card
    // already has its place when it joins the deck.
    CardObject* onBoard(int x, int y, CardNum num, CardSuit suit)
    {
        CardObject* card = CardObject::normalCard(num, suit);
        card->cardBoardPos = engine::Vec2(static_cast<float>(x), static_cast<float>(y));
        DeckManager::sharedManager()->transferCard(card, CardBelongTo_Board);
        return card;
    }
    // A card the player has put down but not sent: it still belongs to the hand and differs from
    // the other hand cards by its cell in row 2.
    CardObject* placed(int column, CardNum num, CardSuit suit)
    {
        CardObject* card = giveHandCard(num, suit);
        card->cardBoardPos = engine::Vec2(static_cast<float>(column), 2);
        return card;
    }
    // One character per mark in child order, three to a row from the top. The left column is
    // therefore characters 0, 3 and 6, written "#..#..#..".
    std::string marks() const
    {
        std::string shown;
        for (engine::Node* mark : battle->tipsShineEffectNode->getChildren()) shown += mark->isVisible() ? '#' : '.';
        return shown;
    }
    // A hidden label reads as empty, so text left in it from an earlier count cannot pass for a
    // shown one.
    std::string count() const
    {
        return battle->curComboLabel->isVisible() ? battle->curComboLabel->getString() : "";
    }
};

TEST_F(ComboTipsTest, NothingToScoreHidesEveryMarkAndTheCount)
{
    onBoard(0, 0, CardNum_5, CardSuit_Heart);
    placed(0, CardNum_9, CardSuit_Club);
    battle->setCardTips();
    EXPECT_EQ(marks(), ".........");
    EXPECT_EQ(count(), "");
}

TEST_F(ComboTipsTest, AColumnCompletedByAPlacedCardMarksItsCardsUnlessThatCardIsDragged)
{
    onBoard(0, 0, CardNum_5, CardSuit_Heart);
    onBoard(0, 1, CardNum_5, CardSuit_Spade);
    // Completes three fives: two cards from the board deck and one still in the hand, standing on
    // the column's bottom cell.
    CardObject* foot = placed(0, CardNum_5, CardSuit_Club);
    battle->setCardTips();
    EXPECT_EQ(marks(), "#..#..#..");
    EXPECT_EQ(count(), "Combo X 1");
    EXPECT_FALSE(foot->isTipsMarked) << "the marks are cleared once shown";

    // Clears the marks of the first pass, so what is seen next comes from the second pass alone.
    battle->resetCardTipsEffect();
    battle->selectedCard = foot;
    battle->setCardTips();
    EXPECT_EQ(marks(), ".........") << "the dragged card would leave the column";
    EXPECT_EQ(count(), "Combo X 1") << "the count still includes it";
    battle->selectedCard = nullptr;
}

TEST_F(ComboTipsTest, ABottomRowThatScoresAloneCountsOneAndMarksNothing)
{
    // All three cards are the player's own placed ones and no board card takes part. The row 7-8-9
    // is a straight and is counted, but there is no column or diagonal to mark.
    placed(0, CardNum_7, CardSuit_Club);
    placed(1, CardNum_8, CardSuit_Diamond);
    placed(2, CardNum_9, CardSuit_Heart);
    battle->setCardTips();
    EXPECT_EQ(marks(), ".........");
    EXPECT_EQ(count(), "Combo X 1");
}

}  // namespace
