/*
 * Checks the game manager's lookups on the loaded sample lists: cards, skills, levels, prices,
 * devil draws and patched or missing files. The fixture loads the shared manager afresh for each
 * test, and the tests then set its fields directly to bring about a game state. What a lookup
 * answers depends on that state, such as the level key, the tutorial state, the dungeon flag and
 * the count of finished devils. Tests that alter random numbers, loaded data or files must undo it
 * or rely on the fixture to do so.
 */
#include <gtest/gtest.h>

#include "CoreTestSupport.h"
#include "Core/GameManager.h"
#include "Core/LanguageManager.h"
#include "base/Log.h"

#include <filesystem>
#include <fstream>

namespace {

// Each test gets a new writable folder and reloaded lists. TearDown takes back the scripted random
// numbers and the tutorial state, which would otherwise carry over through shared objects; the
// remaining fields are set again by the next loadSampleGame.
class SampleGame : public ::testing::Test {
protected:
    void SetUp() override { game = coretest::loadSampleGame(coretest::freshFolder("sample-game")); }
    void TearDown() override
    {
        engine::Random::useSystemRandom();
        game->getGameData()->tutorialStartState = 102;
        engine::AutoreleasePool::getInstance()->clear();
    }
    // The shared manager, borrowed and not released here.
    GameManager* game = nullptr;
};

}  // namespace

TEST_F(SampleGame, LoadsEveryListAndItsHeldPart)
{
    EXPECT_NE(game->getCardTrickDataArry("tutorialCardTrick1"), nullptr);
    EXPECT_NE(game->getDevilCardAttackSkillDataDict(1), nullptr);
    EXPECT_NE(game->getDevilCardTalentSkillDataDict(13), nullptr);
    EXPECT_NE(game->getDevilAlbumDataDict(24), nullptr);
    EXPECT_NE(game->getDungeonGeneralDict()->objectForKey(game->getDungeonKey(3, DungeonDifficulty_SSS)), nullptr);
    EXPECT_NE(game->getElementCardDataDict(24), nullptr);
    EXPECT_NE(game->getSkillDataDict(SkillType_DevilSkill, 7), nullptr);
    // Talent skills are not served by this lookup; the call for skill 13 above shows the one that
    // finds them.
    EXPECT_EQ(game->getSkillDataDict(SkillType_DevilCardTalentSkill, 1), nullptr);
    EXPECT_NE(game->getLevelGeneralDict()->objectForKey("level30"), nullptr);
    EXPECT_NE(game->getPlayerHeroCardAlbumDataDict(HeroCardType_ShiningAssassin), nullptr);
    EXPECT_NE(game->getRewardSetDataArry("EC01"), nullptr);
    EXPECT_NE(game->getTutorialGeneralDict()->objectForKey("Message"), nullptr);
    EXPECT_EQ(game->getLevelGeneralDict()->objectForKey("Level"), nullptr) << "only the held part is kept";
    EXPECT_EQ(LanguageManager::sharedManager()->getLocalizedStringByKey(MessageKey_ReConnectTitle)->getString(),
              "連線中斷");
    EXPECT_EQ(GameManager::getTotalItemNum(), 3);
}

TEST_F(SampleGame, CardInfoTextsParseIntoNumberAndSuit)
{
    // Number and suit are read independently, so one can be missing while the other is found: "Q"
    // has no suit and "X♥" no number. The ace is written "A", and "1" is no number at all.
    struct Case {
        const char* text;
        CardNum num;
        CardSuit suit;
    } cases[] = {
        {"7♦", CardNum_7, CardSuit_Diamond}, {"10♠", CardNum_10, CardSuit_Spade}, {"1♠", CardNum_None, CardSuit_Spade},
        {"A♣", CardNum_A, CardSuit_Club},     {"K♥", CardNum_K, CardSuit_Heart},   {"", CardNum_None, CardSuit_None},
        {"Q", CardNum_Q, CardSuit_None},      {"X♥", CardNum_None, CardSuit_Heart},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GameManager::getDevilCardNum(c.text), c.num) << c.text;
        EXPECT_EQ(GameManager::getDevilCardSuit(c.text), c.suit) << c.text;
    }
    // The overloads taking a devil id go through the album entry, and an id that is not there ends
    // as None.
    EXPECT_EQ(game->getDevilCardNum(11), CardNum_10);
    EXPECT_EQ(game->getDevilCardSuit(11), CardSuit_Spade);
    EXPECT_EQ(game->getAttributeTypeFromDevilID(11), AttributeType_Water);
    EXPECT_EQ(game->getDevilCardSuit(999), CardSuit_None);
}

TEST_F(SampleGame, SmallParsersFollowTheNameTables)
{
    // The ace counts above the king, 26 against 22, and a missing number counts 0, just as a two
    // does.
    EXPECT_EQ(GameManager::getCardBuffNum(CardNum_A), 26);
    EXPECT_EQ(GameManager::getCardBuffNum(CardNum_2), 0);
    EXPECT_EQ(GameManager::getCardBuffNum(CardNum_None), 0);
    EXPECT_EQ(GameManager::getCardBuffNum(CardNum_K), 22);
    EXPECT_EQ(GameManager::getAttributeTypeFromStr("Wood"), AttributeType_Wood);
    // Names are matched with their case, so "wood" is unknown.
    EXPECT_EQ(GameManager::getAttributeTypeFromStr("wood"), AttributeType_None);
    EXPECT_EQ(GameManager::getPokerHand("Three of A Kind"), PokerHand_ThreeOfAKind);
    EXPECT_EQ(GameManager::getPokerHand("Devil Combo"), PokerHand_None);
    EXPECT_EQ(game->getDevilGroupFromDevilID(5), DevilGroup_Dragon);
    EXPECT_EQ(game->getSkillIDFromDevilID(5), 5);
    EXPECT_EQ(game->getDungeonKey(2, DungeonDifficulty_SS), "dungeon2-SS");
    EXPECT_EQ(game->getDungeonKey(-1, DungeonDifficulty_SS), "dungeon-1-C") << "-1 takes the unset dungeon number and difficulty";
    engine::LogCapture log;
    // A difficulty outside the enumeration gives an empty key, not a made-up one.
    EXPECT_EQ(game->getDungeonKey(2, static_cast<DungeonDifficulty>(9)), "");
}

TEST_F(SampleGame, HeroLevelUpPriceSharesItsBaseAcrossLevelTwentyNineAndThirty)
{
    // minHoP 100, maxHoP 10000, minAddHoP 500, maxAddHoP 20000 in the sample player data.
    int base = static_cast<int>(9900.0f * 28.0f / 98.0f + 100.0f);
    // Level 1 has taken no step, so the price is minHoP. Level 29 has taken 28 of 98 steps: 9900 *
    // 28 / 98 + 100 = 2928.57, cut to 2928.
    EXPECT_EQ(game->getHeroCardLevelUpRequireFriendPoint(1), 100);
    EXPECT_EQ(game->getHeroCardLevelUpRequireFriendPoint(29), base);
    int atThirty = game->getHeroCardLevelUpRequireFriendPoint(30);
    // Level 30 keeps the base of level 29 and adds minAddHoP, 500. The margin of one on each side
    // allows for float rounding and truncation.
    EXPECT_GE(atThirty - base, 499);
    EXPECT_LE(atThirty - base, 501);
    EXPECT_GT(game->getHeroCardLevelUpRequireFriendPoint(99), atThirty);
}

TEST_F(SampleGame, NegativePriceDataGivesTheBaseInsteadOfAnUndefinedNumber)
{
    engine::Dictionary* basic = game->getPlayerBasicDataDict();
    // This changes the dictionary the manager itself reads, so the next price call sees it without
    // a reload.
    basic->setObject(engine::String::create("-500"), "minAddHoP");
    int base = static_cast<int>(9900.0f * 28.0f / 98.0f + 100.0f);
    // The negative addition is dropped and 2928 remains, the same price as at level 29.
    EXPECT_EQ(game->getHeroCardLevelUpRequireFriendPoint(30), base);
    // Reads the list again, to remove the edited value from the shared manager.
    game->reloadGeneralDict();
}

TEST_F(SampleGame, TheLevelEntryComesFromTheTutorialWhileItRuns)
{
    game->setLevelKey("level2");
    // State 1 means the tutorial is running. The entry is then found by hero and level key under
    // the tutorial's "Level" part, where level2 costs no STA.
    game->getGameData()->tutorialStartState = 1;
    game->setSelectedHeroType(HeroCardType_LegendWizard);
    EXPECT_EQ(game->getLevelRequireSTA(), 0);
    EXPECT_EQ(game->getLevelDataDict(),
              static_cast<engine::Dictionary*>(
                  static_cast<engine::Dictionary*>(
                      static_cast<engine::Dictionary*>(game->getTutorialGeneralDict()->objectForKey("Level"))
                          ->objectForKey("LegendWizard"))
                      ->objectForKey("level2")));
    game->setSelectedHeroType(HeroCardType_None);
    EXPECT_NE(game->getLevelDataDict(), nullptr) << "the Public data";
    game->getGameData()->tutorialStartState = 102;
    // With the tutorial over, the same key leads to the ordinary level2, which costs 3.
    EXPECT_EQ(game->getLevelRequireSTA(), 3);
    // The dungeon flag selects where the key is looked up, so flag and key have to be changed
    // together.
    game->_isDungeonGame = true;
    game->setLevelKey("dungeon1-B");
    EXPECT_EQ(game->getLevelRequireSTA(), 7);
}

TEST_F(SampleGame, DevilCountsTellTheLastDevilAndTheEnd)
{
    game->setLevelKey("level9");  // three basic devils and two bosses
    int total = game->getLevelTotDevilCnt();
    ASSERT_EQ(total, game->getLevelBasicDevilCnt() + game->getLevelBossDevilCnt());
    ASSERT_EQ(game->getLevelBossDevilCnt(), 2);
    // With three basic devils and two bosses the total is 5. After four are done the fifth is the
    // last, and its boss index is 4 - 3 = 1, counted from 0.
    game->_devilDoneCount = total - 1;
    EXPECT_TRUE(game->isLastDevil());
    EXPECT_FALSE(game->isNoMoreNextDevil());
    EXPECT_EQ(game->getLevelBossCurIndex(), 1);
    // With all five done there is no next devil.
    game->_devilDoneCount = total;
    EXPECT_TRUE(game->isNoMoreNextDevil());
}

TEST_F(SampleGame, TheTreasureDevilJoinsTheDrawOnlyAfterTheFirstDevil)
{
    game->setLevelKey("level3");  // two fire devils (40, 35) and the treasure devil (5)
    // The roll is taken modulo the sum of the weights, plus 1, and the entries are walked until
    // their running sum reaches it. The sum is 75 without the treasure devil and 80 with it. The
    // second row is the edge: 39 % 75 + 1 = 40 still falls to the first devil.
    struct Case {
        int done;
        bool treasureSeen;
        uint32_t roll;
        const char* devil;
    } cases[] = {
        {0, false, 74, "devil0002"},  // 74 % 75 + 1 = 75 > 40
        {0, false, 39, "devil0001"},
        {1, false, 79, "devil0024"},  // 79 % 80 + 1 = 80, the treasure devil's share
        {1, true, 79, "devil0001"},   // 79 % 75 + 1 = 5
    };
    for (const Case& c : cases) {
        // Both fields are set before the draw, because they decide whether the treasure devil's
        // weight counts.
        game->_devilDoneCount = c.done;
        game->_hasTreasureDevilAppeared = c.treasureSeen;
        // Scripted anew for each case, so the draw uses exactly this roll.
        engine::Random::script({c.roll});
        engine::Dictionary* entry = game->getRandomBasicDevil();
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->valueForKey("devilID")->getString(), c.devil) << c.done << " " << c.roll;
    }
}

TEST_F(SampleGame, TheCurrentDevilIsFoundInTheBasicThenTheBossList)
{
    game->setLevelKey("level1");
    // The plain number 3 has to match the entry whose devilID is written devil0003.
    game->_curDevilId = 3;
    ASSERT_NE(game->getCurDevilDataList(), nullptr);
    EXPECT_EQ(game->getCurDevilDataList()->valueForKey("devilID")->getString(), "devil0003");
    // An id in neither list of the level gives null.
    game->_curDevilId = 99;
    EXPECT_EQ(game->getCurDevilDataList(), nullptr);
}

TEST_F(SampleGame, EveryLookupToleratesMissingListsAndKeys)
{
    engine::LogCapture log;
    // Made without init(), this manager holds no lists. It stands apart from the shared one, which
    // the last checks use to try bad keys on loaded lists.
    engine::RefPtr<GameManager> empty(new GameManager());
    empty->release();  // the RefPtr keeps the only reference
    // The key is valid, so the empty answers below come from the missing lists and not from a
    // missing key.
    empty->setLevelKey("level1");
    EXPECT_EQ(empty->getDevilAlbumDataDict(1), nullptr);
    EXPECT_EQ(empty->getDevilTypeDataDict(AttributeType_Fire), nullptr);
    EXPECT_EQ(empty->getDevilCardNum(1), CardNum_None);
    EXPECT_EQ(empty->getLevelTotDevilCnt(), 0);
    EXPECT_EQ(empty->getRandomBasicDevil(), nullptr);
    EXPECT_EQ(empty->getHeroCardLevelUpRequireFriendPoint(40), 0);
    EXPECT_EQ(empty->getRewardSetDataArry(nullptr), nullptr);
    // Numbers outside the enumerations must also end in null, not in an index beyond a table.
    EXPECT_EQ(game->getDevilTypeDataDict(static_cast<AttributeType>(-3)), nullptr);
    EXPECT_EQ(game->getPlayerHeroCardAlbumDataDict(static_cast<HeroCardType>(7)), nullptr);
    EXPECT_EQ(game->getGameGeneralDataDict("NoSuchKey"), nullptr);
}

TEST_F(SampleGame, APatchThatCannotBeDecipheredLeavesTheAssetList)
{
    // No host cipher in this program: the bridge answers "0".
    std::string writable = engine::FileUtils::getInstance()->getWritablePath();
    // A file of the same name in the writable folder is taken as a patched copy and tried before
    // the asset.
    std::ofstream(writable + "DevilGeneralData.plist") << "U29tZSBjaXBoZXIgdGV4dA==";
    engine::FileUtils::getInstance()->purgeCachedEntries();  // written outside FileUtils, as a download is
    engine::LogCapture log;
    game->reloadGeneralDict();
    // The devil can still be found, so the failed patch did not leave the list empty.
    EXPECT_NE(game->getDevilAlbumDataDict(1), nullptr);
    EXPECT_TRUE(log.contains("patched copy of DevilGeneralData.plist does not decipher, using the asset copy"));
    // The checks above do not end the test when they fail, so this clean-up is reached either way.
    // The cached entries go too, or the removed file could still be looked for.
    std::filesystem::remove(writable + "DevilGeneralData.plist");
    engine::FileUtils::getInstance()->purgeCachedEntries();
}

TEST_F(SampleGame, AMissingListLogsItsLoaderAndLeavesItsDictionaryNull)
{
    // Without the GeneralData folder only the language list can be found. The next SetUp puts the
    // search paths back.
    engine::FileUtils::getInstance()->setSearchPaths({"Common/LanguageData"});
    engine::LogCapture log;
    game->reloadGeneralDict();
    // The list loaded by SetUp is not kept when its reload fails; the dictionary becomes null.
    EXPECT_EQ(game->getDevilGeneralDict(), nullptr);
    EXPECT_TRUE(log.contains("loadDevilGeneralDict fail, dict = null"));
    EXPECT_TRUE(log.contains("loadCardTrickDict fail, dict = null"));
    // Lookups on the missing list answer null, and the language list loads regardless of the
    // failures before it.
    EXPECT_EQ(game->getDevilAlbumDataDict(1), nullptr);
    EXPECT_NE(game->getLanguageDataDict(), nullptr);
}

TEST_F(SampleGame, PathDataAndSkillEntriesAreReadFromTheirKeys)
{
    game->setLevelKey("level4");
    // The curve type and the control points come from the entry of the current level key, so that
    // key has to be set first.
    PathData path = game->getLevelDataPathData();
    EXPECT_EQ(path.curveType, 1);
    EXPECT_FLOAT_EQ(path.controlPoint1.x, 40);
    EXPECT_FLOAT_EQ(path.controlPoint1.y, 84);
    EXPECT_FLOAT_EQ(path.controlPoint2.y, 160);
    engine::LogCapture log;
    EXPECT_NE(game->getSkillDataDict(SkillType_HeroCardActiveSkill, 2), nullptr);
    // A successful lookup logs its key too, with the id filled up to four digits: 2 becomes 0002.
    EXPECT_TRUE(log.contains("key: heroCardActiveSkill0002"));
}
