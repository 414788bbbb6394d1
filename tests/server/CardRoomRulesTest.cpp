// The card room against the real server: upgrade, evolution, sale, team,
// hero unlock and level-up, each with its price from the data and its refusals.
#include "GameRules.h"
#include "GameplayWorld.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include <unistd.h>

using namespace gildmarch::testing;
using gildmarch::server::GameRules;
using gildmarch::server::RuleCard;

namespace {

// The sample data with one more element card, a rarity-4 Fire attribute
// element (id 25), so the rarity-4 hearts devil 4 (J♥) can evolve.
class EvolvableData {
public:
    // Copies the data files into a directory of this process and adds the new card to the copy, so
    // the checked-in assets stay as they are and other suites are not affected.
    EvolvableData() {
        namespace fs = std::filesystem;
        // One copy per test process: ctest runs the tests of this suite side by side.
        _dir = fs::path(GILDMARCH_BINARY_DIR) / "test-tmp" / ("evolvable-general-data-" + std::to_string(getpid()));
        // A process id can be used again, so a directory left by an earlier run may exist. Copying
        // onto its files would fail, because fs::copy does not overwrite by default.
        fs::remove_all(_dir);
        fs::create_directories(_dir);
        fs::path source = fs::path(GILDMARCH_SOURCE_DIR) / "assets/Common/GeneralData";
        for (const auto& file : fs::directory_iterator(source)) fs::copy(file.path(), _dir / file.path().filename());
        fs::path elements = _dir / "ElementCardGeneralData.plist";
        std::stringstream text;
        text << std::ifstream(elements).rdbuf();
        std::string content = text.str();
        // The last closing tag ends the outer dictionary and the one before it ends the dictionary
        // of cards, so the new entry goes in front of that one. rfind also accepts a match at its
        // start position, so without the - 1 it would find the last tag again.
        size_t end = content.rfind("</dict>", content.rfind("</dict>") - 1);
        content.insert(end,
                       "<key>elementCard0025</key><dict><key>elementCardGroup</key><string>Attribute Element</string>"
                       "<key>elementCardCardInfo</key><string>Fire</string><key>elementCardRarity</key><string>4</string>"
                       "<key>elementCardGold</key><string>250</string><key>elementCardEXP</key><string>90</string></dict>\n");
        // The temporary stream is closed at the end of this statement, so the whole file is on
        // disk before the constructor returns and a server can load it.
        std::ofstream(elements, std::ios::trunc) << content;
    }
    ~EvolvableData() {
        // With an error code, remove_all reports a failed removal there instead of throwing. An
        // exception leaving a destructor would end the test process.
        std::error_code ec;
        std::filesystem::remove_all(_dir, ec);
    }
    std::string dir() const { return _dir.string(); }

private:
    std::filesystem::path _dir;
};

// The sample data with one more element card, a rarity-4 Fire attribute
// element (id 25), so the rarity-4 hearts devil 4 (J♥) can evolve.
std::string evolvableData() {
    // Built on the first call and shared by all tests of the process, then removed at exit. A
    // local object without static would delete the directory before the caller could use the
    // returned path.
    static const EvolvableData data;
    return data.dir();
}

// Fixture whose server and rules read the extended data instead of the plain sample. The override
// takes effect once construction of the base is over, since a virtual call from a base constructor
// would not reach it.
class CardRoomRules : public GameplayWorld {
protected:
    std::string generalDataDir() const override { return evolvableData(); }

    // The feeders come as ready-made, comma-separated text. This lets a test send an empty list or
    // a repeated uid without another helper.
    std::string upgradeBody(int target, const std::string& feeders) {
        return "{ \"upgradingItem\" : " + std::to_string(target) + ", \"upgradeElementAry\" : [" + feeders + "]}";
    }
};

TEST_F(CardRoomRules, AnUpgradeChargesByLevelAndRarityAndFeedsTheHandBonusedEXP) {
    // Starter cards: uids 1, 2, 3 are devils 1 (2♥), 2 (5♥) and 3 (8♥).
    int feeder = give(4);  // J♥: the three feeders make a flush
    set("gold = 10000");
    GameRules rules(*data);
    // The same three cards as in the request, each at level 1 without EXP, so the rules used here
    // and the server work from equal input. The request names uids, while this list names the
    // devils behind them.
    std::vector<RuleCard> materials = {{2, 1, 1, 0}, {3, 1, 1, 0}, {4, 1, 1, 0}};
    ASSERT_EQ(rules.materialsHand(materials), 3);
    int earned = rules.feedExp(materials);
    RuleCard expected{1, 1, 1, 0};
    // Raises the expected card in place, level-ups included, so level and remaining EXP can both
    // be compared with the database below.
    rules.addCardExp(expected, earned);

    auto answer = send("playerSetting_upgradeDevilCard", upgradeBody(1, "2,3," + std::to_string(feeder)));
    ASSERT_EQ(answer.actionKey(), "playerSetting_upgradeDevilCard") << answer.innerText;
    // The price follows the target's level before the upgrade, which is 1, and not the level it
    // reaches through the EXP.
    EXPECT_EQ(intAt(answer.resBody(), "curGold"), 10000 - GameRules::upgradeGold(1, 1));
    EXPECT_EQ(intAt(answer.resBody(), "curUpgradeEarnedExp"), earned);
    EXPECT_STREQ(at(answer.resBody(), "upgradeBonus").GetString(), "Flush");
    EXPECT_EQ(at(answer.resBody(), "devilCardData").Size(), 1u);
    EXPECT_EQ(cardColumn(1, "level"), expected.level);
    EXPECT_EQ(cardColumn(1, "exp"), expected.exp);
    // Three starters and the added card make four; the three feeders are used up and the target
    // remains.
    EXPECT_EQ(cards(), 1);
}

TEST_F(CardRoomRules, AnEvolutionTakesTheThreeMatchingElementsAndKeepsUidAndSlot) {
    int card = give(4, 1, 40, 2);  // J♥ at its maximum level, in team slot 2
    // Three elements match J♥ by number, suit and attribute. The spare is a second card of the
    // number element, there to show that one copy is taken and the other is kept.
    int number = give(11, 2), suit = give(16, 2), attribute = give(25, 2), spare = give(11, 2);
    set("gold = 50000");
    auto answer = send("playerSetting_devilEvolution", "{\"itemUid\" : " + std::to_string(card) + "}");
    ASSERT_EQ(answer.actionKey(), "playerSetting_devilEvolution") << answer.innerText;
    EXPECT_EQ(intAt(answer.resBody(), "evolveItemId"), 5);
    const auto& elements = at(answer.resBody(), "evolveElementAry");
    ASSERT_EQ(elements.Size(), 3u);
    EXPECT_EQ(elements[0].GetInt(), 11);
    EXPECT_EQ(elements[1].GetInt(), 16);
    EXPECT_EQ(elements[2].GetInt(), 25);
    // 4 * 300 * 40 = 48000, so 2000 of the 50000 gold remain.
    EXPECT_EQ(intAt(answer.resBody(), "curGold"), 50000 - 4 * 300 * 40);
    // The row keeps its uid and slot 2 while its item changes from 4 to 5 and its level falls back
    // to 1. A team that refers to the card therefore stays valid.
    EXPECT_EQ(cardColumn(card, "item_id"), 5);
    EXPECT_EQ(cardColumn(card, "level"), 1);
    EXPECT_EQ(cardColumn(card, "selected_pos"), 2);
    // cardColumn gives -1 for a card that is gone, so this checks that all three elements were
    // consumed.
    for (int used : {number, suit, attribute}) EXPECT_EQ(cardColumn(used, "item_id"), -1) << used;
    EXPECT_EQ(cardColumn(spare, "item_id"), 11);
    EXPECT_EQ(server->count("SELECT COUNT(*) FROM unlocked_items WHERE item_id = 5"), 1);
}

TEST_F(CardRoomRules, ASaleAddsEachCardsPriceAndRemovesThem) {
    int devil = give(3, 1, 7), element = give(16, 2);
    long long gold = column("gold");
    auto answer = send("playerSetting_sellItem", "{ \"sellItemAry\": [ " + std::to_string(devil) + "," +
                                                     std::to_string(element) + " ] }");
    const auto* info = data->devil(3);
    // A devil card sells for its level times its base price, here seven times, while an element
    // card has one fixed price.
    EXPECT_EQ(intAt(answer.resBody(), "curGold"), gold + 7 * info->soldGold + data->elementCard(16)->gold);
    EXPECT_EQ(cards(), 3);
    // Nothing for sale sells nothing.
    EXPECT_EQ(intAt(send("playerSetting_sellItem", "{ \"sellItemAry\": [  ] }").resBody(), "curGold"),
              column("gold"));
}

TEST_F(CardRoomRules, TheTeamUploadSetsSlotsAndHero) {
    set("max_cost = 100");
    // Hero 3 starts locked and a team with a locked hero is refused, so the unlock must come
    // before the upload.
    send("playerSetting_unlockHero", "{ \"unlockHeroCardType\": 3 }");
    auto answer = send("playerSetting_synchronizePlayerDevilData",
                       R"({ "curSelectedHero": 3, "curSelectedHeroLevel": 40, "equipmentAry": )"
                       R"([{"itemUid": 2, "selectedPos": 0} , {"itemUid": 3, "selectedPos": 4} ] })");
    ASSERT_EQ(answer.actionKey(), "playerSetting_synchronizePlayerDevilData") << answer.innerText;
    EXPECT_EQ(cardColumn(2, "selected_pos"), 0);
    EXPECT_EQ(cardColumn(3, "selected_pos"), 4);
    // Card 1 is missing from the upload and ends without a slot: the upload replaces the whole
    // team and does not merge into it.
    EXPECT_EQ(cardColumn(1, "selected_pos"), -1);
    EXPECT_EQ(column("selected_hero"), 3);
    // The upload claims hero level 40, but the stored level stays 1. The server does not take the
    // level from the client.
    EXPECT_EQ(server->count("SELECT level FROM hero_cards WHERE hero_type = 3 AND player_id = " + std::to_string(id)), 1);
}

TEST_F(CardRoomRules, HeroUnlockAndLevelUpArePricedFromTheData) {
    set("gem = 12, friend_point = 100000");
    auto unlocked = send("playerSetting_unlockHero", "{ \"unlockHeroCardType\": 2 }");
    // Unlocking hero 2 costs 10 of the 12 gems.
    EXPECT_EQ(intAt(unlocked.resBody(), "curGem"), 2);
    // The list is in order of hero type starting at 1, so hero 2 is at index 1.
    EXPECT_TRUE(at(unlocked.resBody(), "heroCardData")[1]["isHeroCardUnlocked"].GetBool());
    GameRules rules(*data);
    // The price depends on the level being left, so the two steps are priced at levels 1 and 2 and
    // end at level 3.
    for (int level : {1, 2}) {
        long long points = column("friend_point");
        auto raised = send("playerSetting_levelUpHero", "{ \"curHeroCardType\" : 2 }");
        EXPECT_EQ(intAt(raised.resBody(), "curFriendPoint"), points - rules.heroLevelUpPrice(level));
    }
    EXPECT_EQ(server->count("SELECT level FROM hero_cards WHERE hero_type = 2 AND player_id = " + std::to_string(id)), 3);
}

TEST_F(CardRoomRules, BadCardRoomRequestsAreRefusedWithTheirReasonAndChangeNothing) {
    // Unique ids count per player: another player's card is a uid this player does not hold.
    ASSERT_GT(registerPlayer(*client, "Other"), 0);
    const int foreignUid = 999;
    int teamCard = give(4, 1, 1, 1);
    int maxed = give(1, 1, 10);  // devil 1 stops at level 10
    int big = give(5, 1, 50);    // a costly card
    give(11, 2);
    set("gold = 0, gem = 3, friend_point = 1, max_cost = 10");
    // With no gold and too few gems and points, some cases break two rules at once and so fix the
    // order of the checks. A hero at level 50 answers HeroCardIsMax and not a lack of points;
    // likewise a card at its maximum and a hero already unlocked are reported before the price.
    server->sql("UPDATE hero_cards SET level = 50 WHERE hero_type = 1 AND player_id = " + std::to_string(id));
    std::string hundredAndOne = "1";
    // One entry plus a hundred more gives 101, the smallest list above the limit of 100.
    for (int i = 0; i < 100; ++i) hundredAndOne += ",1";
    auto team = [](const std::string& entries, int hero = 1) {
        return "{ \"curSelectedHero\": " + std::to_string(hero) + ", \"curSelectedHeroLevel\": 1, \"equipmentAry\": [" +
               entries + "] }";
    };
    // The last field names the balance that a refusal for lack of money sends along, such as
    // curGold. It is nullptr where no balance is expected.
    std::vector<Refusal> cases = {
        {"upgrade short of gold", "playerSetting_upgradeDevilCard", upgradeBody(1, "2,3,7"), "NotEnoughGold", "curGold"},
        {"upgrade of a card at its maximum", "playerSetting_upgradeDevilCard", upgradeBody(maxed, "1,2,3"),
         "DevilCardIsMax", nullptr},
        {"feeder in the team", "playerSetting_upgradeDevilCard", upgradeBody(1, "2,3," + std::to_string(teamCard)),
         "UnExpectedError", nullptr},
        {"feeder named twice", "playerSetting_upgradeDevilCard", upgradeBody(1, "2,2,3"), "UnExpectedError", nullptr},
        {"target as its own feeder", "playerSetting_upgradeDevilCard", upgradeBody(1, "1,2,3"), "UnExpectedError",
         nullptr},
        {"foreign feeder", "playerSetting_upgradeDevilCard", upgradeBody(1, "2,3," + std::to_string(foreignUid)),
         "UnExpectedError", nullptr},
        {"two feeders", "playerSetting_upgradeDevilCard", upgradeBody(1, "2,3"), "UnExpectedError", nullptr},
        {"no feeders", "playerSetting_upgradeDevilCard", upgradeBody(1, ""), "UnExpectedError", nullptr},
        {"feeders as texts", "playerSetting_upgradeDevilCard", R"({ "upgradingItem" : 1, "upgradeElementAry" : ["2","3","7"]})",
         "UnExpectedError", nullptr},
        {"target as 1.0", "playerSetting_upgradeDevilCard", R"({ "upgradingItem" : 1.0, "upgradeElementAry" : [2,3,7]})",
         "UnExpectedError", nullptr},
        {"negative target", "playerSetting_upgradeDevilCard", upgradeBody(-1, "2,3,7"), "UnExpectedError", nullptr},
        {"element card as target", "playerSetting_upgradeDevilCard", upgradeBody(8, "1,2,3"), "UnExpectedError", nullptr},
        {"evolution below the maximum", "playerSetting_devilEvolution", R"({"itemUid" : 1})", "UnExpectedError", nullptr},
        {"evolution without materials", "playerSetting_devilEvolution",
         "{\"itemUid\" : " + std::to_string(maxed) + "}", "UnExpectedError", nullptr},
        {"foreign evolution", "playerSetting_devilEvolution", "{\"itemUid\" : " + std::to_string(foreignUid) + "}",
         "UnExpectedError", nullptr},
        {"sale of a team card", "playerSetting_sellItem", "{ \"sellItemAry\": [ " + std::to_string(teamCard) + " ] }",
         "UnExpectedError", nullptr},
        {"sale of a card twice", "playerSetting_sellItem", R"({ "sellItemAry": [ 2,2 ] })", "UnExpectedError", nullptr},
        {"sale of a foreign card", "playerSetting_sellItem", "{ \"sellItemAry\": [ " + std::to_string(foreignUid) + " ] }",
         "UnExpectedError", nullptr},
        {"sale list over 100", "playerSetting_sellItem", "{ \"sellItemAry\": [ " + hundredAndOne + " ] }",
         "UnExpectedError", nullptr},
        {"team over the cost limit", "playerSetting_synchronizePlayerDevilData",
         team("{\"itemUid\": " + std::to_string(big) + ", \"selectedPos\": 0} "), "UnExpectedError", nullptr},
        {"team slot twice", "playerSetting_synchronizePlayerDevilData",
         team(R"({"itemUid": 1, "selectedPos": 0} , {"itemUid": 2, "selectedPos": 0} )"), "UnExpectedError", nullptr},
        {"team slot 5", "playerSetting_synchronizePlayerDevilData", team(R"({"itemUid": 1, "selectedPos": 5} )"),
         "UnExpectedError", nullptr},
        {"team card twice", "playerSetting_synchronizePlayerDevilData",
         team(R"({"itemUid": 1, "selectedPos": 0} , {"itemUid": 1, "selectedPos": 1} )"), "UnExpectedError", nullptr},
        {"element card in the team", "playerSetting_synchronizePlayerDevilData",
         team(R"({"itemUid": 8, "selectedPos": 0} )"), "UnExpectedError", nullptr},
        {"locked hero", "playerSetting_synchronizePlayerDevilData", team("", 2), "HeroCardLocked", nullptr},
        {"hero 9", "playerSetting_synchronizePlayerDevilData", team("", 9), "UnExpectedError", nullptr},
        {"unlock short of gems", "playerSetting_unlockHero", R"({ "unlockHeroCardType": 2 })", "NotEnoughGem", "curGem"},
        {"unlock of an unlocked hero", "playerSetting_unlockHero", R"({ "unlockHeroCardType": 1 })", "HeroCardUnLocked",
         nullptr},
        {"level-up at 50", "playerSetting_levelUpHero", R"({ "curHeroCardType" : 1 })", "HeroCardIsMax", nullptr},
        {"level-up of a locked hero", "playerSetting_levelUpHero", R"({ "curHeroCardType" : 2 })", "HeroCardLocked",
         nullptr},
    };
    expectRefusedAndUnchanged(cases);
    // Below level 50 the maximum no longer stops the request, so the price check is reached and
    // the single friend point proves too little.
    server->sql("UPDATE hero_cards SET level = 5 WHERE hero_type = 1");
    auto shortPoints = send("playerSetting_levelUpHero", R"({ "curHeroCardType" : 1 })");
    EXPECT_EQ(shortPoints.reason(), "NotEnoughFriendPoint");
    // This refusal reports the balance as correctFriendPoint, whereas a successful level-up uses
    // curFriendPoint.
    EXPECT_EQ(intAt(shortPoints.resBody(), "correctFriendPoint"), 1);
}

}  // namespace
