// The poker-hand check: crystals into the devil-card icons, healing lines,
// bombs and traps, the combo boards and the damage they build, the
// timeline up to the Attack request, and the auto-send button.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BattleLayerWorld.h"
#include "Core/GameManager.h"
#include "Deck/CardSprite.h"
#include "Deck/DeckManager.h"
#include "GamePopupManager.h"
#include "InGame/ComboResultBoardSprite.h"
#include "InGame/DevilIconSprite.h"
#include "InGame/GameEndLayer.h"
#include "Tutorial/TutorialManager.h"
#include "labels/LabelBMFont.h"
#include "menus/MenuItem.h"

namespace {

// One card and its cell: x is the column from the left, y the row from the top, so y = 2 is the
// bottom row.
struct Placed {
    int x, y;
    CardNum num;
    CardSuit suit;
};

// Calls the check directly on a board laid by hand. The game loop's state is pinned to the check
// step, and what the check asks for next is read from the loop's request field.
class BattleCheckTest : public BattleLayerWorld {
protected:
    void SetUp() override
    {
        BattleLayerWorld::SetUp();
        // With an attack of 100 the damage equals the total percent, which keeps the expected
        // numbers easy to follow.
        hero->setBaseATK(100);
        GameManager::sharedManager()->_curLoopState = GameLoopState_CheckPokerHand;
        // Zero stands for no request yet; secondsUntilRequest waits for this field to change.
        GameManager::sharedManager()->_nextLoopState = 0;
    }
    void TearDown() override
    {
        // The managers are shared between tests, so a tutorial begun in one of them is put back to
        // finished before the next fixture is built.
        GameManager::sharedManager()->getGameData()->tutorialStartState = TutorialManager::FinishedState;
        TutorialManager::sharedManager()->reset();
        BattleLayerWorld::TearDown();
    }

    static CardObject* onBoard(const Placed& p)
    {
        CardObject* card = CardObject::normalCard(p.num, p.suit);
        card->cardBoardPos = engine::Vec2(static_cast<float>(p.x), static_cast<float>(p.y));
        DeckManager::sharedManager()->transferCard(card, CardBelongTo_Board);
        return card;
    }
    static void board(std::initializer_list<Placed> cards)
    {
        for (const Placed& p : cards) onBoard(p);
    }
    // Team cards in the slots whose icons take crystals of those suits.
    std::vector<DevilIconSprite*> iconsOfSuits(std::initializer_list<CardSuit> suits)
    {
        // The icons are made from the equipped team, so the cards go in first and the icon board
        // is loaded afterwards.
        int slot = 0;
        for (size_t i = 0; i < suits.size(); ++i) equip(slot++);
        battle->loadDevilIconBoardLayer();
        std::vector<DevilIconSprite*> icons;
        slot = 0;
        for (CardSuit suit : suits) {
            icons.push_back(battle->getDevilIconSprite(slot++));
            // Overwrites the suit the icon was loaded with, so a test can choose which crystals it
            // takes whatever card is equipped.
            icons.back()->cardSuit = suit;
        }
        return icons;
    }
    // Runs frames until the Attack or PushCard request lands; answers the seconds it took.
    float secondsUntilRequest(float limit = 8)
    {
        const unsigned int frames = engine::TestClock::framesFor(limit);
        // Counted from 1, so a request that lands in the first frame answers 1/30 s and not 0.
        for (unsigned int frame = 1; frame <= frames; ++frame) {
            advanceFrames(1);
            if (GameManager::sharedManager()->_nextLoopState != 0) return static_cast<float>(frame) / 30.0f;
        }
        // A request that does not come within the limit answers -1, which fails every time
        // comparison. Tests that drop the answer check the request or its results themselves.
        return -1;
    }
    static GameManager* game() { return GameManager::sharedManager(); }
};

TEST_F(BattleCheckTest, AnIconsFirstCrystalOfTheCheckIsAHundredAndEachLaterOneTen)
{
    struct Case {
        const char* what;
        std::vector<Placed> row;
        std::vector<float> arrivals;  // seconds after the check starts
        std::vector<int> percents;
        int healed;  // the hero's REC is 300
    };
    // In the pair just the two hearts feed the heart icon and the diamond does not, hence two
    // steps. The straight flush has three hearts and three steps, but as an attacking hand it
    // heals nothing.
    const Case cases[] = {
        {"a healing pair, two hearts",
         {{0, 2, CardNum_5, CardSuit_Heart}, {1, 2, CardNum_5, CardSuit_Diamond}, {2, 2, CardNum_9, CardSuit_Heart}},
         {0.5f, 0.6f},
         {100, 110},
         360},
        {"a straight flush of hearts",
         {{0, 2, CardNum_5, CardSuit_Heart}, {1, 2, CardNum_6, CardSuit_Heart}, {2, 2, CardNum_7, CardSuit_Heart}},
         {0.5f, 0.6f, 0.7f},
         {100, 110, 120},
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DeckManager::sharedManager()->cleanDeck();
        for (const Placed& p : c.row) onBoard(p);
        // The team is emptied so that equipping starts at the first slot again for each case.
        hero->itemDevilCardArry->removeAllObjects();
        DevilIconSprite* icon = iconsOfSuits({CardSuit_Heart})[0];
        // Set back for each case, so the healing of the first row does not count towards the
        // second. The pair is expected to leave 100 + 360 = 460.
        hero->setCurHP(100);
        battle->checkPokerHand();
        std::vector<float> changes;
        std::vector<int> values;
        float last = icon->absorbedPercent;
        // One second of frames, enough for the last crystal at 0.7 s and too short for a second
        // line to matter.
        for (int frame = 1; frame <= 30; ++frame) {
            advanceFrames(1);
            // Each change is noted once, with the frame it showed in. Two crystals landing in one
            // frame would appear as a single step, and the counts would no longer match.
            if (icon->absorbedPercent == last) continue;
            last = icon->absorbedPercent;
            changes.push_back(static_cast<float>(frame) / 30.0f);
            values.push_back(static_cast<int>(last));
        }
        EXPECT_EQ(values, c.percents);
        ASSERT_EQ(changes.size(), c.arrivals.size());
        // The margin is about two frames at 30 a second.
        for (size_t i = 0; i < changes.size(); ++i) EXPECT_NEAR(changes[i], c.arrivals[i], 0.07f) << "crystal " << i;
        EXPECT_EQ(hero->getCurHP(), 100 + c.healed);
        // Breaks off the rest of this check's timeline, which would otherwise run on into the next
        // case.
        battle->stopAllActions();
    }
}

// Each of the six lines on its own: a straight (20 %) in its cells and
// nothing else on the board, so no other line can stand in for it.
TEST_F(BattleCheckTest, AHandOnAnyOneLineAloneIsResolvedFliesItsBoardCountsItsDamageAndSounds)
{
    const struct {
        const char* what;
        CheckLine line;
    } cases[] = {
        {"the bottom row", CheckLine_BottomRow},           {"the left column", CheckLine_LeftColumn},
        {"the middle column", CheckLine_MiddleColumn},     {"the right column", CheckLine_RightColumn},
        {"the rising diagonal", CheckLine_RisingDiagonal}, {"the falling diagonal", CheckLine_FallingDiagonal},
    };
    // Consecutive numbers in three different suits make a plain straight, so no flush can raise
    // the 20 %. The single heart gives exactly one crystal to the heart icon.
    const CardNum nums[3] = {CardNum_5, CardNum_6, CardNum_7};
    const CardSuit suits[3] = {CardSuit_Heart, CardSuit_Club, CardSuit_Spade};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        DeckManager::sharedManager()->cleanDeck();
        battle->resetComboResultBoard();
        hero->itemDevilCardArry->removeAllObjects();
        DevilIconSprite* hearts = iconsOfSuits({CardSuit_Heart})[0];
        for (int k = 0; k < 3; ++k) {
            // The cells come from the deck's own table for the line, column first and row second.
            // The diagonals are thus laid as the check itself reads them.
            const auto& cell = DeckManager::kCheckLineCells[c.line][k];
            onBoard({cell[0], cell[1], nums[k], suits[k]});
        }
        clearSounds();
        // The previous case left its Attack request standing, and the wait below would end in its
        // first frame if that were not cleared.
        game()->resetNextState();
        battle->checkPokerHand();
        secondsUntilRequest();
        EXPECT_EQ(game()->_nextLoopState, GameLoopState_Attack);
        EXPECT_EQ(game()->_comboCount, 1);
        // Boards are handed out from index 0 in the order the lines resolve, so a lone line uses
        // the first one whichever line it is.
        ComboResultBoardSprite* board = battle->getComboResultBoard(0);
        ASSERT_NE(board, nullptr);
        EXPECT_EQ(board->checkLine, c.line);
        EXPECT_EQ(board->getPosition().y, 50) << "the board flew";
        EXPECT_EQ(battle->playerDmgPercent, 20);
        EXPECT_EQ(battle->playerDmgValue, 120) << "100 × (20 + 100) / 100";
        EXPECT_EQ(hearts->absorbedPercent, 100) << "the line's heart charged its icon";
        EXPECT_EQ(effectsPlayed("SE_MakeCombo1.mp3"), 1);
        EXPECT_EQ(effectsPlayed("SE_AbsorbGem.mp3"), 1);
        EXPECT_EQ(effectsPlayed("SE_DamageIncrease1.mp3"), 1);
        battle->stopAllActions();
    }
}

TEST_F(BattleCheckTest, ALaterLineGivesTenPerCrystalAndTwoIconsOfASuitEachGetTheirOwnHundred)
{
    // The bottom row and the left column are both straight flushes of hearts.
    board({{0, 2, CardNum_5, CardSuit_Heart}, {1, 2, CardNum_6, CardSuit_Heart}, {2, 2, CardNum_7, CardSuit_Heart},
           {0, 1, CardNum_6, CardSuit_Heart}, {0, 0, CardNum_7, CardSuit_Heart}});
    hero->setBaseATK(100);
    // Two heart icons and one club icon: every heart crystal must reach both heart icons in full,
    // not be shared out between them.
    const auto icons = iconsOfSuits({CardSuit_Heart, CardSuit_Heart, CardSuit_Club});
    DevilIconSprite* first = icons[0];
    DevilIconSprite* second = icons[1];
    DevilIconSprite* clubs = icons[2];
    battle->checkPokerHand();
    // Enough for both lines, which start 0.8 s apart, and their crystals. The corner card (0, 2)
    // lies on both lines and gives a crystal each time, so five cards yield six.
    advance(2.0f);
    EXPECT_EQ(first->absorbedPercent, 150) << "100 + 10 + 10, then 10 + 10 + 10";
    EXPECT_EQ(second->absorbedPercent, 150);
    EXPECT_EQ(clubs->absorbedPercent, 0) << "no club on either line";
}

TEST_F(BattleCheckTest, WithoutAHandOrWithTheDevilBeatenTheStepGoesStraightToThePush)
{
    struct Case {
        const char* what;
        bool devilBeaten;
        std::vector<Placed> row;
    };
    // The second row is a straight flush that would score at any other time, so going straight to
    // the push can be explained by the beaten devil alone.
    const Case cases[] = {
        {"no line makes a hand", false,
         {{0, 2, CardNum_2, CardSuit_Heart}, {1, 2, CardNum_9, CardSuit_Club}, {2, 2, CardNum_K, CardSuit_Spade}}},
        {"the devil is beaten", true,
         {{0, 2, CardNum_5, CardSuit_Heart}, {1, 2, CardNum_6, CardSuit_Heart}, {2, 2, CardNum_7, CardSuit_Heart}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DeckManager::sharedManager()->cleanDeck();
        for (const Placed& p : c.row) onBoard(p);
        // Brought back to full health first, so the case's own flag decides whether the devil
        // counts as beaten.
        devil->restoreFullHP();
        if (c.devilBeaten) devil->setCurHP(0);
        game()->resetNextState();
        battle->checkPokerHand();
        // Accepts the first two frames. The -1 of a request that did not come falls outside the
        // margin.
        EXPECT_NEAR(secondsUntilRequest(), 0.03f, 0.04f);
        EXPECT_EQ(game()->_nextLoopState, GameLoopState_PushCard);
        EXPECT_FALSE(battle->playerDmgLabel->isVisible());
        EXPECT_EQ(game()->_comboCount, 0);
    }
}

TEST_F(BattleCheckTest, BombsOnAHandLineNeverKillTheHero)
{
    // Both bombs lie on the bottom row, whose 5-6-7 of hearts is a hand, so the check sets them
    // off together: 50 + 40 = 90 against 60 HP.
    CardObject* bombs[] = {onBoard({0, 2, CardNum_5, CardSuit_Heart}), onBoard({1, 2, CardNum_6, CardSuit_Heart})};
    onBoard({2, 2, CardNum_7, CardSuit_Heart});
    bombs[0]->specialCardType = SpecialCardType_Bomb;
    bombs[0]->specialCardValue = 50;
    bombs[1]->specialCardType = SpecialCardType_Bomb;
    bombs[1]->specialCardValue = 40;
    hero->setCurHP(60);
    battle->checkPokerHand();
    advance(1.0f);
    EXPECT_EQ(hero->getCurHP(), 1) << "90 of bombs take 59";
    // The card loses its bomb type when it goes off, so a second line through the same cell would
    // not hurt the hero again.
    EXPECT_FALSE(bombs[0]->isBombCard()) << "a bomb goes off once";
}

TEST_F(BattleCheckTest, TheAttackIsRequestedWhenTheBoardsHaveFlown)
{
    struct Case {
        const char* what;
        std::vector<Placed> cards;
        bool trapOnBottomRow;
        int resolved;
        float seconds;  // lines 0.8 apart, finish 0.8 after the last, 0.2 + N × 0.4 + 0.3
    };
    // Every chained wait starts a frame after the one before it ends, and the
    // request's own 0.01 s lands two frames on: a frame per line plus four.
    const std::vector<Placed> rowAndColumn = {{0, 2, CardNum_5, CardSuit_Heart}, {1, 2, CardNum_6, CardSuit_Heart},
                                              {2, 2, CardNum_7, CardSuit_Heart}, {0, 1, CardNum_6, CardSuit_Club},
                                              {0, 0, CardNum_7, CardSuit_Spade}};
    // Worked through for two lines: 1.6 + 0.2 + 0.8 + 0.3 = 2.9 s, plus (2 + 4) / 30 = 0.2 s of
    // frame delay, gives 3.1 s. One line takes 1.7 s plus 5/30 s. A trapped line costs no time at
    // all, so the third case takes as long as the first.
    const Case cases[] = {
        {"one line", {rowAndColumn.begin(), rowAndColumn.begin() + 3}, false, 1, 0.8f + 0.2f + 0.4f + 0.3f},
        {"two lines", rowAndColumn, false, 2, 1.6f + 0.2f + 0.8f + 0.3f},
        {"a trap on the first of two", rowAndColumn, true, 1, 0.8f + 0.2f + 0.4f + 0.3f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DeckManager::sharedManager()->cleanDeck();
        for (const Placed& p : c.cards) onBoard(p);
        if (c.trapOnBottomRow) {
            // The trap lies on the middle cell of the bottom row. On the corner (0, 2) it would
            // sit on the left column too, and that line has to stay free of it here.
            CardObject* trap = DeckManager::sharedManager()->cardAt(1, 2);
            trap->specialCardType = SpecialCardType_Trap;
        }
        // Cleared so that the wait below measures this case's request and not the Attack left over
        // from the one before.
        game()->resetNextState();
        battle->checkPokerHand();
        EXPECT_NEAR(secondsUntilRequest(), c.seconds + static_cast<float>(c.resolved + 4) / 30.0f, 0.01f);
        EXPECT_EQ(game()->_nextLoopState, GameLoopState_Attack);
        EXPECT_EQ(game()->_comboCount, c.resolved);
        battle->stopAllActions();
    }
}

TEST_F(BattleCheckTest, EachFlyingBoardRaisesTheDamageByItsHandsPercent)
{
    // A straight flush (80 %) on the bottom row, a straight (20 %) up the left column.
    board({{0, 2, CardNum_5, CardSuit_Heart}, {1, 2, CardNum_6, CardSuit_Heart}, {2, 2, CardNum_7, CardSuit_Heart},
           {0, 1, CardNum_6, CardSuit_Club}, {0, 0, CardNum_7, CardSuit_Spade}});
    hero->setBaseATK(100);
    battle->checkPokerHand();
    // Returns once Attack is requested, and by then both boards have flown and added their share.
    secondsUntilRequest();
    EXPECT_EQ(battle->playerDmgPercent, 100);
    EXPECT_EQ(battle->playerDmgValue, 200) << "100 × (80 + 20 + 100) / 100";
    // The label shows the whole factor, the 100 % base included, while playerDmgPercent holds the
    // hands' part without it.
    EXPECT_EQ(battle->finalComboPercentLabel->getString(), "x200%");
    EXPECT_EQ(battle->finalComboLabel->getString(), "2 Combo!");
    // The sound number follows the order of the flying boards, so the first and the second hand
    // each have their own.
    EXPECT_EQ(effectsPlayed("SE_DamageIncrease1.mp3"), 1);
    EXPECT_EQ(effectsPlayed("SE_DamageIncrease2.mp3"), 1);
}

TEST_F(BattleCheckTest, TheDamageRoundsTheTalentsShareAsAFloat)
{
    struct Case {
        int base, percentSum, talent, damage;
    };
    // The hands' percent is added to 100 and the talent then scales the result, with 100 as no
    // change: 100 × 120 % × 150 % = 180. The base of 101 gives 151.5 and becomes 152, where
    // cutting off would give 151. A base of 0 stays 0 whatever the percents are.
    const Case cases[] = {{100, 0, 100, 100}, {100, 20, 150, 180}, {333, 5, 150, 524}, {101, 0, 150, 152}, {0, 80, 150, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(InGameLayer::comboDamage(c.base, c.percentSum, c.talent), c.damage)
            << c.base << " " << c.percentSum << " " << c.talent;
}

TEST_F(BattleCheckTest, OnlyBoardsOfThisChecksAttackAndHealingLinesFlyAndCount)
{
    // The leader is imprisoned: its healing pairs are jailed lines (state 3).
    equip(0)->itemImprisonedTurns = 3;
    // The bottom row is the healing pair and the left column a straight. The column reads 4, 6, 5
    // from the top, so the numbers need not stand in order to count.
    board({{0, 2, CardNum_5, CardSuit_Heart}, {1, 2, CardNum_5, CardSuit_Club}, {2, 2, CardNum_9, CardSuit_Spade},
           {0, 1, CardNum_6, CardSuit_Club}, {0, 0, CardNum_4, CardSuit_Spade}});
    battle->checkPokerHand();
    secondsUntilRequest();
    // The bottom row is resolved first and takes board 0; the straight up the column gets board 1.
    ComboResultBoardSprite* jailed = battle->getComboResultBoard(0);
    ComboResultBoardSprite* straight = battle->getComboResultBoard(1);
    EXPECT_EQ(game()->_comboCount, 2) << "the jailed line still slides its board in";
    EXPECT_EQ(jailed->getPosition().y, -32) << "and that board stays";
    EXPECT_EQ(straight->getPosition().y, 50) << "the straight's board flew";
    EXPECT_EQ(battle->playerDmgPercent, 20) << "only the straight's percent counts";

    // The next check's single board: the older boards are not counted again.
    DeckManager::sharedManager()->cleanDeck();
    board({{0, 2, CardNum_5, CardSuit_Heart}, {1, 2, CardNum_6, CardSuit_Club}, {2, 2, CardNum_7, CardSuit_Spade}});
    // Sends the boards back to their resting place before the second check. A board that stays
    // there can then be told from one that was used again.
    battle->resetComboResultBoard();
    game()->resetNextState();
    battle->checkPokerHand();
    secondsUntilRequest();
    // The sum starts afresh with each check: 20 from the single straight and not 40.
    EXPECT_EQ(battle->playerDmgPercent, 20);
    EXPECT_EQ(battle->getComboResultBoard(1)->getPosition(), engine::Vec2(-100, 0)) << "untouched since the reset";
}

TEST_F(BattleCheckTest, TheTutorialHoldsTheCheckAfterALineUntilItResumesIt)
{
    game()->getGameData()->tutorialStartState = 30;
    // A tutorial in progress together with this flag makes the check stop after the line it is
    // resolving.
    TutorialManager::sharedManager()->lockingCheckPokerHand = true;
    board({{0, 2, CardNum_5, CardSuit_Heart}, {1, 2, CardNum_6, CardSuit_Heart}, {2, 2, CardNum_7, CardSuit_Heart},
           {0, 1, CardNum_6, CardSuit_Club}, {0, 0, CardNum_7, CardSuit_Spade}});
    battle->checkPokerHand();
    advance(3.0f);
    EXPECT_EQ(game()->_comboCount, 1);
    EXPECT_FALSE(TutorialManager::sharedManager()->isLockingCheckPokerHand()) << "the hold is handed back";
    EXPECT_EQ(game()->_nextLoopState, 0);
    // Resumes at the line the check stopped at. That line is counted within this very call, before
    // any frame has passed.
    battle->setCheckLineAnim();  // the teaching popup closed
    EXPECT_EQ(game()->_comboCount, 2);
    // Measured from the resumption: one line's 0.8 s is left, but both boards still have to fly,
    // hence 2 × 0.4 s. The frame delay is that of one line plus four.
    EXPECT_NEAR(secondsUntilRequest(), 0.8f + 0.2f + 0.8f + 0.3f + 5.0f / 30.0f, 0.01f);
}

// Reuses the check's fixture for its cleanup and helpers, but moves the loop to the step in which
// the player may send cards.
class AutoSendTest : public BattleCheckTest {
protected:
    void SetUp() override
    {
        BattleCheckTest::SetUp();
        game()->_curLoopState = GameLoopState_SendCard;
        // The pair of fives is the one hand these cards can make, so the best play is known: three
        // cards go and two stay.
        for (CardNum num : {CardNum_2, CardNum_5, CardNum_5, CardNum_9, CardNum_K}) {
            CardObject* card = giveHandCard(num, CardSuit_Club);
            // Cards put straight into the hand are given their sprites here and hung on the lower
            // layer, as the press moves the cards on screen.
            card->initSprite();
            battle->getBotLayer()->addChild(card->getSprite());
        }
    }
    // Counts the hand cards that stand on a cell; after the cards are sent they no longer belong
    // to the hand.
    int placedCards() const { return DeckManager::sharedManager()->getSelectedCardNumForPlayer(); }
};

TEST_F(AutoSendTest, ThePressPlacesTheBestPlayAndLocksInput)
{
    battle->autoSendCard(battle->autoSendCardButton.get());
    EXPECT_EQ(placedCards(), 3);
    EXPECT_TRUE(battle->isUsingSkill);
    // One drag sound for each card placed, which shows that the cards go down one by one and not
    // as a group.
    EXPECT_EQ(effectsPlayed("SE_CardDrag.mp3"), 3);
    advance(0.4f);
    EXPECT_EQ(DeckManager::sharedManager()->getDeckArry(CardBelongTo_PlayerHand)->count(), 2u) << "sent";
}

TEST_F(AutoSendTest, AGuardedPressOnlyClicksAndPulses)
{
    struct Case {
        const char* what;
        // A plain function pointer is enough, as none of the lambdas captures anything; the layer
        // is passed in and the managers are reached through their shared instances.
        void (*guard)(InGameLayer*);
        int clicks;
    };
    const Case cases[] = {
        {"a skill in use", [](InGameLayer* layer) { layer->isUsingSkill = true; }, 1},
        {"the devil's turn", [](InGameLayer*) { GameManager::sharedManager()->setDevilActive(); }, 1},
        {"another step", [](InGameLayer*) { GameManager::sharedManager()->_curLoopState = GameLoopState_DrawCard; }, 1},
        {"fewer than three hand cards",
         [](InGameLayer*) {
             // The hand is not filled up again between cases, so this one comes after those that
             // need enough cards to play. The result screen that follows still stands out, since
             // it stops even the click.
             engine::Array* hand = DeckManager::sharedManager()->getDeckArry(CardBelongTo_PlayerHand);
             while (hand->count() > 2) hand->removeLastObject();
         },
         1},
        {"the result screen", [](InGameLayer* layer) { layer->setGameEndLayer(GameEndLayer::create()); }, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        clearSounds();
        c.guard(battle);
        engine::MenuItem* button = battle->autoSendCardButton.get();
        battle->autoSendCard(button);
        EXPECT_EQ(placedCards(), 0);
        EXPECT_EQ(effectsPlayed("SE_Click.mp3"), c.clicks);
        // The click and the pulse go together: where the press is swallowed whole, the button does
        // not move either.
        EXPECT_EQ(button->getNumberOfRunningActions() > 0, c.clicks == 1) << "the pulse";
        // Lets the pulse run out, so that a button found moving in the next case was set off by
        // that case's own press.
        advance(0.3f);
        // From here on each guard is lifted again, whichever one was set, so the next case is held
        // back by its own reason alone.
        battle->setGameEndLayer(nullptr);
        battle->isUsingSkill = false;
        game()->setPlayerActive();
        game()->_curLoopState = GameLoopState_SendCard;
    }
}

TEST_F(AutoSendTest, ASecondPressInTheSameTurnPlacesNothingMore)
{
    battle->autoSendCard(battle->autoSendCardButton.get());
    advance(0.3f);
    // Forgets the three drag sounds of the first press, so any sound counted below comes from the
    // second.
    clearSounds();
    battle->autoSendCard(battle->autoSendCardButton.get());
    EXPECT_EQ(effectsPlayed("SE_CardDrag.mp3"), 0);
}

}  // namespace
