/*
 * Checks the content and layout of the four login popups: news, login reward, friend points and
 * mail notice. Most tests create a popup without showing it, then read its labels, sprites and
 * positions; only the web page frame needs the popup on a stage. The popups draw on the shared
 * game data and the writable folder, so a test fills those first and creates the popup afterwards.
 * Positions inside a popup are measured from its middle.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "LoginWorld.h"
#include "base/Log.h"
#include "labels/LabelTTF.h"
#include "Popup/FriendPointEarnedPopup.h"
#include "Popup/LoginRewardPopup.h"
#include "Popup/NewMailNoticePopup.h"
#include "Popup/NoticeNewsPopup.h"
#include "sprites/Sprite.h"
#include "textures/Texture2D.h"
#include "Tools/Popup/RQPopupAnimationPop.h"

using namespace engine;
using logintest::LoginWorld;

namespace {

// The label among the node's direct children that shows the text, or null.
LabelTTF* labelShowing(Node* node, const std::string& text)
{
    if (!node) return nullptr;
    for (Node* child : node->getChildren()) {
        auto* label = dynamic_cast<LabelTTF*>(child);
        // The match is exact, spaces included, and the first matching child wins.
        if (label && label->getString() == text) return label;
    }
    return nullptr;
}

// A null node gives an empty list, so a missing row fails the caller's size check instead of being
// dereferenced.
std::vector<Node*> childrenOf(Node* node)
{
    return node ? node->getChildren() : std::vector<Node*>{};
}

// Writes to the shared game data, so it has to run before the popup that shows these amounts is
// created.
void setLoginBonus(LoginWorld& world, int gems, int gold, int friendPoints)
{
    GameData* data = world.game()->getGameData();
    data->loginRowGemReward = gems;
    data->loginRowGoldReward = gold;
    data->loginRowFriendPointReward = friendPoints;
}

}  // namespace

TEST(LoginPopups, EachStepHasItsIdentityTitleAndOkButton)
{
    LoginWorld world;
    struct Expected {
        // The test holds its own reference, as these popups are never added to a scene that would
        // keep them.
        RefPtr<MZNoticePopup> popup;
        int identity;
        const char* title;
        Size size;
    };
    const Expected steps[] = {
        {NoticeNewsPopup::create(true), 23, "最新消息", Size(300, 400)},
        {LoginRewardPopup::create(), 42, "登入", Size(280, 200)},
        {FriendPointEarnedPopup::create(), 43, "榮譽點數", Size(280, 200)},
        {NewMailNoticePopup::create(1), 24, "新訊息", Size(280, 200)},
    };
    for (const Expected& step : steps) {
        SCOPED_TRACE(step.title);
        EXPECT_EQ(step.popup->getIdentity(), step.identity);
        ASSERT_NE(step.popup->getTitleLabel(), nullptr);
        EXPECT_EQ(step.popup->getTitleLabel()->getString(), step.title);
        EXPECT_EQ(step.popup->getContentSize(), step.size);
        ASSERT_NE(step.popup->getCloseItem(), nullptr);
        EXPECT_EQ(step.popup->getCloseItem()->getItemLabel()->getString(), "確定");
        // The button sits 35 points above the lower edge. For the news page that is -400 / 2 + 35
        // = -165, and for the 200 point high popups -200 / 2 + 35 = -65.
        EXPECT_EQ(step.popup->getCloseItem()->getPosition(), Vec2(0, -step.size.height / 2 + 35));
    }
}

TEST(LoginPopups, NewsPageReadsTheWrittenPageAndPopsInAndOut)
{
    LoginWorld world;
    // The capture has to be in place before the popup is created, because the path is logged
    // during creation.
    LogCapture log;
    RefPtr<NoticeNewsPopup> news = NoticeNewsPopup::create(true);
    const std::string page = world.folder() + "/notices.html";
    EXPECT_TRUE(news->isInChain());
    EXPECT_EQ(news->getFilePath(), page);
    EXPECT_TRUE(news->isLocalPage());
    EXPECT_TRUE(log.contains("_filePath : " + page));
    EXPECT_NE(dynamic_cast<RQPopupAnimationPop*>(news->getAnimation()), nullptr);
    EXPECT_FALSE(NoticeNewsPopup::create(false)->isInChain());
}

TEST(LoginPopups, NewsPageFrameIsCentredAboveThePopupsMiddleFromTheTopLeft)
{
    LoginWorld world;
    NoticeNewsPopup* news = NoticeNewsPopup::create(false);
    world.popups()->showPopupOnTop(news, nullptr, world.popups());
    world.settle();
    // The popup stands at the window's centre (160, 240); the page is centred
    // 15 points above it, i.e. 225 points below the top edge.
    const Rect frame = news->getWebViewFrame();
    // The frame counts from the top left corner: 160 - 250 / 2 = 35 across and 225 - 380 / 2 = 35
    // down.
    EXPECT_EQ(frame.origin, Vec2(35, 35));
    EXPECT_EQ(frame.size, Size(250, 380));
}

TEST(LoginPopups, LoginBonusShowsStreakAndTotalInTheGapsOfTheirTexts)
{
    LoginWorld world;
    GameData* data = world.game()->getGameData();
    data->curLoginRow = 4;
    data->totalLoginDays = 31;
    RefPtr<LoginRewardPopup> popup = LoginRewardPopup::create();

    Node* streak = popup->getStreakGroup();
    ASSERT_NE(streak, nullptr);
    EXPECT_EQ(streak->getPosition(), Vec2(-120, -35));
    // The run of spaces in the text is the gap for the number, which is a label of its own. Text
    // and number are siblings in one group, so moving the group keeps them aligned.
    LabelTTF* streakText = labelShowing(streak, "連續登入     天");
    LabelTTF* streakNumber = labelShowing(streak, "4");
    ASSERT_NE(streakText, nullptr);
    ASSERT_NE(streakNumber, nullptr);
    // The left group's text is anchored at its left end and grows to the right from -120, so its
    // number has a positive offset.
    EXPECT_EQ(streakText->getAnchorPoint(), Vec2(0, 0.5f));
    EXPECT_EQ(streakNumber->getPosition(), Vec2(70, 0));
    EXPECT_EQ(streakNumber->getFontSize(), 15);
    EXPECT_EQ(streakNumber->getColor(), Color3B::BLACK);

    Node* total = popup->getTotalGroup();
    ASSERT_NE(total, nullptr);
    EXPECT_EQ(total->getPosition(), Vec2(120, -35));
    LabelTTF* totalText = labelShowing(total, "總共登入     天");
    LabelTTF* totalNumber = labelShowing(total, "31");
    ASSERT_NE(totalText, nullptr);
    ASSERT_NE(totalNumber, nullptr);
    // The right group mirrors this: the text ends at 120 and grows to the left, which is why the
    // number's offset is negative.
    EXPECT_EQ(totalText->getAnchorPoint(), Vec2(1, 0.5f));
    EXPECT_EQ(totalNumber->getPosition(), Vec2(-25, 0));
}

TEST(LoginPopups, LoginBonusRowShowsOnlyWhatWasGranted)
{
    struct Case {
        const char* name;
        int gems, gold, friendPoints;
        std::vector<std::string> amounts;  // in row order; empty: no row at all
    };
    // A kind appears only when its amount is above zero, and the rest close up without a gap. With
    // 3 gems, no gold and 20 friend points, the row holds "3" and then "20".
    const Case cases[] = {
        {"gold only", 0, 100, 0, {"100"}},
        {"everything", 5, 100, 7, {"5", "100", "7"}},
        {"gems and friend points", 3, 0, 20, {"3", "20"}},
        {"nothing granted", 0, 0, 0, {}},
        {"negative amounts count as none", -5, 0, -1, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LoginWorld world;
        setLoginBonus(world, c.gems, c.gold, c.friendPoints);
        RefPtr<LoginRewardPopup> popup = LoginRewardPopup::create();
        Node* row = popup->getBonusRow();
        if (c.amounts.empty()) {
            EXPECT_EQ(row, nullptr);
            continue;
        }
        ASSERT_NE(row, nullptr);
        // The title, then an amount and its icon per granted kind.
        const std::vector<Node*> parts = childrenOf(row);
        // One title plus two nodes per kind, so two granted kinds give 1 + 2 * 2 = 5 children. The
        // indexing below relies on this count and order.
        ASSERT_EQ(parts.size(), 1 + 2 * c.amounts.size());
        auto* title = dynamic_cast<LabelTTF*>(parts[0]);
        ASSERT_NE(title, nullptr);
        EXPECT_EQ(title->getString(), "登入獎勵");
        EXPECT_EQ(title->getPosition(), Vec2(-120, -60));
        // The cursor follows the right edge of what has been placed so far, starting at the end of
        // the title.
        float cursor = -120 + title->getContentSize().width;
        for (size_t i = 0; i < c.amounts.size(); ++i) {
            auto* amount = dynamic_cast<LabelTTF*>(parts[1 + 2 * i]);
            auto* icon = dynamic_cast<Sprite*>(parts[2 + 2 * i]);
            ASSERT_NE(amount, nullptr);
            ASSERT_NE(icon, nullptr);
            EXPECT_EQ(amount->getString(), c.amounts[i]);
            EXPECT_EQ(amount->getAnchorPoint(), Vec2(1, 0.5f));
            // The amount is anchored at its right end, 35 points past the cursor, and the icon
            // follows after a gap of 5. With the cursor at 0 and an icon 20 wide, the amount ends
            // at 35, the icon is centred at 35 + 10 + 5 = 50, and the cursor moves on to 60.
            cursor += 35;
            EXPECT_FLOAT_EQ(amount->getPosition().x, cursor);
            const float width = icon->getContentSize().width;
            // An icon without width would let the position checks pass with nothing visible.
            EXPECT_GT(width, 0);
            EXPECT_FLOAT_EQ(icon->getPosition().x, cursor + width / 2 + 5);
            EXPECT_FLOAT_EQ(icon->getPosition().y, -60);
            cursor += width + 5;
        }
    }
}

TEST(LoginPopups, LoginBonusRowIconsNameTheirCurrencies)
{
    LoginWorld world;
    // All three amounts are above zero, so each kind has its place and the row has 1 + 2 * 3 = 7
    // children.
    setLoginBonus(world, 1, 2, 3);
    RefPtr<LoginRewardPopup> popup = LoginRewardPopup::create();
    const std::vector<Node*> parts = childrenOf(popup->getBonusRow());
    ASSERT_EQ(parts.size(), 7u);
    const char* icons[] = {"common_currency_gem_s.png", "common_currency_coin_s.png", "common_currency_fdpoint_s.png"};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(icons[i]);
        RefPtr<Sprite> expected = Sprite::createWithSpriteFrameName(icons[i]);
        ASSERT_NE(expected, nullptr);
        // Icons are at the even places 2, 4 and 6, each right after its amount.
        auto* icon = dynamic_cast<Sprite*>(parts[2 + 2 * i]);
        ASSERT_NE(icon, nullptr);
        // The origin of the texture rectangle tells which frame of the sheet a sprite uses, so
        // equal origins identify the picture without comparing pixels.
        EXPECT_EQ(icon->getTextureRect().origin, expected->getTextureRect().origin);
    }
}

TEST(LoginPopups, FriendPointStepShowsTheSumOfTheThreeCounters)
{
    struct Case {
        int a, b, c;
        const char* shown;
    };
    // The first row adds up as 10 + 5 + 0 = 15. The second shows that a popup created with no
    // points still displays "0" rather than an empty label.
    const Case cases[] = {{10, 5, 0, "15"}, {0, 0, 0, "0"}, {2, 2, 2, "6"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        LoginWorld world;
        world.setFriendPointCounters(c.a, c.b, c.c);
        RefPtr<FriendPointEarnedPopup> popup = FriendPointEarnedPopup::create();
        ASSERT_NE(popup->getEarnedLabel(), nullptr);
        EXPECT_EQ(popup->getEarnedLabel()->getString(), c.shown);
        EXPECT_EQ(popup->getEarnedLabel()->getPosition(), Vec2(20, -50));
        EXPECT_EQ(popup->getEarnedLabel()->getFontSize(), 20);
        LabelTTF* text = labelShowing(popup.get(), "一共得到");
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->getPosition(), Vec2(0, -50));
        // The text is anchored at its right end at x = 0, so it ends 20 points before the position
        // of the number, whatever its width.
        EXPECT_EQ(text->getAnchorPoint(), Vec2(1, 0.5f));
    }
}

TEST(LoginPopups, MailNoticeTellsTheUnreadCountBelowItsPicture)
{
    LoginWorld world;
    // The count comes from the argument; the test sets no inbox for it.
    RefPtr<NewMailNoticePopup> popup = NewMailNoticePopup::create(2);
    EXPECT_EQ(popup->getUnreadCount(), 2);
    ASSERT_NE(popup->getBodyLabel(), nullptr);
    EXPECT_EQ(popup->getBodyLabel()->getString(), "你有 2 封未讀訊息");
    EXPECT_EQ(popup->getBodyLabel()->getPosition(), Vec2(0, -50));
    EXPECT_EQ(popup->getBodyLabel()->getFontSize(), 20);
}

TEST(LoginPopups, APatchedPictureReplacesTheBuiltInOneOnlyWhenItCanBeRead)
{
    struct Case { const char* name; const char* fileContents; Size pictureSize; };
    // The contents field picks one of three setups: null writes no file, a non-empty string is
    // written as it stands, and an empty string means that a real picture is copied in.
    const Case cases[] = {
        {"no file", nullptr, Size(240, 110)},        // the frame of the login sheet
        {"unreadable file", "garbage", Size(240, 110)},
        {"readable file", "", Size(280, 200)},       // the size of the picture copied in
    };
    for (const Case& c : cases) {
        // Each case gets its own folder, so a file from one case cannot replace the picture in the
        // next.
        LoginWorld world;
        for (const char* file : {"login_daily_bonus_image.png", "login_fdpoint_get_image.png", "login_new_msg_image.png"}) {
            const std::string target = world.folder() + "/" + file;
            if (!c.fileContents) continue;
            // The temporary stream closes at the end of the statement, so the bytes are on disk
            // before a popup looks for the file.
            if (*c.fileContents) std::ofstream(target) << c.fileContents;
            else std::filesystem::copy_file(std::string(GILDMARCH_ASSETS_DIR) + "/SD/popup/popup.png", target);
        }
        RefPtr<LoginRewardPopup> bonus = LoginRewardPopup::create();
        RefPtr<FriendPointEarnedPopup> points = FriendPointEarnedPopup::create();
        RefPtr<NewMailNoticePopup> mail = NewMailNoticePopup::create(1);
        // The three popups must agree on size and position, whichever source the picture came
        // from.
        for (Node* picture : {bonus->getPicture(), points->getPicture(), mail->getPicture()}) {
            ASSERT_NE(picture, nullptr) << c.name;
            EXPECT_EQ(picture->getContentSize(), c.pictureSize) << c.name;
            EXPECT_EQ(picture->getPosition(), Vec2(0, 45)) << c.name;
        }
    }
}
