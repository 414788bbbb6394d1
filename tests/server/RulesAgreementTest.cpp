// The server's rule code and the client's curves give the same numbers over
// the sample data: what the server charges and pays is what the game shows.
#include "GameRules.h"
#include "GeneralData.h"

#include "Battle/Item.h"
#include "CoreTestSupport.h"
#include "base/Log.h"

#include <gtest/gtest.h>

using gildmarch::server::GameRules;
using gildmarch::server::GeneralData;
using gildmarch::server::RuleCard;

namespace {

// Holds both sides of the comparison: the client's GameManager with the sample game, and the
// server's GameRules over the loaded GeneralData. The tests ask both the same question and compare
// the answers, so a change to a formula or to the data on one side alone fails here.
class RulesAgreement : public ::testing::Test {
protected:
    void SetUp() override {
        game = coretest::loadSampleGame(coretest::freshFolder("agreement"));
        std::string error;
        data = GeneralData::load(GILDMARCH_ASSETS_DIR "/Common/GeneralData", error);
        // A failed load ends SetUp here, before the empty optional is dereferenced, and the test
        // body is skipped. TearDown still runs, which works because game is set first.
        ASSERT_TRUE(data) << error;
        rules = std::make_unique<GameRules>(*data);
    }
    void TearDown() override {
        // Empties the client's item list before the pool is cleared, so that cards made during a
        // test are let go by both and do not reach the next one.
        game->getPlayerData()->getPlayerItemArray()->removeAllObjects();
        engine::AutoreleasePool::getInstance()->clear();
    }
    // The three materials placed in the client's element slots.
    void placeMaterials(const std::vector<RuleCard>& materials) {
        // The server takes its materials as a vector, but the client reads them from the player's
        // items by slot. Earlier cards are removed first, or the client would count them in the
        // next hand.
        engine::Array* owned = game->getPlayerData()->getPlayerItemArray();
        owned->removeAllObjects();
        int slot = 0;
        for (const RuleCard& m : materials) {
            // Item type 2 makes an element card, which takes no level here. Any other type is
            // treated as a devil card with the level from the RuleCard.
            Item* card = m.itemType == 2 ? Item::createItemElementCard(m.itemId)
                                         : Item::createItemDevilCardFromDevil(m.itemId, m.level);
            card->setItemElementPos(slot++);
            owned->addObject(card);
        }
    }

    GameManager* game = nullptr;
    std::optional<GeneralData> data;
    // Declared after data, so it is destroyed before the data it was built from.
    std::unique_ptr<GameRules> rules;
};

TEST_F(RulesAgreement, LevelCurvesAndPrices) {
    // Level 0 is included, so both sides must also agree just below the first real level.
    for (int level = 0; level <= 100; ++level) {
        EXPECT_EQ(rules->playerLevelUpExp(level), GameManager::getPlayerLevelUpEXP(level)) << level;
        EXPECT_EQ(rules->killedDevilGold(level), game->getItemGoldFromKilledDevil(level)) << level;
        EXPECT_EQ(rules->killedDevilExp(level), game->getEarnedEXPFromKilledDevil(level)) << level;
        EXPECT_EQ(rules->heroLevelUpPrice(level), game->getHeroCardLevelUpRequireFriendPoint(level)) << level;
        EXPECT_EQ(rules->maxStaminaForLevel(level), game->getPlayerSTAByCaculation(level)) << level;
        EXPECT_EQ(rules->maxCostForLevel(level), game->getPlayerCostByCaculation(level)) << level;
        for (int curve = 0; curve <= 6; ++curve)
            EXPECT_EQ(rules->devilCardLevelUpExp(curve, level),
                      GameManager::getDevilCardLevelUpEXP(static_cast<DevilEXPCurveType>(curve), level))
                << curve << " " << level;
    }
}

TEST_F(RulesAgreement, CardCostsSalePricesUpgradeGoldAndEvolutionMaterials) {
    for (const auto& [id, devil] : data->devils()) {
        // Runs up to each devil's own maxLevel, the same limit that is handed to the client's cost
        // function.
        for (int level = 1; level <= devil.maxLevel; ++level) {
            EXPECT_EQ(rules->devilCardCost(id, level), game->getDevilCardCost(id, level, devil.maxLevel)) << id;
            // The server's sale price is the base gold times the level, widened to 64 bits before
            // multiplying so that a large product cannot overflow.
            EXPECT_EQ(static_cast<int64_t>(devil.soldGold) * level, game->getItemSoldGoldFromDevilCard(id, level)) << id;
            EXPECT_EQ(GameRules::upgradeGold(level, devil.rarity), GameManager::getItemRequireGold(level, devil.rarity, 3));
        }
        // One card at level 1 is enough here, as the checks below depend on the devil and not on
        // its level.
        Item* card = Item::createItemDevilCardFromDevil(id, 1);
        EXPECT_EQ(card->itemMaxLevel, devil.maxLevel) << id;
        EXPECT_EQ(card->itemEvolveID, devil.evolveId) << id;
        for (int group : {1, 2, 4})
            EXPECT_EQ(rules->evolveMaterialFor(id, group),
                      game->getElementCardIDForItem(card, static_cast<ItemElementCardGroup>(group)))
                << id << " group " << group;
    }
    for (const auto& [id, element] : data->elementCards())
        EXPECT_EQ(element.gold, game->getItemSoldGoldFromElementCard(id)) << id;
}

// Each triple goes through the whole feeding path on both sides: the hand it makes, the EXP it
// earns with that hand's bonus, then the levels a card gains from it.
TEST_F(RulesAgreement, FeedEXPWithItsHandBonusAndTheLevelByLevelSteps) {
    // Triples of materials: every hand the sample devils can make, and element cards.
    const std::vector<std::vector<RuleCard>> triples = {
        {{2, 1, 1, 0}, {3, 1, 4, 0}, {4, 1, 2, 0}},    // 5♥ 8♥ J♥: flush
        {{19, 1, 1, 0}, {7, 1, 1, 0}, {13, 1, 3, 0}},  // 3♦ 3♠ 4♣: pair
        {{23, 1, 1, 0}, {1, 1, 1, 0}, {19, 1, 1, 0}},  // A♦ 2♥ 3♦: straight
        {{1, 1, 5, 0}, {1, 1, 1, 0}, {1, 1, 2, 0}},    // three 2♥: three of a kind
        {{10, 1, 1, 0}, {5, 1, 1, 0}, {6, 1, 1, 0}},   // Q♠ K♥ A♥: straight
        {{1, 1, 1, 0}, {18, 2, 1, 0}, {21, 2, 1, 0}},  // element cards: no hand
        {{20, 2, 1, 0}, {21, 2, 1, 0}, {22, 2, 1, 0}},
    };
    engine::LogCapture quiet;  // card pictures and EXP steps log; no sheets are loaded here
    for (const auto& materials : triples) {
        placeMaterials(materials);
        // Checked before the EXP, so a difference in the hand shows up as such and not just as a
        // wrong total.
        EXPECT_EQ(rules->materialsHand(materials), static_cast<int>(game->getElementCardPokerHand()));
        int earned = rules->feedExp(materials);
        EXPECT_EQ(earned, game->getUpgradeItemEXP()) << materials[0].itemId;
        for (int devilId : {1, 3, 5}) {
            RuleCard serverCard{devilId, 1, 1, 0};
            // Both cards start at level 1 without EXP and get the same seven-fold amount.
            // Comparing the level and the EXP left over also catches a step that ends on the right
            // level with a wrong remainder.
            rules->addCardExp(serverCard, earned * 7);
            Item* clientCard = Item::createItemDevilCardFromDevil(devilId, 1);
            game->updateItemEXP(clientCard, earned * 7);
            EXPECT_EQ(serverCard.level, clientCard->itemCurLevel) << devilId;
            EXPECT_EQ(serverCard.exp, clientCard->itemCurEXP) << devilId;
        }
    }
}

}  // namespace
