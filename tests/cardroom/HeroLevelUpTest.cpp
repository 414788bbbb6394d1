// The hero level-up: the price by level against the formula worked out
// here, the confirmation with the values now and after, the friend points
// paid before the request, the highest level, too few friend points, the
// result layer with its logged keeping and the tap that dismisses it, a
// failed request, and the popup's tutorial form and its held button.
#include <gtest/gtest.h>

#include <cmath>

#include "CardRoomWorld.h"
#include "Core/HeroCard.h"
#include "GamePopupManager.h"
#include "PlayerSetting/LevelUpHeroAnimLayer.h"
#include "Popup/CCMenuItemConfirmHeroLvUp.h"
#include "Popup/ConfirmHeroUpgradePopup.h"
#include "Popup/SimpleNoticePopup.h"
#include "base/Dictionary.h"
#include "input/InputEntry.h"
#include "labels/LabelBMFont.h"
#include "labels/LabelTTF.h"
#include "menus/Menu.h"
#include "sprites/Sprite.h"

using namespace engine;

namespace {
// Drives the room's hero level-up from the button to the answer, with the test playing the
// server's part. Pressing the button opens a confirmation, and its OK takes the friend points and
// sends the request; the answer then raises the level and puts up the result layer. The room's
// actionInProgress flag stays up from that payment until the layer is dismissed or the request
// fails, so a test that levels up twice must dismiss the layer or clear the flag itself. Expected
// prices come from a formula in the fixture, fed with the game's basic data.
class HeroLevelUp : public CardRoomWorld {
protected:
    void SetUp() override
    {
        CardRoomWorld::SetUp();
        room()->startHeroChange(room()->heroRoomButton.get());
        advance(1.2f);
    }
    HeroCard* hero() const { return game()->getPlayerHeroCardByType(HeroCardType_RoyalWarrior); }
    // Null when no popup is up and also when the top one is of another class, so it serves both to
    // fetch the confirmation and to prove that none opened.
    ConfirmHeroUpgradePopup* confirmation() const { return dynamic_cast<ConfirmHeroUpgradePopup*>(topPopup()); }
    // The level-up button, then OK on its confirmation.
    void levelUpAndConfirm()
    {
        room()->levelUpHeroAction(room()->levelUpHeroButton.get());
        ConfirmHeroUpgradePopup* popup = confirmation();
        // A fatal assertion in a helper leaves only the helper, so after a failure here the
        // calling test still runs on.
        ASSERT_NE(popup, nullptr);
        popup->buttonPressed(popup->getConfirmItem());
        advance(0.5f);
    }
    // As the server client does with the answer.
    void answer()
    {
        GamePopupManager::sharedInstance()->networkLoadingEnd();
        client()->playerSetting_levelUpHeroCompleted();
        frames(1);
    }
    int basic(const char* key) const { return game()->getPlayerBasicDataDict()->valueForKey(key)->intValue(); }
    // The price of a level-up from level L, worked out from the formula.
    int referencePrice(int level) const
    {
        const float low = static_cast<float>(basic("minHoP")), high = static_cast<float>(basic("maxHoP"));
        // Below 30 the price follows a straight line that would reach maxHoP at level 99. With
        // limits of 100 and 1080 each level adds 10, so level 1 costs 100 and level 8 costs 170.
        if (level < 30) return static_cast<int>(low + (high - low) * static_cast<float>(level - 1) / 98.0f);
        // From 30 on this part stays at its level-29 value, 28/98 of the way up; with the same
        // limits that is 380.
        const int base = static_cast<int>(low + (high - low) * 28.0f / 98.0f);
        auto p = [](double x) { return std::pow(x, 0.9); };
        const double addLow = p(basic("minAddHoP")), addHigh = p(basic("maxAddHoP"));
        // The added part is interpolated between the limits raised to 0.9, then brought back by
        // the inverse power, 1/0.9. At level 30 the step is 0 and gives about minAddHoP; at level
        // 99 it is 69/69 and gives about maxAddHoP. Both parts are cut to whole numbers before
        // they are added, so cutting the sum once instead could come out one higher.
        return base + static_cast<int>(std::pow(addLow + (addHigh - addLow) / 69.0 * (level - 30), 1.1111111111111112));
    }
    static std::string text(const LabelBMFont* label) { return label ? label->getString() : "(none)"; }
};

TEST_F(HeroLevelUp, ThePriceOfEachLevelIsShownAndPaidFromTheLevelBefore)
{
    // 29 and 30 stand on either side of the change in the formula, 1 is its start and 49 is the
    // last level that can still rise.
    for (int level : {1, 29, 30, 49}) {
        SCOPED_TRACE(level);
        hero()->heroCardCurLevel = level;
        const int price = referencePrice(level);
        game()->setFriendPoint(price + 7);
        // No answer is played in this loop, so the flag left up by the round before would block
        // the next press. The level does not rise either, which is why each round sets it by hand.
        room()->actionInProgress = false;
        room()->levelUpHeroAction(room()->levelUpHeroButton.get());
        ConfirmHeroUpgradePopup* popup = confirmation();
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->getCostLabel()->getString(), std::to_string(price));
        EXPECT_EQ(popup->getFriendPointLabel()->getString(), std::to_string(price + 7));
        popup->buttonPressed(popup->getConfirmItem());
        advance(0.5f);
        EXPECT_EQ(game()->getFriendPoint(), 7) << "paid before the request";
        GamePopupManager::sharedInstance()->networkLoadingEnd();
    }
    EXPECT_EQ(sent("playerSetting_levelUpHero"), 4);
    EXPECT_EQ(lastBody(), "{ \"curHeroCardType\" : 1 }");
}

TEST_F(HeroLevelUp, TheConfirmationShowsTheValuesNowAndAfter)
{
    hero()->heroCardCurLevel = 7;
    room()->levelUpHeroAction(room()->levelUpHeroButton.get());
    ConfirmHeroUpgradePopup* popup = confirmation();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->getIdentity(), 14);
    EXPECT_EQ(popup->getHeroCardCurLevel(), 7);
    std::vector<std::string> texts;
    for (Node* child : popup->getChildren())
        if (auto* label = dynamic_cast<LabelTTF*>(child)) texts.push_back(label->getString());
    const int type = HeroCardType_RoyalWarrior;
    for (const std::string& wanted :
         {std::string("等級 7"), std::string("等級 8"), formatString("血量 %d", game()->getPlayerHP(type, 7)),
          formatString("血量 %d", game()->getPlayerHP(type, 8)), formatString("攻擊力 %d", game()->getPlayerBaseATK(type, 8)),
          formatString("回覆力 %d", game()->getPlayerBaseREC(type, 7)), std::string("確定要升級勇者嗎？")})
        EXPECT_NE(std::find(texts.begin(), texts.end(), wanted), texts.end()) << wanted;
}

TEST_F(HeroLevelUp, AtFortyNineTheHeroRisesOnceMoreAndAtFiftyOnlyTheWarningShows)
{
    hero()->heroCardCurLevel = 49;
    game()->setFriendPoint(1000000);
    levelUpAndConfirm();
    answer();
    EXPECT_EQ(hero()->heroCardCurLevel, 50);
    // Ends the result layer without a tap; while the first level-up is still in progress, the
    // second press below would be ignored and no warning would come.
    room()->getLevelUpHeroAnimLayer()->animCompleted();

    const int points = game()->getFriendPoint();
    room()->levelUpHeroAction(room()->levelUpHeroButton.get());
    auto* warning = dynamic_cast<SimpleNoticePopup*>(topPopup());
    ASSERT_NE(warning, nullptr);
    EXPECT_EQ(warning->getParent(), room());
    EXPECT_EQ(game()->getFriendPoint(), points);
    EXPECT_EQ(sent("playerSetting_levelUpHero"), 1);
}

TEST_F(HeroLevelUp, TooFewFriendPointsShowTheNoticeSendNothingAndLeaveBothFlagsPending)
{
    hero()->heroCardCurLevel = 10;
    // One point short, the nearest miss. The confirmation still opens, as the helper requires, and
    // the notice comes only after OK.
    game()->setFriendPoint(referencePrice(10) - 1);
    levelUpAndConfirm();
    EXPECT_NE(dynamic_cast<SimpleNoticePopup*>(topPopup()), nullptr);
    EXPECT_EQ(game()->getFriendPoint(), referencePrice(10) - 1);
    EXPECT_EQ(sent("playerSetting_levelUpHero"), 0);
    // Both finish flags stay down because neither an answer nor a result layer came, while
    // actionInProgress is released so the room is not left waiting.
    EXPECT_FALSE(room()->isLevelUpHeroFinish());
    EXPECT_FALSE(room()->isServerLevelUpHeroFinish());
    EXPECT_FALSE(room()->actionInProgress);
}

TEST_F(HeroLevelUp, TheAnswerShowsBeforeAndAfterAndATapAnywhereDismissesIt)
{
    hero()->heroCardCurLevel = 20;
    game()->setFriendPoint(1000000);
    levelUpAndConfirm();
    ASSERT_TRUE(room()->actionInProgress);
    room()->levelUpHeroAction(room()->levelUpHeroButton.get());
    EXPECT_EQ(confirmation(), nullptr) << "a second level-up waits for the result";
    logs.clear();
    answer();
    // The two flags part here: the server's goes up with the answer, the other only once the
    // result layer is dismissed.
    EXPECT_TRUE(room()->isServerLevelUpHeroFinish());
    EXPECT_FALSE(room()->isLevelUpHeroFinish());
    LevelUpHeroAnimLayer* layer = room()->getLevelUpHeroAnimLayer();
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->getParent(), room());
    EXPECT_EQ(layer->getZOrder(), 10);
    EXPECT_TRUE(logs.containsSubstring("LevelUpHeroAnimLayer retain ++ from"));
    const int type = HeroCardType_RoyalWarrior;
    EXPECT_EQ(text(layer->heroCardBeforeLevelLabel.get()), "20");
    EXPECT_EQ(text(layer->heroCardAfterLevelLabel.get()), "21");
    EXPECT_EQ(text(layer->heroCardBeforeHPLabel.get()), std::to_string(game()->getPlayerHP(type, 20)));
    EXPECT_EQ(text(layer->heroCardAfterRECLabel.get()), std::to_string(game()->getPlayerBaseREC(type, 21)));
    EXPECT_EQ(hero()->heroCardCurLevel, 21);
    EXPECT_EQ(room()->heroCardLevelLabel->getString(), "21");
    EXPECT_EQ(layer->heroDesNode->getZOrder(), 1);

    // A touch begun on the layer reaches neither the room nor its cells.
    EXPECT_FALSE(room()->touchBegan(nullptr));
    // The tap takes the layer off the room, so the local layer pointer must not be used after it.
    touchFor(Vec2(40, 60), 0.1f);
    EXPECT_EQ(room()->getLevelUpHeroAnimLayer(), nullptr);
    EXPECT_TRUE(logs.containsSubstring("LevelUpHeroAnimLayer release -- from"));
    EXPECT_FALSE(room()->actionInProgress);
    EXPECT_TRUE(room()->isLevelUpHeroFinish());
}

TEST_F(HeroLevelUp, AFailedRequestEndsTheWaitSoTheBackButtonWorks)
{
    game()->setFriendPoint(1000000);
    levelUpAndConfirm();
    GamePopupManager::sharedInstance()->networkLoadingEnd();
    room()->handleRequestFailed("playerSetting_levelUpHero");
    EXPECT_FALSE(room()->actionInProgress);
    EXPECT_TRUE(room()->isLevelUpHeroFinish());
    EXPECT_TRUE(room()->isServerLevelUpHeroFinish());
    room()->backToLastPage();
    EXPECT_EQ(sent("playerSetting_synchronizePlayerDevilData"), 1) << "the back button acts again";
}

TEST_F(HeroLevelUp, TheTutorialFormHasNoCancelAndAPulsingOk)
{
    ConfirmHeroUpgradePopup* popup = ConfirmHeroUpgradePopup::create(2, 0, 0, 0, 1, 0, 0, 0);
    GamePopupManager::sharedInstance()->showPopupOnTop(popup, nullptr, room());
    popup->setCancelButtonDisable();
    EXPECT_FALSE(popup->getCloseItem()->isEnabled());
    EXPECT_TRUE(popup->getConfirmItem()->isEnabled());
    Sprite* body = popup->getConfirmItem()->getItemBody();
    // Both samples fall about 0.05 seconds past a half-second turn of the pulse, so the checks
    // leave a margin instead of asking for the exact grey and white.
    advance(0.55f);
    EXPECT_LE(body->getColor().r, 110) << "grey after half a second";
    advance(0.5f);
    EXPECT_GE(body->getColor().r, 240) << "and white again";
}

TEST_F(HeroLevelUp, TheOneFrameButtonGreysWhileHeld)
{
    CCMenuItemConfirmHeroLvUp* button = CCMenuItemConfirmHeroLvUp::create("common_currency_fdpoint_s.png", nullptr, nullptr);
    ASSERT_NE(button, nullptr);
    button->selected();
    EXPECT_EQ(button->getNormalImage()->getColor(), Color3B(166, 166, 166));
    button->unselected();
    EXPECT_EQ(button->getNormalImage()->getColor(), Color3B::WHITE);
    // An unknown frame name gives null, not a button without a picture.
    EXPECT_EQ(CCMenuItemConfirmHeroLvUp::create("no_such_frame.png", nullptr, nullptr), nullptr);
}

}  // namespace
