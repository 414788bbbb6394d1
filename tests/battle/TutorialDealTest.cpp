// The tutorial battles' scripted deals (the shipped card tricks) against the
// tutorial's drag rule: every card a drag step asks for is in the hand when
// its turn comes, the guided cards make the hand that step teaches, and the
// free turns after them still score when the three lowest cards are played.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "BattleFixture.h"

#include "Battle/PlayerMain.h"
#include "Core/GameManager.h"
#include "Tutorial/TutorialManager.h"
#include "base/Array.h"
#include "platform/FileUtils.h"

namespace {

constexpr int kDevilCardTurn = TutorialState_Battle4DevilCardSkill3;  // sends devil cards, not hand cards

struct ScriptedTurn {
    int dragStep;
    std::vector<PokerHand> lines;  // the hands of check lines 0.. (the bottom row first)
};

struct TutorialBattle {
    const char* what;
    int checkpoint;
    int level;
    int heroType;
    bool upperCellsDealt;
    std::vector<ScriptedTurn> turns;
    int scoringFreeTurns;
};

std::ostream& operator<<(std::ostream& out, const TutorialBattle& b) { return out << b.what; }

const PokerHand kStraight = PokerHand_Straight;
const TutorialBattle kBattles[] = {
    {"battle 1", TutorialState_Battle1Prepare, 1, HeroCardType_RoyalWarrior, false,
     {{TutorialState_Battle1DragCard1, {kStraight}}, {TutorialState_Battle1DragCard2, {PokerHand_Flush}}}, 3},
    {"battle 2", TutorialState_Battle2Prepare, 2, HeroCardType_DemonHunter, false,
     {{TutorialState_Battle2DragCard1, {PokerHand_HealingPair}},
      {TutorialState_Battle2DragCard2, {PokerHand_ThreeOfAKind}}},
     3},
    // Every line of the magic circle scores: the bottom row, three columns, two diagonals.
    {"battle 3, royal warrior", TutorialState_Battle3Prepare, 3, HeroCardType_RoyalWarrior, true,
     {{TutorialState_Battle3DragCard1, {PokerHand_Flush, kStraight, kStraight, kStraight, kStraight, kStraight}}}, 2},
    {"battle 3, shining assassin", TutorialState_Battle3Prepare, 3, HeroCardType_ShiningAssassin, true,
     {{TutorialState_Battle3DragCard1, {PokerHand_Flush, kStraight, kStraight, kStraight, kStraight, kStraight}}}, 2},
    {"battle 4", TutorialState_Battle4Prepare, 4, HeroCardType_LegendWizard, true,
     {{kDevilCardTurn, {}},
      {TutorialState_Battle4DragCard1, {PokerHand_StraightFlush}},
      {TutorialState_Battle4DragCard2, {PokerHand_StraightFlush}}},
     1},
};

class TutorialDeal : public BattleFixture, public ::testing::WithParamInterface<TutorialBattle> {
protected:
    void SetUp() override
    {
        BattleFixture::SetUp();
        engine::FileUtils* files = engine::FileUtils::getInstance();
        const std::vector<std::string> paths = files->getSearchPaths();
        files->setSearchPaths({GILDMARCH_ASSETS_DIR "/Common/GeneralData"});
        game()->setCardTrickDict(GameManager::loadCardTrickDict());
        files->setSearchPaths(paths);
        savedHero = game()->getPlayerSelectedHeroCardType();
    }
    void TearDown() override
    {
        tutorial()->curState = tutorial()->nextState = 0;
        game()->setPlayerSelectedHeroCard(savedHero);
        game()->setCardTrickDict(nullptr);
        BattleFixture::TearDown();
    }
    static GameManager* game() { return GameManager::sharedManager(); }
    static TutorialManager* tutorial() { return TutorialManager::sharedManager(); }
    engine::Array* hand() { return deck()->getDeckArry(CardBelongTo_PlayerHand); }

    // The battle screen's start: the pile with its trick, the upper cells
    // dealt or locked, the first hand.
    void startBattle(const TutorialBattle& b)
    {
        setTutorialCheckpoint(b.checkpoint);
        enterBattleState(true);
        game()->_curLevel = b.level;
        game()->setPlayerSelectedHeroCard(b.heroType);
        deck()->createDeck();
        deck()->shuffleCard();
        if (b.upperCellsDealt) {
            ASSERT_NE(deck()->draw6CardForCardBoard(), nullptr);
        } else {
            for (int cell = 0; cell < 6; ++cell) deck()->setCardLocked(cell, 999);
        }
        drawUpToTheLimit();
    }
    void drawUpToTheLimit()
    {
        deck()->drawCardForPlayer(game()->getPlayer(), game()->getPlayerCardMaxNum());
        deck()->sortCardForPlayer();
    }
    void send(CardObject* card, int column)
    {
        card->cardBoardPos = engine::Vec2(static_cast<float>(column), 2);
        deck()->transferCard(card, CardBelongTo_Board);
    }
    // The hand card the drag rule sends to a slot, or none.
    CardObject* cardForSlot(int slot)
    {
        for (engine::Ref* object : *hand())
            if (auto* card = dynamic_cast<CardObject*>(object); card && tutorial()->isAllowToDragCard(card) == slot)
                return card;
        return nullptr;
    }
    // The check and the push that end a player's turn, then the draw of the next.
    void endTurn()
    {
        deck()->pushCard();
        drawUpToTheLimit();
    }
    void expectLines(const std::vector<PokerHand>& lines, const std::string& when)
    {
        deck()->updatePokerHandResult(nullptr);
        for (size_t line = 0; line < lines.size(); ++line)
            EXPECT_EQ(deck()->getCheckLineHand(static_cast<CheckLine>(line)), lines[line]) << when << ", line " << line;
    }

    int savedHero = 0;
};

}  // namespace

TEST_P(TutorialDeal, EveryDragStepFindsItsCardsAndTheirHand)
{
    const TutorialBattle& b = GetParam();
    startBattle(b);
    for (const ScriptedTurn& turn : b.turns) {
        tutorial()->curState = turn.dragStep;
        tutorial()->nextState = turn.dragStep + 1;
        const std::string when = "step " + std::to_string(turn.dragStep) + ", hand " + cardsText(hand());
        if (turn.dragStep != kDevilCardTurn) {
            for (int slot = 1; slot <= 3; ++slot) {
                CardObject* card = cardForSlot(slot);
                ASSERT_NE(card, nullptr) << when << ": nothing for slot " << slot;
                send(card, slot - 1);
            }
            expectLines(turn.lines, when);
        }
        endTurn();
    }
    for (int free = 1; free <= b.scoringFreeTurns; ++free) {
        const std::string when = "free turn " + std::to_string(free) + ", hand " + cardsText(hand());
        for (int column = 0; column < 3; ++column) send(static_cast<CardObject*>(hand()->objectAtIndex(0)), column);
        deck()->updatePokerHandResult(nullptr);
        EXPECT_NE(deck()->getCheckLineHand(CheckLine_BottomRow), PokerHand_None) << when;
        endTurn();
    }
}

INSTANTIATE_TEST_SUITE_P(TutorialBattles, TutorialDeal, ::testing::ValuesIn(kBattles));
