// The team of five within the cost limit: putting a card on the team, moving
// and swapping between slots, taking one off, the leader's talent text, and
// the deck upload that the back button and every exit from a card mode send.
#include <gtest/gtest.h>

#include "Battle/PlayerMain.h"
#include "CardRoomWorld.h"
#include "Battle/Skill.h"
#include "Core/GameLayerFlowController.h"
#include "Core/LanguageManager.h"
#include "Popup/SimpleNoticePopup.h"
#include "labels/LabelTTF.h"
#include "menus/MenuItemImage.h"

using namespace engine;

namespace {
// Checks team editing by building a team in the game data, entering the mode with startEquip and
// then tapping slots and cards. Tapping a slot highlights it, and the next tap decides what
// happens: a card from the inventory takes its place, another slot swaps with it, and the same
// slot again takes its card off. The TeamCost cases work through the limit of 20 with small sums.
// The later tests count the deck uploads and feed in replies with answerDeckSync, because leaving
// by the back button waits for one.
constexpr int kCostLimit = 20;
// Each cost case gives this devil its own cost before the card to be tapped is made.
constexpr int kTappedDevil = 10;

class Team : public CardRoomWorld {
protected:
    void SetUp() override
    {
        CardRoomWorld::SetUp();
        game()->setPlayerCost(kCostLimit);
    }
    // Enters team editing as the equip button does and lets the panels settle.
    void startEquip()
    {
        // The refresh brings the cards made so far onto the page, so a test makes its cards before
        // it calls startEquip.
        refreshRoom();
        room()->startEquipItem(room()->equipButton.get());
        advance(1.2f);
    }
    MenuItemImage* slotButton(int slot) const
    {
        // slot counts from 0 to 4 while the button names count from 1, so slot 0 is
        // devilCard1MenuImage. The index is not checked.
        MenuItemImage* buttons[] = {room()->devilCard1MenuImage.get(), room()->devilCard2MenuImage.get(),
                                    room()->devilCard3MenuImage.get(), room()->devilCard4MenuImage.get(),
                                    room()->devilCard5MenuImage.get()};
        return buttons[slot];
    }
    // A tap on the team slot, which lands on its button.
    void tapSlot(int slot) { tap(slotButton(slot)); }
    // The card needs a cell on the page, so this comes after startEquip.
    void tapCard(Item* card) { tap(room()->getItemDevilCardByUniqueID(card->itemUniqueID)); }
    std::string costLabel() const { return room()->playerCostLabel->getString(); }
};

// One row of the cost table: the team at the start, the taps and the expected outcome. A landsIn
// of -1 means the tapped card stays in the inventory, which happens on a refusal and also when the
// team is full.
struct CostCase {
    const char* name;
    std::vector<int> team;  // cost by slot, 0 for an empty slot
    int highlighted;        // the slot tapped first, -1 for none
    int tappedCost;
    bool refused;
    int landsIn;  // the tapped card's slot afterwards
    // Gives the card in slot 0 the unique id 0, to check that 0 counts as a real card and is not
    // taken for an empty slot.
    bool leaderHasUniqueIdZero = false;
};

// GoogleTest prints a parameter through this operator, so a failure shows the case's name instead
// of raw bytes.
std::ostream& operator<<(std::ostream& out, const CostCase& c) { return out << c.name; }

class TeamCost : public Team, public ::testing::WithParamInterface<CostCase> {};
}  // namespace

TEST_P(TeamCost, ACardJoinsOnlyWithinTheCostLimit)
{
    const CostCase& c = GetParam();
    Item* displaced = nullptr;
    for (int slot = 0; slot < static_cast<int>(c.team.size()); ++slot) {
        if (c.team[slot] == 0) continue;
        Item* card = teamCard(slot, c.team[slot], slot == 0 && c.leaderHasUniqueIdZero ? 0 : -1);
        // Stays null when no slot is highlighted or the highlighted one is empty, and the checks
        // on a displaced card are then skipped.
        if (slot == c.highlighted) displaced = card;
    }
    setDevilCost(kTappedDevil, c.tappedCost);
    Item* tapped = own(kTappedDevil);
    startEquip();
    // The highlight must come before the card tap, since it chooses the slot the card goes to.
    if (c.highlighted >= 0) tapSlot(c.highlighted);
    tapCard(tapped);
    advance(0.5f);

    EXPECT_EQ(tapped->itemSelectedPos, c.landsIn);
    auto* notice = dynamic_cast<SimpleNoticePopup*>(topPopup());
    // The notice must appear exactly when the cost refuses the card. A full team with no slot
    // chosen leaves the card out without one.
    EXPECT_EQ(notice != nullptr, c.refused);
    if (notice) {
        EXPECT_EQ(notice->getNoticeType(), SimpleNoticeType_Warning);
        LanguageManager* texts = LanguageManager::sharedManager();
        EXPECT_EQ(notice->getTitleLabel()->getString(), texts->getLocalizedStringByKey(MessageKey_NoCostTitle)->getString());
    }
    if (displaced && !c.refused) {
        EXPECT_EQ(displaced->itemSelectedPos, -1) << "the displaced card returns to the inventory";
        EXPECT_FALSE(room()->getItemDevilCardByUniqueID(displaced->itemUniqueID)->slotTouchDisabled);
    }
    // The label must agree with the sum the battle code computes, whether the card was taken or
    // refused.
    EXPECT_EQ(costLabel(), std::to_string(PlayerMain::getCostSum()) + "/20");
}

// The limit itself is allowed: 18 + 2 = 20 passes and 18 + 3 = 21 is refused. A replaced card's
// cost comes off first, so 19 - 6 + 7 = 20 passes and 19 - 6 + 8 = 21 does not. In the last case
// 18 - 6 + 8 = 20 passes only if the card with id 0 is subtracted too; otherwise the sum would be
// 26.
INSTANTIATE_TEST_SUITE_P(CostLimitTwenty, TeamCost,
                         ::testing::Values(CostCase{"six six six then three", {6, 6, 6}, -1, 3, true, -1},
                                           CostCase{"six six six then two", {6, 6, 6}, -1, 2, false, 3},
                                           CostCase{"nineteen, eight for a six", {6, 6, 7}, 0, 8, true, -1},
                                           CostCase{"nineteen, seven for a six", {6, 6, 7}, 0, 7, false, 0},
                                           CostCase{"a full team, no slot chosen", {1, 1, 1, 1, 1}, -1, 1, false, -1},
                                           CostCase{"empty slot three chosen", {0, 2}, 3, 2, false, 3},
                                           CostCase{"the displaced card of unique id 0 counts", {6, 6, 6}, 0, 8, false, 0,
                                                    true}),
                         [](const ::testing::TestParamInfo<CostCase>& info) {
                             // GoogleTest does not accept spaces or commas in these names, so only
                             // letters and digits are kept: "six six six then two" becomes
                             // sixsixsixthentwo. The results must stay unique within the suite.
                             std::string name;
                             for (const char* p = info.param.name; *p; ++p)
                                 if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
                             return name;
                         });

TEST_F(Team, TwoTeamSlotsSwapWithoutACostCheckAndATeamCardIsNeverRefused)
{
    Item* a = teamCard(2, 9);
    Item* b = teamCard(4, 9);
    teamCard(0, 2);  // 20 of 20: any new card would break the limit
    startEquip();
    tapSlot(2);
    EXPECT_EQ(room()->getSelectedEquipSlot(), teamSlot(2));
    EXPECT_TRUE(teamSlot(2)->glowSprite->isVisible());
    // With slot 2 highlighted, tapping slot 4 swaps the two cards. The sum stays at 9 + 9 + 2 =
    // 20, so no notice may appear.
    tapSlot(4);
    EXPECT_EQ(a->itemSelectedPos, 4);
    EXPECT_EQ(b->itemSelectedPos, 2);
    EXPECT_EQ(topPopup(), nullptr);
    EXPECT_EQ(room()->getSelectedEquipSlot(), nullptr);
    EXPECT_EQ(teamSlot(4)->uniqueID, a->itemUniqueID);
    EXPECT_EQ(costLabel(), "20/20");

    // An empty slot tapped twice: the highlight goes off and nothing else changes.
    tapSlot(1);
    // The second tap finds no card to take off, so it only clears the highlight.
    tapSlot(1);
    EXPECT_EQ(room()->getSelectedEquipSlot(), nullptr);
    EXPECT_FALSE(teamSlot(1)->glowSprite->isVisible());
    EXPECT_EQ(a->itemSelectedPos, 4);
}

TEST_F(Team, TakingTheLeaderOffLeavesSlotZeroEmptyWithoutAContract)
{
    Item* leader = teamCard(0, 3);
    teamCard(1, 3);
    startEquip();
    ASSERT_NE(leader->talentSkill, nullptr);
    EXPECT_EQ(room()->playerTalentSkillNameLabel->getString(), leader->talentSkill->getSkillDisplayName());
    // Makes sure the talent card is set beforehand, so the null check further down proves that it
    // was cleared.
    ASSERT_NE(game()->getPlayer()->playerTalentCard, nullptr);
    tapSlot(0);
    // The first tap highlights the leader and the second takes it off. The card in slot 1 does not
    // move up.
    tapSlot(0);
    EXPECT_EQ(leader->itemSelectedPos, -1);
    EXPECT_EQ(teamSlot(0)->uniqueID, -1);
    EXPECT_EQ(room()->playerTalentSkillNameLabel->getString(), "沒有契約");
    EXPECT_EQ(room()->playerTalentSkillDesLabel->getString(), "");
    EXPECT_EQ(game()->getPlayer()->playerTalentCard, nullptr);
    EXPECT_FALSE(room()->getItemDevilCardByUniqueID(leader->itemUniqueID)->slotTouchDisabled);
    // The change is saved.
    game()->loadRecords();
    // After the records are loaded again, slot 0 must still be empty, so the removal was written
    // and not just shown.
    EXPECT_EQ(game()->getItemBySelectedPos(0), nullptr);
}

TEST_F(Team, TheUploadCarriesTheTeamInSlotOrder)
{
    // The card for slot 1 is made before the leader, so the upload cannot get its order from the
    // order of creation. The last arguments, 7 and 5, are the unique ids expected in the body.
    Item* second = teamCard(1, 2, 7);
    Item* leader = teamCard(0, 2, 5);
    (void)second;
    (void)leader;
    startEquip();
    room()->backToLastPage();
    EXPECT_EQ(lastBody(), "{ \"curSelectedHero\": 1, \"curSelectedHeroLevel\": 1, \"equipmentAry\": "
                          "[{\"itemUid\": 5, \"selectedPos\": 0} , {\"itemUid\": 7, \"selectedPos\": 1} ] }");
    EXPECT_TRUE(room()->isBackRequested());
    EXPECT_FALSE(room()->devilCard1MenuImage->isVisible()) << "the team-slot buttons hide";
}

TEST_F(Team, OneUploadPerExitFromACardModeAndOnlyTheBackButtonsReplyShowsTheStats)
{
    startEquip();
    EXPECT_EQ(sent("playerSetting_synchronizePlayerDevilData"), 0) << "entering a card mode sends nothing";
    // Switching from team editing to selling leaves a card mode, which sends the first upload.
    room()->startSellItem(room()->sellButton.get());
    advance(1.2f);
    ASSERT_EQ(room()->getLayerMode(), PlayerSettingModeSell);
    EXPECT_EQ(sent("playerSetting_synchronizePlayerDevilData"), 1);
    answerDeckSync();
    EXPECT_EQ(room()->getLayerMode(), PlayerSettingModeSell) << "a switch's reply leaves the room in its mode";

    // This sends the second upload, but the room stays in sell mode until the reply arrives.
    room()->backToLastPage();
    EXPECT_EQ(sent("playerSetting_synchronizePlayerDevilData"), 2);
    advance(0.5f);
    EXPECT_EQ(room()->getLayerMode(), PlayerSettingModeSell) << "the stats come with the reply";
    answerDeckSync();
    EXPECT_EQ(room()->getLayerMode(), PlayerSettingModeStat);
    // The third upload goes out when the reply makes the room leave sell mode for the stats.
    EXPECT_EQ(sent("playerSetting_synchronizePlayerDevilData"), 3) << "back from sell: two in all";
    EXPECT_FALSE(room()->isBackRequested());

    // Back while an action is under way does nothing.
    startEquip();
    // The flag is set by hand to stand for a running action; the count stays at 3 and no back
    // request is recorded.
    room()->actionInProgress = true;
    room()->backToLastPage();
    EXPECT_EQ(sent("playerSetting_synchronizePlayerDevilData"), 3);
    EXPECT_FALSE(room()->isBackRequested());
}

TEST_F(Team, ASyncReplyWithNoCardRoomIsLogged)
{
    // Without a menu layer the reply has no card room to reach, so the handler must log that and
    // not rely on a room.
    GameLayerFlowController::sharedManager()->_gameMenuLayer = nullptr;
    answerDeckSync();
    EXPECT_TRUE(logs.contains("the team is stored; no card room waits for the answer"));
}
