// The tutorial's step machine: the tick and the step lock, the checkpoints
// it stores as the steps move on, the release, popup hides, the resume after
// a login and the end.
#include <gtest/gtest.h>

#include <functional>

#include "Battle/Item.h"
#include "Core/FriendData.h"
#include "Core/FriendListData.h"
#include "Deck/DeckManager.h"
#include "GamePopupManager.h"
#include "TutorialWorld.h"
#include "Tutorial/TutorialDragCardMessagePopup.h"
#include "Tutorial/TutorialMessagePopup.h"
#include "base/Array.h"

using namespace engine;

// A reset leaves both the current and the pending step at 0, so a tick has no step to enter. The
// idle machine must therefore behave the same with the locks off and on: no step taken, no
// checkpoint stored, no request sent.
TEST_F(TutorialWorld, AFreshMachineDoesNothingWhateverItsLocks)
{
    tutorial()->reset();
    // Both locks switch together here. Three ticks per setting show that the machine stays idle
    // over several frames, not just on the first one.
    for (bool locked : {false, true}) {
        tutorial()->lockingState = locked;
        tutorial()->lockingGameLoop = locked;
        for (int frame = 0; frame < 3; ++frame) tick();
        EXPECT_EQ(tutorial()->getTutorialState(), 0);
        EXPECT_EQ(tutorial()->getNextState(), 0);
    }
    EXPECT_TRUE(checkpointsSent().empty());
    EXPECT_TRUE(requests().empty());
}

// A tick makes the pending step current and picks the one after it as pending, unless the step
// lock is set. The test ticks once with the lock and once after the release, so the lock alone
// explains the difference.
TEST_F(TutorialWorld, TheStepLockHoldsThePendingStepUntilTheRelease)
{
    openHub();
    putAt(TutorialState_GameMenu1WorldMap, TutorialState_GameMenu1NextLevel);
    // No message has been shown at this point, so the lock is set by hand to stand for a step that
    // still waits for the player.
    tutorial()->lockingState = true;
    tick();
    EXPECT_EQ(tutorial()->getTutorialState(), TutorialState_GameMenu1WorldMap) << "held by the lock";
    tutorial()->unlockState();
    tick();
    EXPECT_EQ(tutorial()->getTutorialState(), TutorialState_GameMenu1NextLevel);
    // The step just entered has already named its follower, but it took the lock again while
    // entering. A further tick would hold here until the next release.
    EXPECT_EQ(tutorial()->getNextState(), TutorialState_GameMenu1StartBattle1);
    EXPECT_TRUE(tutorial()->isLockingState()) << "the message is up: the machine waits for it";
}

// Where the machine stands after one tick from a step, and what it stored.
TEST_F(TutorialWorld, CheckpointsAreStoredAsTheStepsMoveOn)
{
    openHub();
    // Each row gives the two steps before the tick and the two expected after it. In the first
    // row, 12 with 13 pending and a result of 1 runs step 13, moves on to 14 as both current and
    // pending, and stores 14. An empty stored list means that the tick must send no checkpoint.
    struct Case {
        const char* name;
        int current, pending;
        std::function<void(GameManager*)> before;
        int afterCurrent, afterPending;
        bool locked;
        std::vector<int> stored;
    } cases[] = {
        {"a won battle enters the next chapter, released", 12, 13, [](GameManager* g) { g->_gameResult = 1; }, 14,
         14, false, {14}},
        {"a battle won with a treasure devil is won too", 12, 13, [](GameManager* g) { g->_gameResult = 3; }, 14, 14,
         false, {14}},
        {"a lost battle keeps the machine at its last step", 12, 13, [](GameManager* g) { g->_gameResult = 2; }, 12,
         13, false, {}},
        {"the step before a checkpoint never waits", 18, 19, nullptr, 20, 20, false, {20}},
        {"a checkpoint step runs straight on", 19, 20, nullptr, 20, 21, false, {}},
        {"step 21 needs no answer", 20, 21, nullptr, 21, 22, false, {}},
        {"after step 45 checkpoint 52 is stored while the lesson goes on", 44, 45, nullptr, 45, 46, true, {52}},
        {"after step 100 checkpoint 101 is stored", 99, 100, nullptr, 100, 101, true, {101}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The rows share one world, so the log is emptied first. Otherwise a checkpoint sent by an
        // earlier row would be counted for this one.
        log.clear();
        // The result goes back to 0 before the row's own setup runs, so a win from one row cannot
        // decide the next.
        game()->_gameResult = 0;
        // The battle steps play on the battle screen, the others on the hub.
        if (c.pending == 13) showBattleScreen();
        if (c.pending == 14) game()->_curGameState = GameState_GameMenu;
        // Rows that need no setup pass nullptr, which makes an empty std::function. Calling an
        // empty one throws, hence the test before the call.
        if (c.before) c.before(game());
        putAt(c.current, c.pending);
        tick();
        EXPECT_EQ(tutorial()->getTutorialState(), c.afterCurrent);
        EXPECT_EQ(tutorial()->getNextState(), c.afterPending);
        EXPECT_EQ(tutorial()->isLockingState(), c.locked);
        EXPECT_EQ(checkpointsSent(), c.stored);
        // A step may leave its message on screen. Each popup is closed and given half a second to
        // hide before the next is looked up, so the following row starts without popups over it.
        while (topPopup()) {
            topPopup()->triggerClose();
            advance(0.5f);
        }
    }
    // Checked once after all the rows. The last of them sent 101, so a machine that wrote its own
    // checkpoints into the record would show 101 here instead of the starting value.
    EXPECT_EQ(game()->getTutorialStartState(), TutorialState_GameMenu1Prepare)
        << "only the server's answer changes the record";
}

// Setting all three locks at once shows which ones a release touches. The poker hand lock has to
// survive it, so code that sets that lock must clear it by another way.
TEST_F(TutorialWorld, TheReleaseClearsTheStepAndLoopLocksButNeverThePokerHandLock)
{
    tutorial()->lockingState = true;
    tutorial()->lockingGameLoop = true;
    tutorial()->lockingCheckPokerHand = true;
    tutorial()->unlockState();
    EXPECT_FALSE(tutorial()->isLockingState());
    EXPECT_FALSE(tutorial()->isLockingGameLoop());
    EXPECT_TRUE(tutorial()->isLockingCheckPokerHand());

    // With the record at the finished value the game is no longer in the tutorial. The release
    // then returns without touching the step lock, so a lock set after the end stays set.
    game()->getGameData()->tutorialStartState = TutorialManager::FinishedState;
    tutorial()->lockingState = true;
    tutorial()->unlockState();
    EXPECT_TRUE(tutorial()->isLockingState()) << "outside the tutorial nothing is released";
}

// The release takes two stages when a drag message is on top: the call closes the popup, and the
// popup's hiding then reports back to the machine, which clears the lock. Clearing it at once
// would let the next step start under a message still closing.
TEST_F(TutorialWorld, AReleaseWithTheDragMessageOnTopOnlyClosesIt)
{
    openHub();
    putAt(TutorialState_Battle1DragCard1, TutorialState_Battle1UnlockStraight);
    tutorial()->lockingState = true;
    // The machine is passed as the popup's delegate. Without that last argument the hiding would
    // not reach it and the lock would stay set.
    GamePopupManager::sharedInstance()->showPopup(TutorialDragCardMessagePopup::create(TutorialState_Battle1DragCard1),
                                                  nullptr, hub(), 1, tutorial());
    // Lets the show animation end, so the release meets a popup that is fully up.
    advance(0.5f);
    tutorial()->unlockState();
    EXPECT_TRUE(tutorial()->isLockingState()) << "the message closes first";
    advance(0.5f);
    EXPECT_EQ(topPopup(), nullptr);
    EXPECT_FALSE(tutorial()->isLockingState()) << "its hiding releases";
}

// Here unlockState is not called by the test. The release has to come from the popup's hide notice
// to its delegate, the path a player takes by closing a message.
TEST_F(TutorialWorld, AMessageThatHidesReleasesItsStep)
{
    openHub();
    putAt(TutorialState_GameMenu1WorldMap, TutorialState_GameMenu1NextLevel);
    // The message is shown directly and not by a tick, so the lock that a step would take with its
    // message is set by hand.
    tutorial()->lockingState = true;
    GamePopupManager::sharedInstance()->showPopup(TutorialMessagePopup::create(TutorialState_GameMenu1WorldMap),
                                                  nullptr, hub(), 1, tutorial());
    advance(0.5f);
    // Stops the test if the popup did not come up, since the next line would go through a null
    // pointer.
    ASSERT_NE(topPopup(), nullptr);
    topPopup()->triggerClose();
    advance(0.5f);
    EXPECT_EQ(topPopup(), nullptr);
    EXPECT_FALSE(tutorial()->isLockingState());
}

// One tick crosses two steps here: the pending Skill2 runs through to Skill3, and Skill4 becomes
// pending. The arrows must then survive one release and go with the second, so the exemption is
// used up once.
TEST_F(TutorialWorld, TheDevilCardArrowsOutliveTheFirstReleaseAfterStep81)
{
    openHub();
    showBattleScreen();
    putAt(TutorialState_Battle4DevilCardSkill1, TutorialState_Battle4DevilCardSkill2);
    tick();
    EXPECT_EQ(tutorial()->getTutorialState(), TutorialState_Battle4DevilCardSkill3) << "81 passes through 82";
    EXPECT_EQ(tutorial()->getNextState(), TutorialState_Battle4DevilCardSkill4);
    EXPECT_TRUE(tutorial()->isLockingState());
    tutorial()->addBotArrowEffect(hub(), Vec2(100, 100), false);
    // The count is recorded instead of assumed, because one arrow call may add more than one
    // object. The assertion after it rules out an empty array, which would make the next
    // comparison pass for nothing.
    const unsigned int shown = tutorial()->getEffectArray()->count();
    ASSERT_GT(shown, 0u);
    tutorial()->unlockState();
    EXPECT_EQ(tutorial()->getEffectArray()->count(), shown) << "the first release keeps them";
    tutorial()->unlockState();
    EXPECT_EQ(tutorial()->getEffectArray()->count(), 0u);
}

// The screen is worked out from the stored record alone, with no tick and no running step.
// Chapters of battle give InGame, the lessons between them give GameMenu, and checkpoint 1 gives
// Story.
TEST_F(TutorialWorld, TheGameStateOfEachCheckpoint)
{
    struct Case {
        int checkpoint;
        GameState state;
    } cases[] = {{1, GameState_Story},     {3, GameState_InGame},    {14, GameState_GameMenu}, {20, GameState_InGame},
                 {33, GameState_GameMenu}, {52, GameState_InGame},   {63, GameState_GameMenu}, {79, GameState_InGame},
                 {94, GameState_GameMenu}, {101, GameState_GameMenu}};
    for (const Case& c : cases) {
        game()->getGameData()->tutorialStartState = c.checkpoint;
        EXPECT_EQ(tutorial()->getGameStateFromTutorialState(), c.state) << c.checkpoint;
    }
}

// A login resumes at the stored checkpoint: the chapter's level, its
// screen, the checkpoint stored again and, for a battle, its start request.
TEST_F(TutorialWorld, ALoginResumesAtEveryCheckpoint)
{
    // Checkpoint 101 differs from the rest: it is not stored again, and the machine stays at 0
    // with 101 pending until a tick runs it. The other rows end with the checkpoint as both
    // current and pending step.
    struct Case {
        int checkpoint;
        int level;
        GameState screen;  // GameState_None: the battle start is asked for instead
        std::vector<int> stored;
        int current, pending;
    } cases[] = {
        {1, 1, GameState_Story, {1}, 1, 1},          {3, 1, GameState_None, {3}, 3, 3},
        {14, 2, GameState_GameMenu, {14}, 14, 14},    {20, 2, GameState_None, {20}, 20, 20},
        {33, 3, GameState_GameMenu, {33}, 33, 33},    {52, 3, GameState_None, {52}, 52, 52},
        {63, 4, GameState_GameMenu, {63}, 63, 63},    {79, 4, GameState_None, {79}, 79, 79},
        {94, 5, GameState_GameMenu, {94}, 94, 94},    {101, 5, GameState_GameMenu, {}, 0, 101},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.checkpoint);
        // Clears the steps left by the previous row, so the values checked below come from this
        // resume.
        tutorial()->reset();
        log.clear();
        // No row expects level 9, so a resume that forgets to set the level fails here.
        game()->_curLevel = 9;
        // The battle start is checked as an increase over this count, which holds whatever was
        // sent before.
        const int battleStarts = sent("inGame_startSinglePlayBattle");
        game()->getGameData()->tutorialStartState = c.checkpoint;
        tutorial()->resumeTutorial();
        EXPECT_EQ(game()->_curLevel, c.level);
        EXPECT_EQ(checkpointsSent(), c.stored);
        EXPECT_EQ(tutorial()->getTutorialState(), c.current);
        EXPECT_EQ(tutorial()->getNextState(), c.pending);
        // A resumed step must not start locked, or the following tick could not run it.
        EXPECT_FALSE(tutorial()->isLockingState());
        // The battle request has to go out inside the resume call, so it is checked at once. A
        // change of screen takes time, and the other branch advances 1.5 s before looking.
        if (c.screen == GameState_None) {
            EXPECT_EQ(sent("inGame_startSinglePlayBattle"), battleStarts + 1);
        } else {
            advance(1.5f);
            EXPECT_EQ(game()->_curGameState, c.screen);
        }
    }
}

TEST_F(TutorialWorld, TheBattlePartnerOfAResume)
{
    FriendListData* friends = game()->getFriendListData();
    // The list of offered players holds this one entry at most, so the random draw has a single
    // possible outcome and the test can expect 777.
    auto* only = FriendData::data();
    only->playerId = 777;
    auto* aFriend = FriendData::data();
    aFriend->playerId = 888;
    // The partner is chosen in order: a drawn player, then a friend, then -1 for nobody. Battles 1
    // and 2 skip this choice and give -1 although both lists are filled.
    struct Case {
        const char* name;
        int checkpoint;
        bool withPlayer;
        bool withFriend;
        int partner;
    } cases[] = {
        {"battle 1 goes alone", 3, true, true, -1},
        {"battle 2 goes alone", 20, true, true, -1},
        {"battle 3 takes a player drawn at random", 52, true, true, 777},
        {"battle 4 takes a player drawn at random", 79, true, false, 777},
        {"nobody offered: a friend", 79, false, true, 888},
        {"nobody offered and no friend: no partner", 52, false, false, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both lists are replaced for each row, so a player or friend from an earlier row cannot
        // be picked again.
        friends->randomPlayerArray = Array::create();
        if (c.withPlayer) friends->randomPlayerArray->addObject(only);
        friends->friendArray = Array::create();
        if (c.withFriend) friends->friendArray->addObject(aFriend);
        // A stale partner that no row expects. The resume must overwrite it even when the answer
        // is -1, or the battle would start with the partner of an earlier one.
        friends->partnerPlayerId = 5;
        game()->getGameData()->tutorialStartState = c.checkpoint;
        tutorial()->resumeTutorial();
        EXPECT_EQ(friends->partnerPlayerId, c.partner);
    }
}

// Slots 0 to 2 are filled, and the resume must empty the first two. The third card is the control:
// it shows that the resume does not simply clear the whole team.
TEST_F(TutorialWorld, AResumeAtTheCardLessonTakesTheFirstTwoTeamCardsOff)
{
    Array* owned = game()->getPlayerData()->getPlayerItemArray();
    for (int slot = 0; slot < 3; ++slot) {
        Item* card = Item::createItemDevilCardFromDevil(1, 1);
        // The three cards are made alike, so the slot number is what sets them apart for the
        // lookups below.
        card->setItemSelectedPos(slot);
        owned->addObject(card);
    }
    game()->getGameData()->tutorialStartState = TutorialState_GameMenu2Prepare;
    tutorial()->resumeTutorial();
    EXPECT_EQ(game()->getItemBySelectedPos(0), nullptr);
    EXPECT_EQ(game()->getItemBySelectedPos(1), nullptr);
    EXPECT_NE(game()->getItemBySelectedPos(2), nullptr);
}

// The chapter the tutorial plays is the machine's while it runs: a stored
// checkpoint may lag (an answer late or lost) or lead (52, 79, 101 are
// stored before their chapters start).
TEST_F(TutorialWorld, TheChapterIsTheMachinesWhileItRunsAndTheStoredCheckpointBefore)
{
    // The rows set the machine and the record separately. With the machine at 0 and 0 the record
    // decides. Otherwise the chapter holding the machine's step wins: in the last row the record
    // already reads Battle3Prepare, yet the second lesson is still the chapter.
    struct Case {
        const char* what;
        int current, pending, stored, chapter;
    };
    const Case cases[] = {
        {"a fresh machine", 0, 0, TutorialState_GameMenu1Prepare, TutorialState_GameMenu1Prepare},
        {"a resume about to run its checkpoint", 0, TutorialState_Battle2Prepare, TutorialState_Battle2Prepare,
         TutorialState_Battle2Prepare},
        {"the map lesson with checkpoint 14's answer lost", TutorialState_GameMenu1StartBattle2,
         TutorialState_GameMenu1End, TutorialState_Battle1Prepare, TutorialState_GameMenu1Prepare},
        {"battle 2 with checkpoint 20's answer lost", TutorialState_Battle2Healing, TutorialState_Battle2DragCard1,
         TutorialState_GameMenu1Prepare, TutorialState_Battle2Prepare},
        {"the second lesson's end, 52 stored ahead", TutorialState_GameMenu2StartBattle4,
         TutorialState_GameMenu2Partner, TutorialState_Battle3Prepare, TutorialState_GameMenu2Prepare},
    };
    for (const Case& c : cases) {
        putAt(c.current, c.pending);
        game()->getGameData()->tutorialStartState = c.stored;
        EXPECT_EQ(TutorialManager::getCurrentCheckpoint(), c.chapter) << c.what;
    }

    // Battle 2 deals by its own rules although the record still reads 14: no joker.
    putAt(TutorialState_Battle2Prepare, TutorialState_Battle2DevilAttack);
    game()->getGameData()->tutorialStartState = TutorialState_GameMenu1Prepare;
    DeckManager* deck = DeckManager::sharedManager();
    // The deck manager is shared between tests, so cards left from earlier would be counted. It is
    // cleaned again at the end for the tests that follow.
    deck->cleanDeck();
    deck->createDeck();
    // Four suits of thirteen cards make 52, so a single joker would already show up in the count.
    EXPECT_EQ(deck->getDeckArry(CardBelongTo_Deck)->count(), 52u);
    deck->cleanDeck();
}

TEST_F(TutorialWorld, AResumeAtTheEndFinishesTheTutorialOnTheFirstTick)
{
    game()->getGameData()->tutorialStartState = TutorialState_TutorialEnd;
    // The sheet is loaded first so that the null check after the tick proves a release, not that
    // nothing was ever loaded.
    tutorial()->loadSpriteSheet();
    tutorial()->resumeTutorial();
    // The change to the menu is queued by the resume itself, before any tick runs the end step.
    EXPECT_EQ(game()->_nextGameState, GameState_GameMenu);
    tick();
    EXPECT_EQ(tutorial()->getTutorialState(), 0);
    EXPECT_EQ(tutorial()->getNextState(), 0);
    // One tick does the whole ending: it zeroes the steps, stores the finished value, asks for the
    // patch and drops the sheet and the effects.
    EXPECT_EQ(checkpointsSent(), std::vector<int>{TutorialManager::FinishedState});
    EXPECT_EQ(sent("downloadPatch"), 1);
    EXPECT_EQ(tutorial()->getSpriteSheet(), nullptr);
    EXPECT_EQ(tutorial()->getEffectArray(), nullptr);
    EXPECT_FALSE(TutorialManager::isInTutorial()) << "ended by the machine, before the server answers 102";
    tutorial()->unlockState();  // harmless before the server's answer

    // Called by hand in place of a finished download. By now the sheet and the effect array are
    // gone, so the handler has to work without them.
    tutorial()->handleDownloadPatchCompleted();
    EXPECT_TRUE(log.contains("TutorialManager::handleDownloadPatchCompleted()"));
}
