// The confirm-battle popup: the start checks in their order, what a start
// sends and spends, the refund after a failed answer, the per-suit figures
// with the partner's bonus, the contracts, holding a card for its detail, and
// the dungeon form.
#include <gtest/gtest.h>

#include <cmath>

#include "Core/FriendData.h"
#include "Core/LanguageManager.h"
#include "Core/RecordStoreManager.h"
#include "GamePopupManager.h"
#include "PlayerSetting/ItemDetailLayer.h"
#include "Popup/BeyoundUserSTAPopup.h"
#include "Popup/ConfirmBattlePopup.h"
#include "Popup/FriendListPopup.h"
#include "Popup/InsufficientInventoryNoticePopup.h"
#include "Popup/RestoreEnergyNoticePopup.h"
#include "Popup/SimpleNoticePopup.h"
#include "ResultWorld.h"
#include "SampleBattle.h"
#include "Tools/ServerManager.h"
#include "base/String.h"
#include "input/InputEntry.h"

using namespace engine;

namespace {

// Works the popup through its own entry points and judges it from outside, by the request log, the
// shared stamina, the popup on top and the label texts. A test sets stamina, backpack and partner,
// opens the popup with showLevel or showDungeon, presses start and, where the reply matters, feeds
// one in with answer(). Stamina, partner and backpack must be set before the press, since the
// press reads them. The managers are shared singletons, so the dungeon flag, the sample devils and
// the server's event handler have to be put back for the next test.
constexpr int kPartnerId = 77;
// The stamina of 17 is chosen to differ from the 15 that the local spending leaves (20 - 5), so a
// test can tell which of the two values won.
const char* kStartAnswer = R"({"battleId":12,"isDungeonGame":false,"levelKey":"level9",
    "basicDevilDataAry":[{"devilID":"devil0001","devilLevel":1,"devilRewardSet":"TB010","rewardSetIndex":0}],
    "bossDevilDataAry":[{"devilID":"devil0002","devilLevel":1,"devilRewardSet":"LV05","rewardSetIndex":0}],
    "curBooster":{},"playerSta":17,"playerStartStaRegenTime":1700000000})";

class ConfirmBattleTest : public ResultWorld {
protected:
    void SetUp() override
    {
        ResultWorld::SetUp();
        // The hub is not on screen: the popups leave the battle layer's world alone.
        GamePopupManager::purgeSharedInstance();
        // A dungeon start turns this shared flag on, so it is cleared both before and after each
        // test.
        game()->_isDungeonGame = false;
        // 20 covers the level's cost of 5 as well as the 13 of dungeon1-SS, so a test that sets no
        // stamina of its own can still start.
        setStamina(20, 30);
    }
    void TearDown() override
    {
        // A start answer replaced the level's devils of the shared sample battle.
        samplebattle::setLevelsServerDevils();
        game()->_isDungeonGame = false;
        ResultWorld::TearDown();
    }

    // The regeneration start is overwritten with a default CCDate too, so no start time from an
    // earlier case stays behind.
    void setStamina(int stamina, int maximum)
    {
        game()->setPlayerMaxSTA(maximum);
        game()->setPlayerSTA(stamina);
        game()->setPlayerStartSTARegenTime(CCDate());
    }

    // A friend (or a random player) lending devil card `devilId` at level 5, chosen as partner.
    FriendData* choosePartner(int devilId, bool isFriend = true)
    {
        // Every call appends another entry under the same id, 77. A test that wants a second
        // partner must first empty the list that holds the first one.
        FriendData* partner = FriendData::data();
        partner->playerId = kPartnerId;
        partner->masterDevilId = devilId;
        partner->masterDevilLevel = 5;
        partner->setLastseen(FriendBattleState::create(CCDate(1699990000), true));
        FriendListData* friends = game()->getFriendListData();
        // A reference to the pointer in the friend data: an array created here for a missing list
        // is stored there, where a local copy would lose it.
        RefPtr<Array>& target = isFriend ? friends->friendArray : friends->randomPlayerArray;
        if (!target) target = Array::create();
        target->addObject(partner);
        friends->partnerPlayerId = kPartnerId;
        // The chosen id is kept in two places, the friend list and the system data, and both have
        // to agree.
        game()->getSystemData()->partnerPlayerId = kPartnerId;
        return partner;
    }

    ConfirmBattlePopup* show(ConfirmBattlePopup* popup)
    {
        GamePopupManager::sharedInstance()->showPopup(popup, nullptr, scene, 5, nullptr);
        wait(0.5f);
        return popup;
    }
    ConfirmBattlePopup* showLevel() { return show(ConfirmBattlePopup::create()); }
    // The data gets nothing but its key; the difficulty is joined to it later, so "dungeon1" with
    // SS becomes the entry "dungeon1-SS".
    ConfirmBattlePopup* showDungeon(const char* key, DungeonDifficulty difficulty)
    {
        DungeonsControllerData* dungeon = DungeonsControllerData::data();
        dungeon->setDungeonKey(String::create(key));
        return show(ConfirmBattlePopup::create(dungeon, difficulty));
    }
    void pressStart(ConfirmBattlePopup* popup) { popup->buttonPressed(popup->startButton()); }
    // Counts over the whole log, so tests take the figure before a press and compare it
    // afterwards. The rfind from position 0 is a prefix test, and its true or false adds 1 or 0.
    size_t startRequests() const
    {
        size_t n = 0;
        for (const std::string& r : requests()) n += r.rfind("inGame_startSinglePlayBattle ", 0) == 0;
        return n;
    }
    static bool partnerAvailable(FriendData* partner) { return partner->getLastseen()->getAvailble(); }
};

// Each refused row fails the check it names and the later ones as well, which proves the order. In
// the first row 5 exceeds the maximum of 4, the stamina of 2 is short and the backpack is full,
// yet the notice about the maximum is the one that appears.
TEST_F(ConfirmBattleTest, TheStartChecksComeInOrderAndOnlyTheLastOneSpendsAndSends)
{
    struct Case {
        const char* what;
        int stamina, maximum;
        bool backpackFull;
        int refusalIdentity;  // 0: the request goes out
    };
    // Level 9 costs 5.
    const Case cases[] = {
        {"a cost above the maximum wins over short stamina and a full backpack", 2, 4, true, BeyoundUserSTAPopup::IDENTITY},
        {"short stamina wins over a full backpack", 4, 30, true, RestoreEnergyNoticePopup::IDENTITY},
        {"a full backpack", 20, 30, true, InsufficientInventoryNoticePopup::IDENTITY},
        {"everything in order", 20, 30, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Drops the popups of the previous row, so that topPopup() can't return an old refusal.
        GamePopupManager::purgeSharedInstance();
        setStamina(c.stamina, c.maximum);
        // With a size of 0 the backpack counts as full whatever the player holds.
        game()->setBackpackSize(c.backpackFull ? 0 : 10);
        ConfirmBattlePopup* popup = showLevel();
        const size_t sent = startRequests();
        pressStart(popup);
        if (c.refusalIdentity) {
            ASSERT_NE(topPopup(), popup);
            EXPECT_EQ(topPopup()->getIdentity(), c.refusalIdentity);
            // The refusal reports back to the confirm popup, which stays open beneath it.
            EXPECT_EQ(topPopup()->getPopupDelegate(), popup);
            EXPECT_EQ(game()->getPlayerSTA(), c.stamina) << "nothing spent";
            EXPECT_EQ(startRequests(), sent);
            EXPECT_FALSE(popup->staminaSpent());
        } else {
            EXPECT_EQ(game()->getPlayerSTA(), c.stamina - 5);
            ASSERT_EQ(startRequests(), sent + 1);
            EXPECT_EQ(requests().back(), R"(inGame_startSinglePlayBattle { "levelKey" : "level9", "friendId" : -1 })");
            EXPECT_EQ(ServerManager::sharedManager()->getGeneralHelperEventHandler(), popup);
            EXPECT_TRUE(popup->staminaSpent());
        }
        // The last row's request gets no answer here, so the handler is still this row's popup. It
        // is cleared by hand before the purge of the next popups.
        ServerManager::sharedManager()->setGeneralHelperEventHandler(nullptr);
    }
}

// Three presses: one refused because 2 is less than 5, one sent with a friend, one sent with a
// random player. Only the second may turn the partner unavailable.
TEST_F(ConfirmBattleTest, ThePartnerFriendIsSpentOnlyWhenTheStartIsSentAndARandomPlayerNever)
{
    FriendData* partner = choosePartner(2);
    setStamina(2, 30);
    ConfirmBattlePopup* popup = showLevel();
    pressStart(popup);
    EXPECT_TRUE(partnerAvailable(partner)) << "a refused press spends no partner";

    // The refusal is closed and the same popup pressed again, which also shows that a refused
    // press leaves it usable.
    topPopup()->hide();
    setStamina(20, 30);
    pressStart(popup);
    EXPECT_EQ(requests().back(), R"(inGame_startSinglePlayBattle { "levelKey" : "level9", "friendId" : 77 })");
    EXPECT_FALSE(partnerAvailable(partner));
    EXPECT_EQ(partner->getLastseen()->getLoginTime().get_time(), 1699990000) << "the last login stays";
    // Reads the list back from the record store, because the object in memory would look right
    // even if nothing had been saved.
    FriendListData* saved = RecordStoreManager::sharedManager()->loadFriendListData();
    ASSERT_NE(saved, nullptr);
    auto* savedPartner = dynamic_cast<FriendData*>(saved->friendArray->objectAtIndex(0));
    ASSERT_NE(savedPartner, nullptr);
    EXPECT_FALSE(partnerAvailable(savedPartner)) << "and saved";
    ServerManager::sharedManager()->setGeneralHelperEventHandler(nullptr);

    // The stranger carries the same id as the friend, so the friend has to go first or a search by
    // id could find the wrong one. The 15 stamina left by the first start still pays for this one.
    game()->getFriendListData()->friendArray->removeAllObjects();
    FriendData* stranger = choosePartner(2, false);
    ConfirmBattlePopup* again = showLevel();
    pressStart(again);
    EXPECT_TRUE(partnerAvailable(stranger));
    ServerManager::sharedManager()->setGeneralHelperEventHandler(nullptr);
}

// The refund depends on what happened since the press. At 15 or more the cost is added back: 15 +
// 5 = 20, and 18 + 5 = 23 even though the maximum is 21. Below 15 the balance returns to the
// original 20 instead of 10 + 5 = 15, but no higher than the maximum, hence 16 in the last row.
TEST_F(ConfirmBattleTest, AFailedStartShowsTheNoticeAndRefundsByTheStaminaOfTheMoment)
{
    struct Case {
        const char* what;
        int staminaAtAnswer, maximumAtAnswer;
        int expected;
    };
    // 20 before the press, 5 spent.
    const Case cases[] = {
        {"unchanged", 15, 30, 20},
        {"spent meanwhile, the maximum still holds the original", 10, 30, 20},
        {"regenerated meanwhile: not capped at the maximum", 18, 21, 23},
        {"spent meanwhile and the maximum fell below the original", 10, 16, 16},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GamePopupManager::purgeSharedInstance();
        setStamina(20, 30);
        ConfirmBattlePopup* popup = showLevel();
        pressStart(popup);
        ASSERT_EQ(game()->getPlayerSTA(), 15);
        // Stands for whatever changed the stamina between the press and the answer, so it must
        // come after the press and before answer().
        setStamina(c.staminaAtAnswer, c.maximumAtAnswer);
        // An empty object has none of the battle's fields and is taken as a failed start.
        answer("inGame_startSinglePlayBattle", "{}");
        EXPECT_EQ(game()->getPlayerSTA(), c.expected);
        auto* notice = dynamic_cast<SimpleNoticePopup*>(topPopup());
        ASSERT_NE(notice, nullptr);
        EXPECT_EQ(notice->getNoticeType(), SimpleNoticeType_Warning);
        EXPECT_EQ(notice->getTitleLabel()->getString(), "開始戰鬥失敗");
        char body[160];
        // The id is padded with zeros to nine digits. The comparison is exact, so the blank line
        // and the closing line break count too.
        std::snprintf(body, sizeof(body), "進入戰鬥失敗，請重試。如有問題請聯絡我們。\n\n我的ID: %09d\n", game()->getPlayerData()->playerId);
        EXPECT_EQ(notice->getBodyLabel()->getString(), body);
        EXPECT_EQ(popup->getParent(), scene) << "the popup stays for another try";
        EXPECT_FALSE(popup->isBattleConfirm());
    }
}

// The parent is checked with no wait after the answer, so a popup still sliding out would fail.
// Here the popup gives up the event handler itself.
TEST_F(ConfirmBattleTest, ASuccessfulStartClosesThePopupAtOnce)
{
    ConfirmBattlePopup* popup = showLevel();
    pressStart(popup);
    answer("inGame_startSinglePlayBattle", kStartAnswer);
    EXPECT_TRUE(popup->isBattleConfirm());
    EXPECT_EQ(popup->getParent(), nullptr) << "no slide out";
    EXPECT_EQ(ServerManager::sharedManager()->getGeneralHelperEventHandler(), nullptr);
    EXPECT_EQ(game()->getPlayerSTA(), 17) << "the server's stamina";
}

TEST_F(ConfirmBattleTest, ThePartnerRaisesOnlyTheFigureOfItsSuitByItsRoundedAttack)
{
    // A partner card of hearts.
    int heartsDevil = 0;
    // Stops at the first hearts card, since the second condition fails once an id is found.
    for (int id = 1; id < 60 && !heartsDevil; ++id) {
        if (game()->getDevilCardSuit(id) == CardSuit_Heart) heartsDevil = id;
    }
    ASSERT_NE(heartsDevil, 0) << "the sample data has a hearts card";
    const HeroCardType heroType = game()->getSelectedHeroType();
    auto figure = [](ConfirmBattlePopup* p, int selector) { return std::stoi(p->attackLabel(selector)->getString()); };

    // The figures without a partner come first, as the baseline: each equals the hero's own
    // attack, and the contract text falls back to the message for no skill.
    ConfirmBattlePopup* alone = showLevel();
    for (int selector = 1; selector <= 4; ++selector)
        EXPECT_EQ(figure(alone, selector), GameManager::getPlayerAttackByType(heroType, 0, selector)) << selector;
    EXPECT_EQ(alone->contractTitle(true)->getString(), "契約效果");
    EXPECT_EQ(alone->contractText(true)->getString(),
              LanguageManager::sharedManager()->getLocalizedStringByKey(MessageKey_NoSkillBody)->getString());

    choosePartner(heartsDevil);
    ConfirmBattlePopup* together = showLevel();
    Item* card = game()->getFriendPartnerItem();
    // The buff is a percentage of the card's attack, rounded and not cut off: an attack of 150
    // with a buff of 33 gives 49.5, so 50, where a plain cast would give 49.
    const int bonus = static_cast<int>(std::round(static_cast<float>(game()->getDevilCardATK(card)) *
                                                  GameManager::getSkillAttackBuffToDevilCard(card) / 100.0f));
    // With a bonus of 0 the comparison below would pass even if the popup ignored the partner.
    ASSERT_GT(bonus, 0);
    for (int selector = 1; selector <= 4; ++selector) {
        const int base = GameManager::getPlayerAttackByType(heroType, 0, selector);
        // Selector 4 is the hearts figure; the other three must stay at the base value.
        EXPECT_EQ(figure(together, selector), selector == 4 ? base + bonus : base) << selector;
    }
    EXPECT_EQ(together->hpLabel()->getString(), std::to_string(hero->getMaxHP()));
    EXPECT_EQ(together->heroClassLabel()->getString(), "皇家戰士");
    EXPECT_EQ(together->staminaLabel()->getString(), "5");
    EXPECT_EQ(together->getTitleLabel()->getString(), "火焰山脈");
    EXPECT_EQ(together->subtitleLabel()->getString(), "第9關");
}

TEST_F(ConfirmBattleTest, HoldingACardOpensItsDetailAndTheNextTouchOnlyClosesIt)
{
    choosePartner(2);
    ConfirmBattlePopup* popup = showLevel();
    // Calls the hold handler directly, without a touch. The argument names the card: the partner's
    // tag, or a slot number such as 0 for the leader.
    popup->enable(ConfirmBattlePopup::kPartnerTag);
    ASSERT_NE(popup->detailLayer(), nullptr);
    EXPECT_EQ(popup->detailLayer()->getItem()->itemID, 2);
    EXPECT_EQ(popup->detailLayer()->getShareWordType(), 0);
    EXPECT_EQ(popup->detailLayer()->getParent(), popup->getParent());
    EXPECT_TRUE(popup->holdMenu()->getSingleClickState());
    wait(0.2f);
    EXPECT_FLOAT_EQ(popup->detailLayer()->getScale(), 1);

    const size_t sent = startRequests();
    pressStart(popup);
    EXPECT_EQ(startRequests(), sent) << "the press only closed the detail";
    EXPECT_FALSE(popup->detailLayer()->isVisible());
    EXPECT_FALSE(popup->holdMenu()->getSingleClickState());

    // Opened a second time to show that the close button is used up by the open detail in the same
    // way as the start button.
    popup->enable(0);
    EXPECT_EQ(popup->detailLayer()->getItem(), game()->getItemBySelectedPos(0));
    popup->buttonPressed(popup->getCloseItem());
    EXPECT_EQ(popup->getParent(), scene) << "back only closed the detail";
    EXPECT_FALSE(popup->detailLayer()->isVisible());

    logs.clear();
    // Keeps the old layer alive. If it were freed, a new layer could get the same address and the
    // comparison would pass by accident.
    RefPtr<ItemDetailLayer> before(popup->detailLayer());
    popup->enable(4);  // slot 4 holds no card
    EXPECT_EQ(popup->detailLayer(), before.get()) << "a place without a card opens nothing";
}

// Goes through real touch input, unlike the test above. The detail is missing after 0.2 seconds
// and there after 0.4, so the hold time lies between the two.
TEST_F(ConfirmBattleTest, AFingerHeldOnTheLeaderCardOpensItsDetail)
{
    ConfirmBattlePopup* popup = showLevel();
    const Vec2 leader = popup->convertToWorldSpace(Vec2(-110, 60));
    InputEntry::testTouchDown(leader);
    wait(0.2f);
    EXPECT_EQ(popup->detailLayer(), nullptr) << "not held long enough yet";
    wait(0.2f);
    InputEntry::testTouchUp(leader);
    ASSERT_NE(popup->detailLayer(), nullptr);
    EXPECT_EQ(popup->detailLayer()->getItem(), game()->getItemBySelectedPos(0));
}

TEST_F(ConfirmBattleTest, BackReturnsToThePartnerChoiceWithTheDungeonAndNoPartner)
{
    choosePartner(2);
    ConfirmBattlePopup* popup = showDungeon("dungeon1", DungeonDifficulty_A);
    // Holds the dungeon data beyond the life of the popup, which is on its way out when the list
    // is compared with it.
    RefPtr<DungeonsControllerData> dungeon(popup->getDungeonData());
    popup->buttonPressed(popup->getCloseItem());
    EXPECT_EQ(game()->getFriendListData()->partnerPlayerId, -1);
    wait(0.5f);
    auto* list = dynamic_cast<FriendListPopup*>(GamePopupManager::sharedInstance()->dequeuePopup());
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->getMode(), PlayerCellType_HelperChoice);
    EXPECT_EQ(list->getDungeonData(), dungeon.get());
    EXPECT_EQ(list->getDifficulty(), DungeonDifficulty_A);
}

// A dungeon start sends "dungeonKey" with the difficulty joined on, in place of "levelKey", and
// takes the cost from that entry: 20 - 13 leaves 7. The dungeon flag is already on after the
// press, before any answer.
TEST_F(ConfirmBattleTest, ADungeonBattleShowsAndSpendsItsDifficultysEntry)
{
    ConfirmBattlePopup* popup = showDungeon("dungeon1", DungeonDifficulty_SS);
    EXPECT_EQ(popup->subtitleLabel()->getString(), "地獄");
    EXPECT_EQ(popup->staminaLabel()->getString(), "13");
    EXPECT_EQ(popup->getTitleLabel()->getString(), "試煉副本1-SS");
    pressStart(popup);
    EXPECT_EQ(game()->getPlayerSTA(), 20 - 13);
    EXPECT_EQ(requests().back(), R"(inGame_startSinglePlayBattle { "dungeonKey" : "dungeon1-SS", "friendId" : -1 })");
    EXPECT_TRUE(game()->_isDungeonGame);
    ServerManager::sharedManager()->setGeneralHelperEventHandler(nullptr);
    game()->_isDungeonGame = false;
}

// The popup opens even though dungeon4 has no C entry; the lookup fails at the press. The title is
// the same as after a failed answer, so the body text is what tells the two apart.
TEST_F(ConfirmBattleTest, ADifficultyTheDungeonLacksRefusesTheStartWithNothingSpent)
{
    ConfirmBattlePopup* popup = showDungeon("dungeon4", DungeonDifficulty_C);
    const size_t sent = startRequests();
    pressStart(popup);
    EXPECT_EQ(startRequests(), sent);
    EXPECT_EQ(game()->getPlayerSTA(), 20);
    auto* notice = dynamic_cast<SimpleNoticePopup*>(topPopup());
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->getTitleLabel()->getString(), "開始戰鬥失敗");
    EXPECT_NE(notice->getBodyLabel()->getString().find("副本已失效"), std::string::npos);
}

}  // namespace
