// The options page and the game settings: the column of buttons, what each
// opens, the patch re-download and its handler slot, the two switches kept
// in the system record (saved at once, so they survive a restart) and the
// sound manager obeying them.
#include <gtest/gtest.h>

#include "Core/RecordStoreManager.h"
#include "Core/SoundManager.h"
#include "GamePopupManager.h"
#include "HubWorld.h"
#include "Panel/GameSettingPanel.h"
#include "Panel/OptionPanel.h"
#include "Popup/CreditPagePopup.h"
#include "Popup/DevilBookPopup.h"
#include "Popup/FriendCodePopup.h"
#include "Tools/ServerManager.h"
#include "Core/PlayerData.h"
#include "audio/AudioEngine.h"
#include "labels/LabelBMFont.h"
#include "menus/Menu.h"
#include "menus/MenuItemLabel.h"
#include "platform/FileUtils.h"
#include "platform/UserDefault.h"

using namespace engine;

namespace {

// Opens the page the way a player does, by tapping. Both openers return null when the top popup is
// of another type, so tests assert on the result before using it.
class OptionWorld : public HubWorld {
protected:
    OptionPanel* openOptions()
    {
        openHub();
        tap(bar()->getItemSetting());
        advance(0.4f);
        return dynamic_cast<OptionPanel*>(topPopup());
    }
    // The popup is looked up right after the tap, with no frames run in between; options must not
    // be null.
    GameSettingPanel* openSettings(OptionPanel* options)
    {
        tap(options->getSettingItem());
        return dynamic_cast<GameSettingPanel*>(topPopup());
    }
    // Matches on part of the path, so the folder in front of the file name does not matter. The
    // event list keeps growing, so compare two counts instead of expecting a fixed one.
    int musicStarts(const std::string& file) const
    {
        int count = 0;
        for (const AudioEvent& e : AudioEngine::getInstance()->events())
            count += e.call == "playBackgroundMusic" && e.path.find(file) != std::string::npos;
        return count;
    }
};

// The buttons in the order the menu holds them as children; children of other types are skipped.
// Only items really placed in the menu appear, which is how a hidden button shows up as missing.
std::vector<Node*> column(OptionPanel* panel)
{
    std::vector<Node*> items;
    for (Node* child : panel->getMenu()->getChildren())
        if (dynamic_cast<MZMenuItem*>(child)) items.push_back(child);
    return items;
}

}  // namespace

TEST_F(OptionWorld, TheColumnOffersTheInvitationCodeOnlyWhileFriendCodesAreOpen)
{
    for (bool codes : {false, true}) {
        SCOPED_TRACE(codes);
        game()->setEnableFriendCode(codes);
        OptionPanel* panel = openOptions();
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(panel->getIdentity(), OptionPanel::IDENTITY);
        EXPECT_EQ(panel->getMenu()->getPosition(), Vec2(0, 10));
        std::vector<Node*> expected = {panel->getAlbumItem(), panel->getSettingItem(), panel->getCreditItem(),
                                       panel->getReDownloadItem()};
        // The invitation code goes in second place, between album and settings, making five
        // buttons instead of four.
        if (codes) expected.insert(expected.begin() + 1, panel->getInvitationCodeItem());
        EXPECT_EQ(column(panel), expected);
        // The step down depends on the lower item's own height: an item 30 points high sits 40
        // below the one above it.
        for (size_t i = 1; i < expected.size(); ++i) {
            const float gap = expected[i - 1]->getPositionY() - expected[i]->getPositionY();
            EXPECT_FLOAT_EQ(gap, expected[i]->getContentSize().height + 10) << "top to bottom, 10 points apart";
        }
        EXPECT_EQ(panel->getInvitationCodeItem()->getItemLabel()->getString(), "輸入招待碼");
        EXPECT_FLOAT_EQ(panel->getAlbumItem()->getItemLabel()->getFontSize(), 18);
        // The item exists even when it is left out of the column, so its press can be sent
        // directly. The panel has to refuse it by returning false.
        if (!codes) {
            EXPECT_FALSE(panel->buttonPressed(panel->getInvitationCodeItem())) << "not reachable either";
        }
        // Leaves the game menu so that the next pass opens the hub and the panel again under the
        // other setting.
        flow()->switchState(GameState_MainMenu);
        advance(1.1f);
    }
    game()->setEnableFriendCode(false);
}

TEST_F(OptionWorld, EachButtonOpensItsPopupOverThePanel)
{
    game()->setEnableFriendCode(true);
    OptionPanel* panel = openOptions();
    ASSERT_NE(panel, nullptr);
    // zAbove is the popup's z order relative to the panel: 1 puts it one level higher, 0 on the
    // same level.
    struct Case {
        const char* name;
        MZMenuItem* item;
        int identity;
        int zAbove;
    } cases[] = {
        {"album", panel->getAlbumItem(), DevilBookPopup::IDENTITY, 1},
        {"invitation code", panel->getInvitationCodeItem(), FriendCodePopup::IDENTITY, 1},
        {"settings", panel->getSettingItem(), GameSettingPanel::IDENTITY, 0},
        {"credits", panel->getCreditItem(), CreditPagePopup::IDENTITY, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(panel->buttonPressed(c.item));
        RQPopup* popup = topPopup();
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->getIdentity(), c.identity);
        // The popup is a sibling of the panel, not its child, so the z orders compared next are on
        // the same scale.
        EXPECT_EQ(popup->getParent(), panel->getParent());
        EXPECT_EQ(popup->getZOrder(), panel->getZOrder() + c.zAbove);
        EXPECT_EQ(popup->getPopupDelegate(), nullptr);
        // Taken down by hand, from the stack as well as the scene, so that the next case starts
        // with the panel on top. A popup left on the stack would also break the final check that
        // the panel is the top one.
        GamePopupManager::sharedInstance()->removeFromStack(popup);
        popup->removeFromParentAndCleanup(true);
    }
    EXPECT_EQ(topPopup(), panel) << "the options stay open under them";
    game()->setEnableFriendCode(false);
}

TEST_F(OptionWorld, ARedownloadHoldsTheHelperSlotUntilThePanelGoes)
{
    OptionPanel* panel = openOptions();
    ASSERT_NE(panel, nullptr);
    tap(panel->getReDownloadItem());
    ServerManager* server = ServerManager::sharedManager();
    // The slot holds the panel itself while the request is out, so it must be emptied before the
    // panel goes away.
    EXPECT_EQ(server->getGeneralHelperEventHandler(), panel);
    EXPECT_EQ(sent("reDownloadPatch"), 1);
    answerAll();
    advance(0.3f);
    // The completion is called directly here; it is the first of the two ways the slot is given
    // back.
    panel->reDownloadPatchCompleted();
    EXPECT_EQ(server->getGeneralHelperEventHandler(), nullptr);

    // Second round: the slot can be taken again after its release. This time the test makes no
    // completion call, which leaves the release to the panel's removal.
    tap(panel->getReDownloadItem());
    EXPECT_EQ(server->getGeneralHelperEventHandler(), panel);
    answerAll();
    advance(0.3f);
    // The next page switch removes the panel: its slot is given back.
    tap(bar()->getItemMap());
    advance(0.4f);
    EXPECT_EQ(server->getGeneralHelperEventHandler(), nullptr);
}

TEST_F(OptionWorld, TheSwitchesShowTheRecordAndDriveTheSound)
{
    // The two settings start out different, so a panel that mixed up its switches would fail the
    // checks below.
    game()->setMusicOn(true);
    game()->setSoundOn(false);
    OptionPanel* options = openOptions();
    ASSERT_NE(options, nullptr);
    GameSettingPanel* settings = openSettings(options);
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(settings->getTitleLabel()->getString(), "遊戲設定");
    EXPECT_EQ(settings->getMusicSwitch()->getSelectedIndex(), GameSettingPanel::kOn);
    EXPECT_EQ(settings->getEffectsSwitch()->getSelectedIndex(), GameSettingPanel::kOff);
    EXPECT_EQ(settings->getMusicSwitch()->getPosition(), Vec2(80, 70));
    EXPECT_EQ(settings->getEffectsSwitch()->getPosition(), Vec2(80, 10));

    AudioEngine* audio = AudioEngine::getInstance();
    tap(settings->getMusicSwitch());
    EXPECT_FALSE(game()->isMusicOn());
    // Switching off both silences and pauses the music; switching on has to undo both.
    EXPECT_FLOAT_EQ(audio->getBackgroundMusicVolume(), 0);
    EXPECT_TRUE(audio->isMusicPaused());
    // Counted after the music went off, so the difference of one below belongs to the second tap
    // alone. Merely resuming the paused track would leave the count unchanged.
    const int starts = musicStarts("BGM_MainMenu.mp3");
    tap(settings->getMusicSwitch());
    EXPECT_TRUE(game()->isMusicOn());
    EXPECT_EQ(musicStarts("BGM_MainMenu.mp3"), starts + 1) << "played again from its start";
    EXPECT_FLOAT_EQ(audio->getBackgroundMusicVolume(), 0.6f);
    EXPECT_FALSE(audio->isMusicPaused());

    // Effects began switched off, so the first tap turns them on and the second off again, the
    // state the last check needs.
    tap(settings->getEffectsSwitch());
    EXPECT_TRUE(game()->isSoundOn());
    EXPECT_FLOAT_EQ(audio->getEffectsVolume(), 1);
    tap(settings->getEffectsSwitch());
    EXPECT_FALSE(game()->isSoundOn());
    EXPECT_FLOAT_EQ(audio->getEffectsVolume(), 0);
    // Counted after the last tap, so a click sound from the taps cannot disturb the comparison.
    const int clicks = effectsPlayed("SE_Click.mp3");
    SoundManager::sharedManager()->playsfx(SE_Click);
    EXPECT_EQ(effectsPlayed("SE_Click.mp3"), clicks) << "no effect while the switch is off";
}

TEST_F(OptionWorld, TheSwitchesAreSavedAtOnceAndSurviveARestart)
{
    // Both start on and are tapped off, so reading off after the restart can only come from the
    // taps having been saved.
    game()->setMusicOn(true);
    game()->setSoundOn(true);
    GameSettingPanel* settings = openSettings(openOptions());
    ASSERT_NE(settings, nullptr);
    tap(settings->getMusicSwitch());
    tap(settings->getEffectsSwitch());
    // The app is killed now: nothing else saves, and a new run reads the file.
    const std::string store = FileUtils::getInstance()->getWritablePath() + "UserDefault.xml";
    // Reloading the store from its file and then the records discards what is only in memory.
    // Without both steps the checks could pass on values that never reached the disk.
    UserDefault::resetForTests(store);
    game()->loadRecords();
    EXPECT_FALSE(game()->isMusicOn());
    EXPECT_FALSE(game()->isSoundOn());
}

TEST_F(OptionWorld, TheCreditsTellTheAccountAndBuildUntilATapAnywhere)
{
    struct Case {
        const char* name;
        int playerId;
        // The id is padded to nine digits and split into threes: 12345678 becomes 012345678 and
        // then 012 345 678, while 4321 needs five leading zeros.
        const char* idLine;
    } cases[] = {
        {"eight digits", 12345678, "ID: 012 345 678"},
        {"below a million, still three groups", 4321, "ID: 000 004 321"},
    };
    OptionPanel* panel = openOptions();
    ASSERT_NE(panel, nullptr);
    game()->getPlayerData()->secretCode = 987654;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Set before the tap, because the page opened by it has to show this case's id.
        game()->getPlayerData()->playerId = c.playerId;
        tap(panel->getCreditItem());
        advance(0.6f);
        auto* credits = dynamic_cast<CreditPagePopup*>(topPopup());
        ASSERT_NE(credits, nullptr);
        EXPECT_EQ(credits->getBackgroundNode()->getContentSize(), Size(320, 568));
        // The anchor is the corner of the text that sits at the position: (0, 1) is top left, (1,
        // 1) top right. On the 320 by 568 page the id line thus starts 2 points below the top
        // edge, and the patch and version lines end 5 points from the right edge.
        struct Line {
            const char* text;
            Vec2 anchor;
            Vec2 position;
        } lines[] = {
            {c.idLine, Vec2(0, 1), Vec2(5, 566)},
            {"SC: 987654", Vec2(0, 1), Vec2(3, 552)},
            {"Patch 0", Vec2(1, 1), Vec2(315, 28)},     // a new patch record
            {"Version 0 (0)", Vec2(1, 1), Vec2(315, 15)},  // no host app: its fallback answers
        };
        for (int i = 0; i < 4; ++i) {
            LabelBMFont* line = credits->lineAt(i);
            ASSERT_NE(line, nullptr) << i;
            EXPECT_EQ(line->getString(), lines[i].text);
            EXPECT_EQ(line->getAnchorPoint(), lines[i].anchor) << lines[i].text;
            EXPECT_EQ(line->getPosition(), lines[i].position) << lines[i].text;
            EXPECT_EQ(line->getParent(), credits->getBackgroundNode());
        }
        EXPECT_FALSE(bar()->areBarsShown()) << "the bars slide away under the page";

        // A point on the page rather than a button, since a tap anywhere closes it; the wait lets
        // the closing finish.
        tapAt(Vec2(40, 300));
        advance(0.6f);
        // Looks at the nodes themselves, so a page that left the stack but stayed on screen would
        // be noticed. The panel must be on top again for the next case to tap its credits button.
        EXPECT_EQ(shownWithIdentity(CreditPagePopup::IDENTITY), 0);
        EXPECT_TRUE(bar()->areBarsShown());
        EXPECT_EQ(topPopup(), panel);
    }
}
