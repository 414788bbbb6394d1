/*
 * Checks how the deck picks cards from the hand and the board, at random or by a given property. A
 * random pick first collects the cards that qualify, then takes one for each random number, so a
 * scripted number is an index into that list. A ParamObject can widen or narrow the list through
 * its flags and values, and a null filter gives the default choice. Cards with a pending special
 * effect stay out of the list in either case.
 */
#include "BattleFixture.h"

#include "Core/GameManager.h"
#include "Core/ParamObject.h"
#include "base/Dictionary.h"
#include "base/String.h"

namespace {

CardObject* handCard(DeckManager* deck, unsigned index)
{
    return static_cast<CardObject*>(deck->playerHandArray->objectAtIndex(index));
}

TEST_F(BattleFixture, RandomHandCardSkipsPlacedAndSpecialCards)
{
    giveHand({"2♣", "3♣", "4♣", "5♣", "6♣"});
    // A hand card with a board position counts as already placed. With these three and the devil
    // card gone, only 5♣ is left for index 0.
    for (unsigned i = 0; i < 3; ++i) handCard(deck(), i)->cardBoardPos = engine::Vec2(static_cast<float>(i), 2);
    handCard(deck(), 4)->devilID = 9;  // a devil card is not plain
    scriptRandom({0});
    EXPECT_EQ(deck()->getRandomCardFromPlayerDeck(), handCard(deck(), 3));
}

struct FilterCase {
    const char* name;
    int flag;  // -1: none
    const char* special;  // which hand card gets the special state
    bool picked;
};

class PickerFlags : public BattleFixture, public ::testing::WithParamInterface<FilterCase> {};

// One candidate of each kind; a flag lets exactly its kind through.
TEST_P(PickerFlags, EachFlagAllowsItsKind)
{
    const FilterCase& c = GetParam();
    giveHand({"2♣"});
    CardObject* card = handCard(deck(), 0);
    // The kind "plain" matches none of the lines below and leaves the card as it was dealt.
    std::string kind = c.special;
    if (kind == "joker") card->cardType = CardType_Joker;
    if (kind == "devil") card->devilID = 3;
    if (kind == "blank") card->specialCardType = SpecialCardType_Blank;
    if (kind == "poison") card->specialCardType = SpecialCardType_Poison;
    if (kind == "bomb") card->specialCardType = SpecialCardType_Bomb;
    if (kind == "trap") card->specialCardType = SpecialCardType_Trap;
    ParamObject* filter = ParamObject::create();
    if (c.flag >= 0) filter->_flags[c.flag] = true;
    scriptRandom({0});
    EXPECT_EQ(deck()->getRandomCardArryFromPlayerDeck(1, filter)->count(), c.picked ? 1u : 0u);
}

// Flags 0 to 5 each admit one kind that is not plain, and the rows with -1 show that jokers,
// devils and poisoned cards are refused without their flag. Flag 6 works the other way and takes
// plain cards out.
const FilterCase kFlags[] = {
    {"PlainByDefault", -1, "plain", true},
    {"JokerRefused", -1, "joker", false},
    {"JokerAllowed", 0, "joker", true},
    {"DevilRefused", -1, "devil", false},
    {"DevilAllowed", 1, "devil", true},
    {"BlankAllowed", 2, "blank", true},
    {"PoisonRefused", -1, "poison", false},
    {"PoisonAllowed", 3, "poison", true},
    {"BombAllowed", 4, "bomb", true},
    {"TrapAllowed", 5, "trap", true},
    {"PlainExcluded", 6, "plain", false},
};

INSTANTIATE_TEST_SUITE_P(Flags, PickerFlags, ::testing::ValuesIn(kFlags),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BattleFixture, HandPickerWithBottomRowStillCountsTheHand)
{
    layBoard({"__", "__", "__", "__", "__", "__", "7♣", "8♣", "9♣"});
    ParamObject* filter = ParamObject::create();
    // Flag 9 adds the bottom row to the candidates, but the number of picks is still limited by
    // the size of the hand. With 2♣ in hand the list starts 2♣, 7♣, so index 1 gives 7♣.
    filter->_flags[9] = true;
    EXPECT_EQ(deck()->getRandomCardArryFromPlayerDeck(2, filter)->count(), 0u);  // empty hand: count lowered to 0
    giveHand({"2♣"});
    scriptRandom({1});
    engine::Array* picked = deck()->getRandomCardArryFromPlayerDeck(1, filter);
    EXPECT_EQ(cardsText(picked), "7♣");
}

TEST_F(BattleFixture, PendingCardsAreNeverPickedAgain)
{
    giveHand({"2♣"});
    handCard(deck(), 0)->isSpecialPending = true;
    layBoard({"3♣", "__", "__", "__", "__", "__", "__", "__", "__"});
    deck()->cardAt(0, 0)->isSpecialPending = true;
    EXPECT_EQ(deck()->getRandomCardArryFromPlayerDeck(1, nullptr)->count(), 0u);
    EXPECT_EQ(deck()->getRandomCardArryFromMiddleBoard(1, nullptr)->count(), 0u);
}

TEST_F(BattleFixture, BoardPickerTakesAtMostSixUpperCards)
{
    layBoard({"2♣", "3♣", "4♣", "5♣", "6♣", "7♣", "8♣", "9♣", "10♣"});
    // A picked card leaves the list, so a row of zeros takes the cards in board order. Nine are
    // asked for, but only the six of the upper rows can be picked.
    scriptRandom({0, 0, 0, 0, 0, 0, 0, 0});
    engine::Array* picked = deck()->getRandomCardArryFromMiddleBoard(9, nullptr);
    EXPECT_EQ(cardsText(picked), "2♣ 3♣ 4♣ 5♣ 6♣ 7♣");
}

TEST_F(BattleFixture, BoardPickerRowAndColumnFlags)
{
    layBoard({"2♣", "3♣", "4♣", "5♣", "6♣", "7♣", "__", "__", "__"});
    ParamObject* filter = ParamObject::create();
    filter->_values[2] = 1;  // column 1
    filter->_values[3] = 0;  // row 0
    // Row 0 holds 2♣, 3♣ and 4♣, and 3♣ drops out because it is in column 1. Flag 8 turns this
    // round: column 1 without row 0 leaves 6♣.
    filter->_flags[7] = true;  // row 0, not column 1
    scriptRandom({0, 0});
    EXPECT_EQ(cardsText(deck()->getRandomCardArryFromMiddleBoard(6, filter)), "2♣ 4♣");
    filter->_flags[7] = false;
    filter->_flags[8] = true;  // column 1, not row 0
    scriptRandom({0});
    EXPECT_EQ(cardsText(deck()->getRandomCardArryFromMiddleBoard(6, filter)), "6♣");
}

TEST_F(BattleFixture, SpecialCardsListHandBeforeBoard)
{
    giveHand({"2♣", "3♦"});
    handCard(deck(), 1)->specialCardType = SpecialCardType_Poison;
    // The poisoned cards come from two places, and the result lists the one in the hand first.
    layBoard({"4♣", "__", "5♠", "__", "__", "__", "__", "__", "__"});
    deck()->cardAt(2, 0)->specialCardType = SpecialCardType_Poison;
    EXPECT_EQ(cardsText(deck()->getCardArryWithSpecialCardType(SpecialCardType_Poison)), "3♦ 5♠");
}

TEST_F(BattleFixture, DevilCardBySlotNeedsARealSlot)
{
    CardObject* card = makeCard("2♣");
    card->devilID = 5;
    deck()->devilCardHandArray->addObject(card);
    EXPECT_EQ(deck()->getCardFromDevilCardArryBySelectedPos(-1), nullptr);
    card->selectedPos = 2;
    EXPECT_EQ(deck()->getCardFromDevilCardArryBySelectedPos(2), card);
}
}  // namespace

namespace {
TEST_F(BattleFixture, RandomColumnPickSkipsLockedCellsAndFullyLockedColumns)
{
    layBoard({"2♣", "3♣", "4♣", "5♣", "6♣", "7♣", "8♣", "9♣", "10♣"});
    // One card is picked from each column. A column with no unlocked cell gives no card and uses
    // up no random number, so two numbers are enough here.
    for (int cell : {0, 3, 6}) deck()->setCardLocked(cell, 99);  // the whole left column
    deck()->setCardLocked(1, 99);                                 // the middle column's top
    scriptRandom({0, 1});  // middle column: rows {1, 2} -> row 1; right column: rows {0, 1, 2} -> row 1
    EXPECT_EQ(cardsText(deck()->getRandomPokerHandFromColumn(nullptr)), "6♣ 7♣");
}

TEST_F(BattleFixture, CardTrickEntryWithoutAFullCardTextMatchesNothing)
{
    GameManager* gm = GameManager::sharedManager();
    engine::Array* trick = engine::Array::create();
    trick->addObject(engine::String::create("7"));  // a number without its suit
    engine::Dictionary* data = engine::Dictionary::create();
    data->setObject(trick, "tutorialCardTrick1");
    gm->setCardTrickDict(data);
    gm->_curLevel = 1;
    setTutorialCheckpoint(4);
    deck()->deckArray->addObjectsFromArray(makeCards({"7♣", "2♦"}));
    // If the number alone were enough to match, 7♣ would move to the top and the pile would read
    // 2♦ 7♣.
    deck()->setCardTrick();
    EXPECT_EQ(cardsText(deck()->deckArray), "7♣ 2♦");
    gm->setCardTrickDict(nullptr);
}
}  // namespace
