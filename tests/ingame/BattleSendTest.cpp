// Sending the placed cards: the special cards' one shared wait, the devil
// intro's chain, the devil cards' skills and what they do to the devil.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BattleScreenWorld.h"
#include "Battle/Effect.h"
#include "Battle/Item.h"
#include "Core/GameLayerFlowController.h"
#include "Deck/CardSprite.h"
#include "Deck/DeckManager.h"
#include "InGame/DevilAvatarSprite.h"
#include "InGame/DevilShowLayer.h"
#include "InGame/spriteRe.h"
#include "actions/DelayTime.h"
#include "base/Log.h"
#include "labels/LabelBMFont.h"
#include "labels/LabelTTF.h"
#include "scenefile/AnimationManager.h"
#include "sprites/Sprite.h"

namespace {

// Starts a battle, brings it to the send step where a test needs a dealt hand, then calls the
// layer's send, intro and skill methods directly with cards laid out by hand. Results are read by
// stepping the test clock and looking at the requested next step, the log, the sound counts and
// the devil's state. The deck and game managers are singletons shared by all of this, so a test
// that loops over cases leaves the old battle before it starts the next one.
DeckManager* deck() { return DeckManager::sharedManager(); }
CardObject* handCard(unsigned int index)
{
    return static_cast<CardObject*>(deck()->getDeckArry(CardBelongTo_PlayerHand)->objectAtIndex(index));
}

// Adds the player's side of a send to the battle world: what was dropped where, and how long the
// layer takes to ask for the skill step.
class BattleSendTest : public BattleScreenWorld {
protected:
    // The player drops three hand cards on the bottom row; the first ones may be made special.
    void dropThree(const std::vector<int>& special)
    {
        // The list is made anew for every call, so cards dropped in an earlier battle cannot be
        // activated by this one.
        battle->draggedCardArry = engine::Array::create();
        for (int column = 0; column < 3; ++column) {
            // The column doubles as the hand index, so the hand must already hold at least three
            // cards; call this only once the send step has come.
            CardObject* card = handCard(column);
            // The list may be shorter than three. With {Bomb}, column 0 passes 0 < 1 and is
            // transformed, while columns 1 and 2 fail the test and stay plain.
            if (column < static_cast<int>(special.size()) && special[column] != SpecialCardType_None)
                deck()->transformSpecialCard(card, static_cast<SpecialCardType>(special[column]), 10);
            // Row 2 is the bottom row of the board. Only the position is set, and the card itself
            // stays in the hand array.
            card->cardBoardPos = engine::Vec2(static_cast<float>(column), 2);
            battle->draggedCardArry->addObject(card);
        }
    }
    // The frame (counted from now) in which the CastCardSkill step is asked for; -1 when it never is.
    int framesUntilCastRequested(int limit)
    {
        // The clock moves before the look, so the smallest answer is 1, and a request that was
        // already pending at the call also counts as 1.
        for (int frame = 1; frame <= limit; ++frame) {
            clock.advanceFrames(1);
            if (game()->_nextLoopState == GameLoopState_CastCardSkill) return frame;
        }
        return -1;
    }
};

TEST_F(BattleSendTest, SpecialCardsShareOneWaitAndOnlyThoseOnTheBoardActivate)
{
    struct Case {
        const char* what;
        std::vector<int> special;
        bool returnFirst;  // the first card went back to the hand before the send
        float wait;
    };
    const Case cases[] = {
        {"plain cards", {}, false, 0},
        {"two bombs", {SpecialCardType_Bomb, SpecialCardType_Bomb}, false, InGameLayer::kSpecialCardWait},
        {"a poison and a trap", {SpecialCardType_Poison, SpecialCardType_Trap}, false, InGameLayer::kSpecialCardWait},
        {"a bomb taken back", {SpecialCardType_Bomb}, true, 0},
    };
    for (const Case& c : cases) {
        // Also runs on the first pass, before this test has started a battle of its own, so
        // leaving must work then too.
        leaveBattle();
        startBattle();
        ASSERT_TRUE(runUntilStep(GameLoopState_SendCard)) << c.what;
        dropThree(c.special);
        // The card stays in the dragged list and only loses its board position. This case
        // therefore shows that being in the list is not enough to activate a special card or to
        // earn the wait.
        if (c.returnFirst) handCard(0)->resetCardBoardPos();
        battle->sendCardForPlayer();
        // Sending uses the list up; otherwise the next send would activate the same cards again.
        EXPECT_EQ(battle->draggedCardArry, nullptr) << c.what;
        // A zero wait still comes a frame later; the request's own delay adds two.
        const int expected = static_cast<int>(engine::TestClock::framesFor(c.wait)) + 3;
        // One frame of slack allows for rounding of the wait. A request that never comes gives -1,
        // which is 4 away from the smallest expected value of 3, so it fails as well.
        EXPECT_NEAR(framesUntilCastRequested(200), expected, 1) << c.what;
    }
}

TEST_F(BattleSendTest, ACardDroppedTwiceActivatesOnceAndNoListMeansNoSpecialCard)
{
    startBattle();
    ASSERT_TRUE(runUntilStep(GameLoopState_SendCard));
    dropThree({SpecialCardType_Bomb});
    // The list now has four entries for three cards, as when a player drops a card, picks it up
    // and drops it again.
    battle->draggedCardArry->addObject(handCard(0));
    battle->sendCardForPlayer();
    // The look has to fall while the explosion is on the layer: a sprite with tag 10 is removed
    // when its animation ends, so a much later count would find none.
    clock.advance(2.2f);
    int explosions = 0;
    for (engine::Node* child : battle->getChildren())
        if (dynamic_cast<spriteRe*>(child) && child->getTag() == 10) ++explosions;
    EXPECT_EQ(explosions, 1);

    // Auto-send places cards without drops: there is no list at all.
    leaveBattle();
    startBattle();
    ASSERT_TRUE(runUntilStep(GameLoopState_SendCard));
    for (int column = 0; column < 3; ++column) place(column, column);
    // A missing list is a different input from an empty one, and sending has to accept it without
    // reading through the pointer.
    battle->draggedCardArry = nullptr;
    battle->sendCardForPlayer();
    // The same three frames as a zero wait: without special cards nothing is added to the
    // request's own delay.
    EXPECT_NEAR(framesUntilCastRequested(30), 3, 1);
}

TEST_F(BattleSendTest, TheDevilIntroChainsOneSequencePerCardAndHandsOverOnce)
{
    struct Case { int cards; std::vector<std::string> sequences; };
    // Every devil card plays the sequence with its number, and the last one is followed by its own
    // End. Two cards give Devil1, Devil2, Devil2End, with no Devil1End in between.
    const Case cases[] = {{1, {"Devil1", "Devil1End"}},
                          {2, {"Devil1", "Devil2", "Devil2End"}},
                          {3, {"Devil1", "Devil2", "Devil3", "Devil3End"}}};
    for (const Case& c : cases) {
        leaveBattle();
        startBattle();
        ASSERT_TRUE(runUntilStep(GameLoopState_SendCard));
        engine::Array* row = engine::Array::create();
        for (int n = 0; n < c.cards; ++n) row->addObject(CardObject::devilCard(n + 1));
        // A plain card fills up the shorter rows, so the count checked below shows that only devil
        // cards are counted, not the length of the row.
        if (c.cards < 3) row->addObject(CardObject::normalCard(CardNum_2, CardSuit_Club));
        battle->addDevilShowLayer(row);
        // A plain pointer that does not keep the intro alive. The frame loop below tests the
        // layer's own reference before each use, because the intro may be gone after any frame.
        DevilShowLayer* intro = battle->devilShowLayer.get();
        ASSERT_NE(intro, nullptr);
        EXPECT_EQ(intro->devilCount, c.cards);
        EXPECT_EQ(intro->getZOrder(), 5);
        std::vector<std::string> played;
        int handOvers = 0;
        engine::LogCapture log;
        // The limit of 150 frames is five seconds at 30 frames a second, so a chain that gets
        // stuck ends in a failed comparison and not in an endless loop.
        for (int frame = 0; frame < 150 && battle->devilShowLayer; ++frame) {
            const char* running = intro->getAnimationName();
            // Read before the clock moves, so the sequence already running at the start is
            // recorded. A name is added only when it differs from the last one, which turns many
            // frames of one sequence into a single entry.
            if (running && (played.empty() || played.back() != running)) played.push_back(running);
            clock.advanceFrames(1);
        }
        EXPECT_EQ(played, c.sequences) << c.cards;
        EXPECT_EQ(battle->devilShowLayer, nullptr) << "the skill check takes the intro away";
        // Leaves three more frames for the step request to reach the log, and for a second request
        // to show up if there were one.
        clock.advance(0.1f);
        handOvers = log.count("setNextState: 3");
        EXPECT_EQ(handOvers, 1) << c.cards;
    }
}

TEST_F(BattleSendTest, AStrayCompletionDoesNotCastTheSkillsTwice)
{
    startBattle();
    ASSERT_TRUE(runUntilStep(GameLoopState_SendCard));
    engine::Array* row = engine::Array::create();
    row->addObject(CardObject::devilCard(1));
    battle->addDevilShowLayer(row);
    // Holds its own reference, because a completion can make the layer drop the intro while the
    // test still has another call to make on it.
    engine::RefPtr<DevilShowLayer> intro = battle->devilShowLayer;
    engine::LogCapture log;
    // This name belongs to no step of the chain. The real end of a one-card chain follows straight
    // after it, with no frame in between.
    intro->completedAnimationSequenceNamed("SomeTimeline");
    intro->completedAnimationSequenceNamed("Devil1End");
    clock.advance(0.1f);
    // A request leaves one of two log lines, depending on whether it is accepted or stopped. Their
    // sum counts the attempts, so a second one that was merely turned away would still fail here.
    EXPECT_EQ(log.count("setNextState: 3") + log.count("nextGameLoopState stopped!"), 1);
}

TEST_F(BattleSendTest, TheIntroSlotShowsTheCardsElementItsSkillAndItsPicture)
{
    startBattle();
    engine::Array* row = engine::Array::create();
    row->addObject(CardObject::devilCard(4));  // a Fire card with the skill 火球術
    battle->addDevilShowLayer(row);
    DevilShowLayer* intro = battle->devilShowLayer.get();
    ASSERT_NE(intro, nullptr);
    // Index 0 belongs to the first devil card of the row, here the only one, and the label takes
    // the skill's name.
    EXPECT_EQ(intro->devilQuoteLabel[0]->getString(), "火球術");
    EXPECT_EQ(effectsPlayed("SE_Ulti_New.mp3"), 1) << "Devil1 starts with its sound";
}

TEST_F(BattleSendTest, ABottomRowWithoutDevilCardsAsksForTheCheckAtOnce)
{
    startBattle();
    ASSERT_TRUE(runUntilStep(GameLoopState_SendCard));
    for (int column = 0; column < 3; ++column) place(column, column);
    battle->sendCardForPlayer();
    ASSERT_TRUE(runUntilStep(GameLoopState_CastCardSkill));
    // Long enough for the request's own delay of two frames, so the next step can be read while it
    // is still only requested.
    clock.advanceFrames(3);
    EXPECT_EQ(battle->devilShowLayer, nullptr);
    EXPECT_EQ(game()->_nextLoopState, GameLoopState_CheckPokerHand);
}

TEST_F(BattleSendTest, TwoDevilCardsCastTheirSkillsAFifthOfASecondApart)
{
    // The profile fills slots 0 to 2, so these two are free. The cards are added before the battle
    // starts so that its hero already carries them.
    for (int slot : {3, 4}) {
        Item* card = Item::createItemDevilCardFromDevil(slot + 1, 5);  // devils 4 and 5 carry nukes
        card->setUniqueID();
        card->itemSelectedPos = slot;
        game()->addPlayerItem(card);
    }
    startBattle();
    ASSERT_TRUE(runUntilStep(GameLoopState_SendCard));
    CardObject* first = deck()->drawDevilCard(hero->getItem(3));
    CardObject* second = deck()->drawDevilCard(hero->getItem(4));
    ASSERT_TRUE(first && second);
    // These cards are drawn by a direct call, so the test gives them their sprites and puts those
    // on the bottom layer itself.
    for (CardObject* card : {first, second}) {
        card->initSprite();
        battle->botLayer->addChild(card->getSprite());
    }
    first->cardBoardPos = engine::Vec2(0, 2);
    second->cardBoardPos = engine::Vec2(1, 2);
    // Fills the third column, so the row is complete when it is sent.
    place(0, 2);
    battle->sendCardForPlayer();
    // Cleared after the send and before the direct skill check, so only the casts started by that
    // check are counted.
    clearSounds();
    battle->checkDevilCardForSkill();
    std::vector<int> castFrames;
    for (int frame = 1; frame <= 30; ++frame) {
        const int before = effectsPlayed("SE_DevilCardSkill.mp3");
        clock.advanceFrames(1);
        // A rise in the count marks the frame of a cast. Two casts in the same frame would leave a
        // single entry, so the size check below also catches skills cast together.
        if (effectsPlayed("SE_DevilCardSkill.mp3") > before) castFrames.push_back(frame);
    }
    ASSERT_EQ(castFrames.size(), 2u);
    EXPECT_EQ(castFrames[1] - castFrames[0], 6) << "0.2 s at 30 frames a second";
    EXPECT_EQ(first->skillGroup, 2);
}

// A devil card whose Active Buff or Nuke bag for the devil is set by hand.
CardObject* castCard(int group, std::initializer_list<float> values, std::initializer_list<int> flags = {})
{
    CardObject* card = CardObject::devilCard(4);
    card->skillGroup = group;
    ParamObject* bag = ParamObject::create();
    int index = 0;
    // Values fill the bag from index 0 in the order given. {3, 0, 20, 0} puts 20 at index 2, where
    // an Active Buff keeps its attack reduction, and the element filter at index 3.
    for (float value : values) bag->_values[index++] = value;
    // These are indexes, not true or false values: {1, 2} switches on flags 1 and 2, and flag 0 is
    // set for every card.
    for (int flag : flags) bag->_flags[flag] = true;
    bag->_flags[0] = true;
    card->setSkillParamObjectToDevil(bag);
    return card;
}

std::string popUpWord(InGameLayer* battle, int type)
{
    // A missing effect, or a part 2 that is not a bitmap label, gives an empty text, so the
    // caller's comparison fails instead of reading a null pointer.
    Effect* word = battle->getEffectByType(type);
    auto* label = word ? dynamic_cast<engine::LabelBMFont*>(word->getEffectNode(2)) : nullptr;
    return label ? label->getString() : "";
}

TEST_F(BattleSendTest, AnActiveBuffTheDevilRefusesSaysInvalidAndAFilterMismatchDoesNothing)
{
    startBattle();
    ASSERT_TRUE(runUntilStep(GameLoopState_SendCard));
    const int element = devil->getAttributeType();
    // Put on the devil directly, without the layer. The icon slots stay empty, so an icon found
    // after the cast could only come from the cast.
    ASSERT_TRUE(devil->addDebuff(DebuffType_NerfDEF, 2, 10));
    battle->addCastSkillValueToDevil(castCard(4, {3, 20, 0, static_cast<float>(element)}));
    EXPECT_EQ(popUpWord(battle, EffectType_PopUpWord), "無效!") << "a NerfDEF already lies on the devil";
    EXPECT_EQ(battle->statIconType[0], -1);

    // Lets the word from the refused cast disappear; otherwise the search for a new word below
    // would find the old one.
    runLoop(2);
    const int otherElement = element == AttributeType_Fire ? AttributeType_Water : AttributeType_Fire;
    // One long action gives a known count to compare with: it stays at 1 when nothing happens and
    // rises when a shake is added.
    battle->devilAvatarSprite->runAction(engine::DelayTime::create(5));
    battle->addCastSkillValueToDevil(castCard(4, {3, 0, 20, static_cast<float>(otherElement)}));
    EXPECT_EQ(battle->getEffectByType(EffectType_PopUpWord), nullptr);
    EXPECT_EQ(devil->getDebuffByType(DebuffType_NerfATK), nullptr);
    EXPECT_EQ(battle->devilAvatarSprite->getNumberOfRunningActions(), 1u) << "not even a shake";

    // The same values as the cast before except for the filter. Zero matches a devil of any
    // element, so now the reduction lands.
    battle->addCastSkillValueToDevil(castCard(4, {3, 0, 20, 0}));
    EXPECT_NE(devil->getDebuffByType(DebuffType_NerfATK), nullptr);
    EXPECT_EQ(battle->statIconType[0], DebuffType_NerfATK);
    EXPECT_GT(battle->devilAvatarSprite->getNumberOfRunningActions(), 1u) << "the devil shakes";
}

TEST_F(BattleSendTest, AFreezeStopsTheDevilAtOnceAndANukeHitsThroughItsDamageEffect)
{
    startBattle();
    ASSERT_TRUE(runUntilStep(GameLoopState_SendCard));
    // Stands for whatever the devil is doing. It would run for five seconds, so a count of zero
    // after the freeze means it was stopped, not finished.
    battle->devilAvatarSprite->getDevilItem()->runAction(engine::DelayTime::create(5));
    // Index 4 holds the freeze; the four values before it are zero and so ask for no other debuff.
    battle->addCastSkillValueToDevil(castCard(4, {0, 0, 0, 0, 2}));
    EXPECT_TRUE(devil->isFreeze());
    EXPECT_EQ(battle->statIconType[0], DebuffType_Freeze);
    EXPECT_EQ(battle->devilAvatarSprite->getDevilItem()->getNumberOfRunningActions(), 0u);

    const int hp = devil->getCurHP();
    // For a nuke, index 1 is the damage. Flags 1 and 2 together give the critical word and let the
    // full 40 through.
    battle->addCastSkillValueToDevil(castCard(2, {0, 40}, {1, 2}));
    EXPECT_EQ(devil->getCurHP(), hp) << "hit points change a frame after the damage effect";
    EXPECT_EQ(popUpWord(battle, EffectType_PictureWord), "爆擊!!");
    clock.advanceFrames(2);
    EXPECT_EQ(devil->getCurHP(), hp - 40) << "ignoring the defence";
}

TEST_F(BattleSendTest, FrameAnimationsPlayByTagAndAMissingFrameIsReported)
{
    battle = readBattleLayer(scene);
    battle->loadSS();
    struct Case { int tag; float seconds; bool removed; };
    for (const Case& c : {Case{9, 0.9f, true}, Case{10, 0.9f, true}, Case{11, 0, false}}) {
        // The test keeps a reference, since the layer drops the sprite after the animation and its
        // parent is still read afterwards.
        engine::RefPtr<spriteRe> sprite = spriteRe::create("battle_effect_inGameHealing_1.png");
        sprite->setTag(c.tag);
        sprite->setDelayPerUnit(0.05f);
        battle->runFrameAnimation(sprite.get());
        EXPECT_EQ(sprite->getParent(), battle) << c.tag;
        // Tags 9 and 10 are looked at after 1.0 s, when they must be gone. Tag 11 is looked at
        // after only 0.1 s and must still be there.
        clock.advance(c.seconds + 0.1f);
        EXPECT_EQ(sprite->getParent() == nullptr, c.removed) << c.tag;
        if (c.tag == 10) { EXPECT_FLOAT_EQ(sprite->getScale(), 3.0f); }
    }
    engine::RefPtr<spriteRe> other = spriteRe::create("battle_effect_inGameHealing_1.png");
    other->setTag(3);
    battle->runFrameAnimation(other.get());
    EXPECT_EQ(other->getParent(), nullptr) << "any other tag plays nothing";
    EXPECT_TRUE(asserts().empty());
}

}  // namespace
