// The level-detail popup: the level's texts and pictures (a downloaded copy
// first, names that are not plain file names refused), the booster icon, the
// challenge through the partner choice or the tutorial's direct start, and the
// share panel's shared forms.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "Core/LanguageManager.h"
#include "GamePopupManager.h"
#include "Popup/FriendListPopup.h"
#include "Popup/LevelDetailPopup.h"
#include "ResultWorld.h"
#include "Tools/ServerManager.h"
#include "Tutorial/TutorialManager.h"
#include "base/String.h"
#include "platform/FileUtils.h"
#include "sprites/SpriteFrameCache.h"
#include "textures/Texture2D.h"

using namespace engine;

namespace {

// Opens the level-detail popup over a test scene and checks what it draws from the level's data
// and what its buttons set going. open() shows the popup through the shared manager and waits
// until it has slid in; the tests then read its labels and pictures or press its buttons through
// buttonPressed(). Level data, boosters, tutorial state and share state belong to the game and not
// to the popup, so tests change them before open(), and TearDown() puts back those that would
// reach the next test.
class LevelDetailTest : public ResultWorld {
protected:
    void SetUp() override
    {
        ResultWorld::SetUp();
        // Starts from an empty queue, so a popup taken out later is the one this test's press has
        // put in.
        GamePopupManager::purgeSharedInstance();
        game()->_isDungeonGame = false;
        game()->setLevelKey();
    }
    void TearDown() override
    {
        // A rewarded share is remembered in the system data for the rest of the run. Left set, it
        // would hide the share button for the tests that follow.
        game()->getSystemData()->shareFlag = 0;
        game()->getSystemData()->battleBoosters = nullptr;
        game()->getGameData()->tutorialStartState = TutorialManager::FinishedState;
        ResultWorld::TearDown();
    }
    LevelDetailPopup* open()
    {
        LevelDetailPopup* popup = LevelDetailPopup::create();
        GamePopupManager::sharedInstance()->showPopup(popup, nullptr, scene, 10, nullptr);
        // Half a second lets the popup finish sliding in; the button tests need it shown and at
        // rest.
        wait(0.5f);
        return popup;
    }
    // A sprite without a texture gives an empty path, so the comparison fails with a message and
    // not with a crash.
    static std::string picture(Sprite* sprite) { return sprite->getTexture() ? sprite->getTexture()->getPath() : ""; }
    static bool endsWith(const std::string& text, const std::string& end)
    {
        // The size is checked first because the subtraction is unsigned: with a text shorter than
        // the ending it would wrap round, and compare() would throw for a position past the end.
        return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
    }
    Dictionary* levelData() const { return game()->getLevelDataDict(-1); }
};

TEST_F(LevelDetailTest, ShowsTheLevelsTextsFiguresAndPictures)
{
    LevelDetailPopup* popup = open();
    EXPECT_EQ(popup->getTitleLabel()->getString(), "火焰山脈");
    EXPECT_EQ(popup->subtitleLabel()->getString(), "第9關");
    EXPECT_EQ(popup->stageLabel()->getString(), "5") << "three basic devils and two bosses";
    EXPECT_EQ(popup->staminaLabel()->getString(), "5");
    EXPECT_FALSE(popup->devilNameLabel()->getString().empty());
    // Just the ending is compared, since the folder in front of a bundled picture depends on where
    // the tests run.
    EXPECT_TRUE(endsWith(picture(popup->bossPicture()), "map_info_devil0005.png")) << picture(popup->bossPicture());
    EXPECT_TRUE(endsWith(picture(popup->backgroundPicture()), "level_bg_fire.png"));
    // The download folder is tried first, and its path is logged even when the file is not there
    // and the bundled picture is used.
    EXPECT_TRUE(logs.contains("\n\nImage path name: " + _folder + "/map_info_devil0005.png"));
    EXPECT_EQ(popup->rewardAmount()->getString(), "500");
    EXPECT_TRUE(popup->shareButton()->isVisible());
    EXPECT_EQ(popup->boosterIcon(), nullptr);
}

TEST_F(LevelDetailTest, ADownloadedPictureWinsAndANameThatIsNoPlainFileIsRefused)
{
    const std::string bundled = FileUtils::getInstance()->fullPathForFilename("map_info_devil0003.png");
    // The content is that of picture 0003 under the name of 0005, placed before the popup opens.
    // The test judges by the path: one in _folder means that the downloaded copy was taken.
    std::filesystem::copy_file(bundled, _folder + "/map_info_devil0005.png");
    EXPECT_EQ(picture(open()->bossPicture()), _folder + "/map_info_devil0005.png");

    struct Case { const char* name; };
    // One name climbs out of the folder, one goes into a subfolder and one uses a backslash. The
    // first two end in the name of a picture that exists, so a popup that merely cut the folder
    // off would show 0005 and fail the check for the default.
    const Case cases[] = {{"../map_info_devil0005.png"}, {"sub/map_info_devil0005.png"}, {"..\\x.png"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScopedEntries names(levelData(), {{"levelBossPNG", c.name}, {"levelBackgroundPNG", c.name}});
        LevelDetailPopup* popup = open();
        EXPECT_TRUE(endsWith(picture(popup->bossPicture()), "map_info_devil0001.png")) << "the default stays";
        EXPECT_TRUE(endsWith(picture(popup->backgroundPicture()), "map_info_bg01.png"));
        EXPECT_TRUE(logs.contains(std::string("LevelDetailPopup: picture name refused: ") + c.name));
    }
}

TEST_F(LevelDetailTest, TheFirstBoosterOfTheLevelWithAKnownTypeShowsItsIcon)
{
    // Four boosters, one match: the first belongs to another level, the second has an unknown
    // type, the third is taken with type 4, and the fourth comes too late although its type is
    // known.
    addBooster("level8", 3);
    addBooster("level9", 9);  // of no known type: passed over
    addBooster("level9", 4);
    addBooster("level9", 2);
    LevelDetailPopup* popup = open();
    ASSERT_NE(popup->boosterIcon(), nullptr);
    EXPECT_EQ(popup->boosterIcon()->getPosition(), Vec2(-125, -15));
    EXPECT_TRUE(popup->boosterIcon()->isFrameDisplayed(SpriteFrameCache::getInstance()->spriteFrameByName("level_buff_exp_up.png")));
}

// The introduction's text is patchable data: only a text with one "%s"
// formats; any other conversion shows the level's name alone, logged.
TEST_F(LevelDetailTest, TheShareIntroductionFormatsOnlyATextWithOneName)
{
    struct Case {
        const char* text;
        const char* shown;
    };
    // "%%" is a literal percent sign and does not count as a conversion, so "100%% %s" still takes
    // one name. "%5s" would format a name too, but its width makes it something other than a plain
    // "%s", and it is refused.
    const Case cases[] = {
        {"分享%s的進度", "分享第9關的進度"},
        {"100%% %s", "100% 第9關"},
        {"%s%s", "第9關"},
        {"%d關", "第9關"},
        {"%n%s", "第9關"},
        {"%5s", "第9關"},
        {"分享進度", "第9關"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        ScopedEntries texts(game()->getLanguageDataDict(), {{"LevelDetail_ShareIntroduction", c.text}});
        // Without this the refusal logged by one case would still be found by the next.
        logs.clear();
        std::string shown = open()->introductionLabel()->getString();
        // The label's text can hold line breaks, which are no part of the comparison.
        shown.erase(std::remove(shown.begin(), shown.end(), '\n'), shown.end());
        EXPECT_EQ(shown, c.shown);
        // Worked out from the expected text: the bare name means a refusal. A case whose text is
        // "%s" alone would break this, as it formats to the same result.
        const bool formatted = std::string(c.shown) != "第9關";
        EXPECT_EQ(logs.containsSubstring("does not take one name"), !formatted);
    }
}

TEST_F(LevelDetailTest, TheChallengeQueuesThePartnerChoiceAndSlidesOut)
{
    LevelDetailPopup* popup = open();
    popup->buttonPressed(popup->challengeButton());
    // Taking the popup out of the queue shows that it was waiting there and had not been opened
    // over this one, which is still sliding out.
    auto* list = dynamic_cast<FriendListPopup*>(GamePopupManager::sharedInstance()->dequeuePopup());
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->getMode(), PlayerCellType_HelperChoice);
    // A null here tells the list that the partner is for a normal level and not for a dungeon.
    EXPECT_EQ(list->getDungeonData(), nullptr);
    EXPECT_EQ(popup->getAnimationStatus(), RQPopup::Hiding);
}

// The tutorial's chapter decides, not the stored checkpoint: the answer
// that stores 14 may have been lost, and 52 is stored before its lesson ends.
TEST_F(LevelDetailTest, AtCheckpoint14TheChallengeStartsTheBattleWithNoPartnerAndNoStamina)
{
    struct Case { const char* what; int checkpoint; int machineStep; bool direct; };
    // The last two fields decide together. Step 0 leaves the decision to the checkpoint, so 14
    // starts directly and 20 does not. In the other rows the step wins: checkpoint 3 starts
    // directly and 52 does not.
    const Case cases[] = {
        {"checkpoint 14", 14, 0, true},
        {"another checkpoint", 20, 0, false},
        {"the first map lesson, its checkpoint's answer lost", 3, TutorialState_GameMenu1StartBattle2, true},
        {"the second map lesson, 52 stored ahead", 52, TutorialState_GameMenu2StartBattle4, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GamePopupManager::purgeSharedInstance();
        game()->getGameData()->tutorialStartState = c.checkpoint;
        TutorialManager::sharedManager()->reset();
        // Both steps are set after reset(), so that it cannot overwrite them.
        TutorialManager::sharedManager()->curState = c.machineStep;
        TutorialManager::sharedManager()->nextState = c.machineStep;
        // A stored partner and an empty stamina would both show in a normal start. The direct
        // start has to send "friendId" -1 all the same and go through with 0 stamina.
        game()->getFriendListData()->partnerPlayerId = 5;
        game()->setPlayerSTA(0);
        LevelDetailPopup* popup = open();
        const size_t sent = requests().size();
        popup->buttonPressed(popup->challengeButton());
        if (!c.direct) {
            EXPECT_EQ(requests().size(), sent);
            EXPECT_NE(dynamic_cast<FriendListPopup*>(GamePopupManager::sharedInstance()->dequeuePopup()), nullptr);
            wait(1.0f);  // slid out before the next case's popup manager
            continue;
        }
        ASSERT_EQ(requests().size(), sent + 1);
        EXPECT_EQ(requests().back(), R"(inGame_startSinglePlayBattle { "tutorialKey" : "level9", "friendId" : -1 })");
        EXPECT_TRUE(popup->getIsBattleConfirm());
        EXPECT_EQ(game()->getPlayerSTA(), 0);
        // The popup registers itself for the server's answer; the call below plays that answer by
        // hand.
        EXPECT_EQ(ServerManager::sharedManager()->getGeneralHelperEventHandler(), popup);
        if (c.machineStep == 0) {  // the switch once: a second would find the battle state begun
            ServerManager::sharedManager()->getGeneralHelperEventHandler()->singleBattleRequestCompleted(true);
            EXPECT_EQ(game()->_nextGameState, GameState_InGame);
        }
        // The next case opens a popup of its own, so the manager must not go on pointing to this
        // one.
        ServerManager::sharedManager()->setGeneralHelperEventHandler(nullptr);
    }
    TutorialManager::sharedManager()->reset();
}

TEST_F(LevelDetailTest, ARewardedShareTurnsThePanelIntoItsSharedFormForTheRestOfTheRun)
{
    LanguageManager* texts = LanguageManager::sharedManager();
    LevelDetailPopup* popup = open();
    // A failed share changes nothing on the panel, so the player can try again.
    popup->handleFBShareCompleted(false);
    EXPECT_TRUE(logs.contains("fb share failed"));
    EXPECT_TRUE(popup->shareButton()->isVisible());

    popup->handleFBShareCompleted(true);
    EXPECT_EQ(popup->introductionLabel()->getString(), texts->getLocalizedStringByKey(MessageKey_LevelDetail_ShareCompleted)->getString());
    EXPECT_EQ(popup->rewardCaption()->getString(), texts->getLocalizedStringByKey(MessageKey_LevelDetail_ShareHaveGot)->getString());
    EXPECT_FALSE(popup->shareButton()->isVisible());

    // A popup opened later has seen no share itself and reads the remembered state. Its text is
    // the "finished" one, not the "completed" one shown right after the share.
    LevelDetailPopup* later = open();
    EXPECT_EQ(later->introductionLabel()->getString(), texts->getLocalizedStringByKey(MessageKey_LevelDetail_ShareFinished)->getString());
    EXPECT_FALSE(later->shareButton()->isVisible());
}

TEST_F(LevelDetailTest, TheCloseButtonClicksAndClosesAtOnce)
{
    LevelDetailPopup* popup = open();
    clearSounds();
    EXPECT_TRUE(popup->buttonPressed(popup->getCloseItem()));
    EXPECT_EQ(effectsPlayed("SE_Click.mp3"), 1);
    // Read with no wait in between: closing removes the popup within the press, where the
    // challenge button leaves it in the scene while it hides.
    EXPECT_EQ(popup->getParent(), nullptr) << "no slide out after showing";
}

}  // namespace
