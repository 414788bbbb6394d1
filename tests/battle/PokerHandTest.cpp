/*
 * Checks how three-card lines become poker hands and what the deck does with the result. One line
 * is judged first, with locks and tutorial checkpoints able to lower it. Then
 * updatePokerHandResult() stores a hand and a state for each line of the board, where 0 is
 * nothing, 1 an attack, 2 healing and 3 an attack held by an imprisoned item. The last tests add
 * up line scores and search the hand for the best three cards to play. Talents are set on the
 * shared player before the call that reads them and removed afterwards.
 */
#include "BattleFixture.h"

#include "Battle/Item.h"
#include "Battle/PlayerMain.h"
#include "Battle/Skill.h"
#include "Core/ParamObject.h"
#include "Core/GameManager.h"
#include "base/Log.h"

namespace {
struct HandCase {
    const char* name;
    // A copied HandCase still points at the card list of its row, so the rows have to live in a
    // static table such as kHands.
    std::initializer_list<const char*> cards;
    PokerHand expected;
};

class PokerHandTable : public BattleFixture, public ::testing::WithParamInterface<HandCase> {};

TEST_P(PokerHandTable, EvaluatesOneLine)
{
    const HandCase& c = GetParam();
    engine::Array* line = makeCards(c.cards);
    // The check sorts the line, so a failure message shows the cards in sorted order, not as the
    // table lists them.
    EXPECT_EQ(deck()->checkPokerHandForCardLineArray(line), c.expected) << cardsText(line);
}

// The ace is high in Q K A and low in A 2 3, but a run does not wrap through K A 2. A joker
// becomes whatever makes the best hand: 8 between 7♣ and 9♦, or 6♣ or 9♣ beside 7♣ 8♣ for a
// straight flush. J♥ A♠ lacks both Q and K, so one joker can only make a pair. A filler voids the
// line, even beside two hearts in a row.
const HandCase kHands[] = {
    {"Nothing", {"2♣", "9♦", "K♥"}, PokerHand_None},
    {"Pair", {"7♣", "7♦", "K♥"}, PokerHand_HealingPair},
    {"PairOfAces", {"A♣", "9♦", "A♥"}, PokerHand_HealingPair},
    {"Straight", {"5♣", "6♦", "7♥"}, PokerHand_Straight},
    {"StraightUnsorted", {"7♥", "5♣", "6♦"}, PokerHand_Straight},
    {"StraightQKA", {"Q♣", "K♦", "A♥"}, PokerHand_Straight},
    {"Straight23A", {"2♣", "A♦", "3♥"}, PokerHand_Straight},
    {"NoWrapKA2", {"K♣", "A♦", "2♥"}, PokerHand_None},
    {"Flush", {"2♠", "9♠", "K♠"}, PokerHand_Flush},
    {"ThreeOfAKind", {"9♣", "9♦", "9♠"}, PokerHand_ThreeOfAKind},
    {"StraightFlush", {"8♥", "9♥", "10♥"}, PokerHand_StraightFlush},
    {"StraightFlushQKA", {"Q♠", "K♠", "A♠"}, PokerHand_StraightFlush},
    {"StraightFlushA23", {"A♥", "2♥", "3♥"}, PokerHand_StraightFlush},
    {"JokerGap", {"7♣", "9♦", "Jo"}, PokerHand_Straight},
    {"JokerPairMakesThree", {"7♣", "7♦", "Jo"}, PokerHand_ThreeOfAKind},
    {"JokerSuitedRun", {"7♣", "8♣", "Jo"}, PokerHand_StraightFlush},
    {"JokerAlone", {"3♣", "9♦", "Jo"}, PokerHand_HealingPair},
    {"JokerJackAce", {"J♥", "A♠", "Jo"}, PokerHand_HealingPair},
    {"JokerSuitedJackAce", {"J♥", "A♥", "Jo"}, PokerHand_Flush},
    {"JokerKingAce", {"K♦", "A♣", "Jo"}, PokerHand_Straight},
    {"JokerThreeAce", {"3♦", "A♣", "Jo"}, PokerHand_Straight},
    {"TwoJokers", {"4♦", "Jo", "Jo"}, PokerHand_StraightFlush},
    {"BlankFiller", {"8♥", "9♥", "__"}, PokerHand_None},
};

INSTANTIATE_TEST_SUITE_P(Hands, PokerHandTable, ::testing::ValuesIn(kHands),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BattleFixture, CardTurnedBlankScoresNothing)
{
    engine::Array* line = makeCards({"8♥", "9♥", "10♥"});
    // This is a real card turned blank, not a filler, yet it voids the straight flush in the same
    // way.
    deck()->transformSpecialCard(static_cast<CardObject*>(line->objectAtIndex(1)), SpecialCardType_Blank, 0);
    EXPECT_EQ(deck()->checkPokerHandForCardLineArray(line), PokerHand_None);
}

TEST_F(BattleFixture, EvaluationSortsTheLineInPlace)
{
    engine::Array* line = makeCards({"K♠", "A♣", "2♦"});
    // The caller's array is reordered, so code that needs the cards in board order has to read
    // them before the check.
    deck()->checkPokerHandForCardLineArray(line);
    EXPECT_EQ(cardsText(line), "2♦ K♠ A♣");
}

TEST_F(BattleFixture, LocksCountOnlyInTheBattleState)
{
    layBoard({"5♣", "__", "__",
              "6♦", "__", "__",
              "7♥", "__", "__"});
    deck()->setCardLocked(0, 1);
    enterBattleState(true);
    EXPECT_EQ(deck()->checkPokerHandForCardLineArray(deck()->getCheckLineArrayForCardBoard(CheckLine_LeftColumn)),
              PokerHand_None);
    // The lock on cell 0 is still set here. Only the state has changed, and 5 6 7 counts as a
    // straight again.
    enterBattleState(false);
    EXPECT_EQ(deck()->checkPokerHandForCardLineArray(deck()->getCheckLineArrayForCardBoard(CheckLine_LeftColumn)),
              PokerHand_Straight);
}

struct DowngradeCase {
    const char* name;
    int checkpoint;
    std::initializer_list<const char*> cards;
    PokerHand expected;
};

class TutorialDowngrades : public BattleFixture, public ::testing::WithParamInterface<DowngradeCase> {};

TEST_P(TutorialDowngrades, ApplyPerBattle)
{
    const DowngradeCase& c = GetParam();
    setTutorialCheckpoint(c.checkpoint);
    EXPECT_EQ(deck()->checkPokerHandForCardLineArray(makeCards(c.cards)), c.expected);
}

// The checkpoint alone selects the rule. Checkpoint 3 voids pairs and threes and lowers a straight
// flush to a flush, while 20 and 52 also lower the straight flush. Checkpoints 30 and 102 leave
// the hands shown as they are.
const DowngradeCase kDowngrades[] = {
    {"FirstBattlePairScoresNothing", 3, {"7♣", "7♦", "K♥"}, PokerHand_None},
    {"FirstBattleThreeScoresNothing", 3, {"9♣", "9♦", "9♠"}, PokerHand_None},
    {"FirstBattleStraightFlushIsFlush", 3, {"Q♠", "K♠", "A♠"}, PokerHand_Flush},
    {"FirstBattleStraightStays", 3, {"5♣", "6♦", "7♥"}, PokerHand_Straight},
    {"SecondBattleStraightFlushIsFlush", 20, {"8♥", "9♥", "10♥"}, PokerHand_Flush},
    {"SecondBattlePairStays", 20, {"7♣", "7♦", "K♥"}, PokerHand_HealingPair},
    {"ThirdBattleStraightFlushIsFlush", 52, {"8♥", "9♥", "10♥"}, PokerHand_Flush},
    {"OtherCheckpointKeepsStraightFlush", 30, {"8♥", "9♥", "10♥"}, PokerHand_StraightFlush},
    {"FinishedTutorialKeepsPair", 102, {"7♣", "7♦", "K♥"}, PokerHand_HealingPair},
};

INSTANTIATE_TEST_SUITE_P(Tutorial, TutorialDowngrades, ::testing::ValuesIn(kDowngrades),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BattleFixture, LineResultsAndStates)
{
    // Bottom row: straight; left column: 7♥ 7♣ 2♦ pair; others nothing.
    layBoard({"2♦", "K♠", "3♣",
              "7♣", "Q♦", "4♠",
              "7♥", "8♦", "9♠"});
    deck()->resetPokerHandResult();
    // The results come from the board as it lies now, so they have to be updated again after a
    // card moves. Two lines make a hand here, which gives the count of 2.
    deck()->updatePokerHandResult(nullptr);
    EXPECT_EQ(deck()->getCheckLineHand(CheckLine_BottomRow), PokerHand_Straight);
    EXPECT_EQ(deck()->getCheckLineState(CheckLine_BottomRow), 1);
    EXPECT_EQ(deck()->getCheckLineHand(CheckLine_LeftColumn), PokerHand_HealingPair);
    EXPECT_EQ(deck()->getCheckLineState(CheckLine_LeftColumn), 2);
    EXPECT_EQ(deck()->getCheckLineState(CheckLine_MiddleColumn), 0);
    EXPECT_FALSE(deck()->isAttackReady(CheckLine_MiddleColumn));
    EXPECT_EQ(GameManager::sharedManager()->_pokerHandCount, 2);
}

TEST_F(BattleFixture, ImprisonedCardMakesItsHandsStateThree)
{
    layBoard({"2♦", "K♠", "3♣",
              "7♣", "Q♦", "4♠",
              "7♥", "8♦", "9♠"});
    engine::Array* items = engine::Array::create();
    Item* second = Item::create();
    second->itemSelectedPos = 1;  // triggered by a straight
    second->itemImprisonedTurns = 2;
    items->addObject(second);
    deck()->resetPokerHandResult();
    // The straight is still found and still reports ready, but state 3 marks it as held and it
    // drops out of _pokerHandCount.
    deck()->updatePokerHandResult(items);
    EXPECT_EQ(deck()->getCheckLineState(CheckLine_BottomRow), 3);
    EXPECT_TRUE(deck()->isAttackReady(CheckLine_BottomRow));
    EXPECT_EQ(GameManager::sharedManager()->_pokerHandCount, 1);  // only the pair
}

// A special-buff talent granting one kind of buff with one value.
struct SpecialBuffTalent : Skill {
    SpecialBuffTalent(int type, float value) : _type(type), _value(value) { skillGroup = kTalentGroupSpecialBuff; }
    ParamObject* getSkillSpecialBuff(int type) override
    {
        // A bag is returned for other buff types as well, only without the value and the flag, so
        // the caller need not expect null.
        ParamObject* bag = ParamObject::create();
        if (type == _type) {
            bag->_values[1] = _value;
            bag->_flags[0] = true;
        }
        return bag;
    }
    int _type;
    float _value;
};

Item* talentCard(int type, float value)
{
    Item* item = Item::create();
    Skill* talent = new SpecialBuffTalent(type, value);
    item->talentSkill = talent;
    // Gives back the reference that new created, so it must come after the item has taken the
    // talent.
    talent->release();
    return item;
}

TEST_F(BattleFixture, LeaderTalentMakesFlushesHealingLines)
{
    // Right column and bottom row are flushes.
    layBoard({"2♦", "K♣", "A♠",
              "4♣", "10♦", "6♠",
              "7♠", "J♠", "9♠"});
    PlayerMain* hero = GameManager::sharedManager()->getPlayer();
    hero->playerTalentCard = talentCard(SpecialBuffType_HealingHand, 3.0f);
    deck()->resetPokerHandResult();
    // The talent changes what the line does, not what it is: the hand stays a flush, while the
    // state becomes 2 instead of 1.
    deck()->updatePokerHandResult(nullptr);
    EXPECT_EQ(deck()->getCheckLineHand(CheckLine_BottomRow), PokerHand_Flush);
    EXPECT_EQ(deck()->getCheckLineState(CheckLine_BottomRow), 2);
    EXPECT_EQ(deck()->getCheckLineState(CheckLine_RightColumn), 2);
    hero->playerTalentCard = nullptr;
}

TEST_F(BattleFixture, HandLimitGrowsWithExtraHandCardTalents)
{
    GameManager* gm = GameManager::sharedManager();
    PlayerMain* hero = gm->getPlayer();
    EXPECT_EQ(gm->getPlayerCardMaxNum(), 7);
    // Both talents count, and the fraction is cut off: rounding 1.9 to 2 would give a limit of 10.
    hero->playerTalentCard = talentCard(SpecialBuffType_ExtraHandCard, 1.9f);
    hero->partnerTalentCard = talentCard(SpecialBuffType_ExtraHandCard, 1.0f);
    EXPECT_EQ(gm->getPlayerCardMaxNum(), 9);  // 1 (1.9 truncated) + 1 + 7
    hero->playerTalentCard = nullptr;
    hero->partnerTalentCard = nullptr;
}

TEST_F(BattleFixture, ComboScoreAddsEveryLineHand)
{
    // Bottom row straight (20), right column flush (30), the rest nothing: 50.
    layBoard({"2♦", "K♣", "A♠",
              "4♣", "10♦", "6♠",
              "7♥", "8♦", "9♠"});
    DeckManager::debugPrints = false;
    EXPECT_EQ(deck()->getComboScoreFromBoardArray(deck()->cardBoard), 50);
}

TEST_F(BattleFixture, BestPlayFindsTheHighestScoringOrder)
{
    layBoard({"2♦", "K♣", "J♥",
              "4♣", "10♦", "6♠",
              "__", "__", "__"});
    giveHand({"9♠", "3♥", "7♣", "8♥", "5♦"});
    DeckManager::debugPrints = false;
    // No random number is scripted, because tied plays have the same score and the checks below
    // look only at the score. The cards come back in column order, left to right.
    engine::Array* play = deck()->getBestPokerHand();
    ASSERT_NE(play, nullptr);
    ASSERT_EQ(play->count(), 3u);
    // Lay the answer and check no other order of the hand scores more.
    CC2DArray* trial = CC2DArray::create2DArray(3, 3);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) trial->replaceObjectAtCoor(x, y, deck()->cardAt(x, y), true);
    for (int x = 0; x < 3; ++x) trial->replaceObjectAtCoor(x, 2, play->objectAtIndex(x), true);
    int best = deck()->getComboScoreFromBoardArray(trial);
    // The hand holds 7♣ 8♥ 9♠, and that straight in the bottom row alone is worth 20.
    EXPECT_GE(best, 20);
    engine::Array* hand = deck()->playerHandArray;
    for (unsigned i = 0; i < hand->count(); ++i)
        for (unsigned j = 0; j < hand->count(); ++j)
            for (unsigned k = 0; k < hand->count(); ++k) {
                // A card cannot be played twice. Without repeats, five cards give 5 * 4 * 3 = 60
                // orders to try.
                if (i == j || j == k || i == k) continue;
                trial->replaceObjectAtCoor(0, 2, hand->objectAtIndex(i), true);
                trial->replaceObjectAtCoor(1, 2, hand->objectAtIndex(j), true);
                trial->replaceObjectAtCoor(2, 2, hand->objectAtIndex(k), true);
                EXPECT_LE(deck()->getComboScoreFromBoardArray(trial), best);
            }
}

TEST_F(BattleFixture, BestPlayBreaksTiesWithTheRandomSource)
{
    layBoard({"__", "__", "__", "__", "__", "__", "__", "__", "__"});
    giveHand({"2♣", "9♦", "K♥"});  // no order scores anything: six tied orders
    DeckManager::debugPrints = false;
    scriptRandom({0});
    EXPECT_EQ(cardsText(deck()->getBestPokerHand()), "2♣ 9♦ K♥");
    // The orders are tried from 0 1 2 to 2 1 0, so index 5 is the hand reversed.
    scriptRandom({5});
    EXPECT_EQ(cardsText(deck()->getBestPokerHand()), "K♥ 9♦ 2♣");
}

TEST_F(BattleFixture, BestPlayNeedsThreeCards)
{
    giveHand({"2♣", "9♦"});
    EXPECT_EQ(deck()->getBestPokerHand(), nullptr);
}

TEST_F(BattleFixture, ComboHintsNameTheLinesThePlacedCardsWouldMake)
{
    layBoard({"2♦", "K♣", "9♠",
              "7♣", "Q♦", "9♥",
              "__", "__", "__"});
    giveHand({"7♦", "A♣", "9♣"});
    auto* hand = deck()->playerHandArray.get();
    static_cast<CardObject*>(hand->objectAtIndex(0))->cardBoardPos = engine::Vec2(0, 2);  // 7♦: left column pair
    static_cast<CardObject*>(hand->objectAtIndex(2))->cardBoardPos = engine::Vec2(2, 2);  // 9♣: right column three
    // The placed cards are still in the hand and their board cells still hold fillers, so the
    // check has to combine the two. A♣ has no position and does not count, which leaves a gap in
    // the bottom row and no hand there.
    EXPECT_EQ(cardsText(deck()->checkComboForBottomCard()), "1 3");
}
}  // namespace
