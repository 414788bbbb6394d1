// Stat curves, upgrade steps, battle rewards, reward sets, owned-card rules and
// the turn-step gate.
#include "Battle/Skill.h"
#include "Core/GameLayerFlowController.h"
#include "platform/FileUtils.h"
#include "Deck/CardObject.h"
#include "Deck/CardSprite.h"
#include "Deck/DeckManager.h"
#include "InGame/InGameLayer.h"
#include "InGame/PlayerAvatarSprite.h"
#include "actions/DelayTime.h"
#include "actions/MoveBy.h"
#include "scene/Director.h"
#include "scene/GLView.h"
#include "scene/Scene.h"
#include "scene/TestClock.h"
#include <array>
#include <cmath>
#include <functional>
#include <limits>

#include "Battle/Item.h"
#include "Battle/PlayerDevil.h"
#include "Battle/PlayerMain.h"
#include "Battle/RewardSetManager.h"
#include "Battle/SkillAttackBuff.h"
#include "Core/DungeonsControllerData.h"
#include "Core/HeroCard.h"
#include "StateFixture.h"
#include "base/Log.h"
#include "base/Number.h"

class RulesTest : public StateFixture {
protected:
    // Sets up the current devil as the source of the next battle reward. A null key takes the
    // reward set away, and a negative index leaves the index unset instead of storing -1. The
    // level decides the gold that comes on top of the set. Reward cards of an LV_ set are cards of
    // devil 2, the current devil id set here.
    void devilWithReward(const char* key, int index = -1, int level = 1)
    {
        PlayerDevil* devil = game()->getDevil();
        devil->setRewardSet(key ? engine::String::create(key) : nullptr);
        devil->setRewardSetIndex(index >= 0 ? engine::Integer::create(index) : nullptr);
        devil->level = level;
        game()->_curDevilId = 2;
    }
};

TEST_F(RulesTest, CurvesByLevel)
{
    // The table holds member and static curves side by side. Hero HP runs in a straight line from
    // 500 at level 1 to 5000 at level 99, about 45.9 a level with the fraction cut off: level 2
    // gives 545. The line goes on past both ends, 454 at level 0 and 5045 at level 100, while
    // devil HP is 0 at level 0 and below. The two card curves reach their top value at the card's
    // own maximum level, here 20.
    struct Case {
        const char* name;
        std::function<int(int)> curve;
        int level, expected;
    } cases[] = {
        {"hero", [this](int l) { return game()->getPlayerHP(1, l); }, 1, 500},
        {"hero", [this](int l) { return game()->getPlayerHP(1, l); }, 2, 545},
        {"hero", [this](int l) { return game()->getPlayerHP(1, l); }, 50, 2750},
        {"hero", [this](int l) { return game()->getPlayerHP(1, l); }, 99, 5000},
        {"hero", [this](int l) { return game()->getPlayerHP(1, l); }, 100, 5045},
        {"hero", [this](int l) { return game()->getPlayerHP(1, l); }, 0, 454},
        {"devil", [this](int l) { return game()->getDevilHP(AttributeType_Fire, l); }, 1, 100},
        {"devil", [this](int l) { return game()->getDevilHP(AttributeType_Fire, l); }, 2, 115},
        {"devil", [this](int l) { return game()->getDevilHP(AttributeType_Fire, l); }, 50, 2601},
        {"devil", [this](int l) { return game()->getDevilHP(AttributeType_Fire, l); }, 99, 10000},
        {"devil", [this](int l) { return game()->getDevilHP(AttributeType_Fire, l); }, 100, 10213},
        {"devil", [this](int l) { return game()->getDevilHP(AttributeType_Fire, l); }, 0, 0},
        {"devil", [this](int l) { return game()->getDevilHP(AttributeType_Fire, l); }, -4, 0},
        {"card EXP", [](int l) { return GameManager::getDevilCardLevelUpEXP(DevilEXPCurveType_1M, l); }, 1, 100},
        {"card EXP", [](int l) { return GameManager::getDevilCardLevelUpEXP(DevilEXPCurveType_1M, l); }, 2, 449},
        {"card EXP", [](int l) { return GameManager::getDevilCardLevelUpEXP(DevilEXPCurveType_1M, l); }, 10, 19366},
        {"card EXP", [](int l) { return GameManager::getDevilCardLevelUpEXP(DevilEXPCurveType_1M, l); }, 50, 948900},
        {"card EXP", [](int l) { return GameManager::getDevilCardLevelUpEXP(DevilEXPCurveType_1M, l); }, 98, 4877925},
        {"card EXP", [](int l) { return GameManager::getDevilCardLevelUpEXP(DevilEXPCurveType_1M, l); }, 99, 5000001},
        {"curve 0", [](int l) { return GameManager::getDevilCardLevelUpEXP(DevilEXPCurveType_None, l); }, 5, 0},
        {"curve 6", [](int l) { return GameManager::getDevilCardLevelUpEXP(static_cast<DevilEXPCurveType>(6), l); }, 5, 0},
        {"player EXP", [](int l) { return GameManager::getPlayerLevelUpEXP(l); }, 0, 0},
        {"player EXP", [](int l) { return GameManager::getPlayerLevelUpEXP(l); }, 1, 100},
        {"card HP", [this](int l) { return game()->getDevilCardHP(1, l, 20); }, 1, 100},
        {"card HP", [this](int l) { return game()->getDevilCardHP(1, l, 20); }, 20, 10000},
        {"card cost", [this](int l) { return game()->getDevilCardCost(1, l, 20); }, 1, 5},
        {"card cost", [this](int l) { return game()->getDevilCardCost(1, l, 20); }, 20, 25},
        // Zero spans answer the first level's value.
        {"one-level card HP", [this](int l) { return game()->getDevilCardHP(3, l, 1); }, 1, 100},
        {"one-level card cost", [this](int l) { return game()->getDevilCardCost(3, l, 1); }, 1, 5},
        {"flat EXP curve", [](int l) { return GameManager::getDevilCardLevelUpEXP(DevilEXPCurveType_2M, l); }, 7, 300},
    };
    for (const Case& c : cases) EXPECT_EQ(c.curve(c.level), c.expected) << c.name << " level " << c.level;
}

TEST_F(RulesTest, ZeroSpansGiveNoPercentAndNoUndefinedNumbers)
{
    Item* flat = own(1, 3);
    // This curve gives 300 at each level in the sample data, so the level has a span of 300 - 300
    // = 0. The percentage must not divide by it.
    flat->itemEXPCurve = DevilEXPCurveType_2M;
    flat->itemCurEXP = 300;
    EXPECT_FLOAT_EQ(game()->getItemEXPPercentage(flat), 0.0f);
    // With a maximum rank of 1 there are no steps between the first and the last rank, so the
    // curve has no range to run over.
    game()->getPlayerGeneralDict()->setObject(dict({{"minEXP", "100"}, {"maxEXP", "900"}, {"playerMaxRank", "1"}}),
                                              "playerBasic");
    game()->getPlayerData()->playerLevel = 3;  // levels 2 and 3 end at the same EXP
    game()->getPlayerData()->playerExp = 50;
    EXPECT_FLOAT_EQ(game()->getPlayerEXPPercentage(), 0.0f);
    EXPECT_EQ(game()->getPlayerSTAByCaculation(40), 0);  // no minSTA in this data: the level-1 value
    // A fractional power of a negative number is NaN, and C++ does not define the conversion of
    // NaN to int. The function has to catch it before converting.
    game()->getPlayerGeneralDict()->setObject(dict({{"minEXP", "-100"}, {"maxEXP", "900"}, {"playerMaxRank", "9"}}),
                                              "playerBasic");
    EXPECT_EQ(GameManager::getPlayerLevelUpEXP(3), 0);  // NaN from a negative base maps to 0
}

TEST_F(RulesTest, DevilCardsCarryTheirSkillsWithTheirOwner)
{
    // The sample skill lists, and an album entry naming skill 1 of each kind.
    engine::FileUtils::getInstance()->setSearchPaths({GILDMARCH_ASSETS_DIR "/Common/GeneralData"});
    // Both lists have to be loaded before a card is created, because a card gets its skill objects
    // at creation.
    game()->setDevilCardAttackSkillGeneralDict(GameManager::loadDevilCardAttackSkillGeneralDict());
    game()->setDevilCardTalentSkillGeneralDict(GameManager::loadDevilCardTalentSkillGeneralDict());
    engine::Dictionary* param = game()->getDevilAlbumParamDataDict(1);
    ASSERT_NE(param, nullptr);
    // Changes the album entry itself, so each card of devil 1 created from here on follows it.
    param->setObject(engine::String::create("1"), "devilCardAttackSkill");
    param->setObject(engine::String::create("1"), "devilCardTalentSkill");

    Item* card = Item::createItemDevilCardFromDevil(1, 1);
    ASSERT_NE(card->attackSkill, nullptr);
    ASSERT_NE(card->talentSkill, nullptr);
    EXPECT_EQ(card->attackSkill->getSkillType(), SkillType_DevilCardAttackSkill);
    EXPECT_EQ(card->talentSkill->getSkillType(), SkillType_DevilCardTalentSkill);
    EXPECT_EQ(card->attackSkill->ownerItemID, 1);
    // Placing the card passes the deck slot on to its attack skill, and resetting the position
    // sets that slot back to -1.
    card->setItemSelectedPos(0);
    EXPECT_TRUE(card->isItemTalentCard());
    EXPECT_EQ(card->attackSkill->ownerDeckSlot, 0);
    EXPECT_EQ(card->talentSkill->ownerDeckSlot, -1);  // the talent keeps its slot from creation
    card->resetItemSelectedPos();
    EXPECT_EQ(card->attackSkill->ownerDeckSlot, -1);

    param->setObject(engine::String::create("0"), "devilCardAttackSkill");  // no skill
    EXPECT_EQ(Item::createItemDevilCardFromDevil(1, 1)->attackSkill, nullptr);
    game()->setDevilCardAttackSkillGeneralDict(nullptr);
    game()->setDevilCardTalentSkillGeneralDict(nullptr);
}

TEST_F(RulesTest, UpgradeStepsForEarnedEXP)
{
    // The card starts with 40 EXP at level 1, which ends at 100, and level 2 ends at 449. Of 500
    // earned EXP 60 fill level 1, 349 fill level 2, and the last 91 bring the total to 540 in
    // level 3. EXP that exactly fills a level, as with 60, still adds a step of 0 for the level
    // reached.
    struct Case {
        int maxLevel, earned;
        std::vector<std::array<int, 3>> steps;  // cur, earned, level
        int endLevel, endEXP;
    } cases[] = {
        {20, 500, {{40, 60, 1}, {100, 349, 2}, {449, 91, 3}}, 3, 540},
        {2, 500, {{40, 60, 1}}, 2, 100},  // maximum reached: the rest is dropped
        {20, 60, {{40, 60, 1}, {100, 0, 2}}, 2, 100},
        {20, 10, {{40, 10, 1}}, 1, 50},
    };
    engine::LogCapture log;
    for (const Case& c : cases) {
        // A new card for each row, since updateItemEXP changes the level and EXP of the card it is
        // given.
        Item* card = Item::createItemDevilCardFromDevil(1, 1);
        card->itemMaxLevel = c.maxLevel;
        card->itemCurEXP = 40;
        engine::Array* steps = game()->updateItemEXP(card, c.earned);
        // The count has to match before the loop uses the expected steps as indexes into the
        // array.
        ASSERT_EQ(steps->count(), c.steps.size()) << c.earned << " to max " << c.maxLevel;
        for (size_t i = 0; i < c.steps.size(); ++i) {
            auto* step = dynamic_cast<engine::Dictionary*>(steps->objectAtIndex(static_cast<unsigned int>(i)));
            EXPECT_EQ(step->valueForKey("itemCurEXPStr")->intValue(), c.steps[i][0]);
            EXPECT_EQ(step->valueForKey("itemEarnedEXP")->intValue(), c.steps[i][1]);
            EXPECT_EQ(step->valueForKey("itemLevelStr")->intValue(), c.steps[i][2]);
            // The maximum level is repeated in each step, so a step can be shown without the card.
            EXPECT_EQ(step->valueForKey("itemMaxLevelStr")->intValue(), c.maxLevel);
        }
        EXPECT_EQ(card->itemCurLevel, c.endLevel);
        EXPECT_EQ(card->itemCurEXP, c.endEXP);
    }
    EXPECT_TRUE(log.contains("earnedEXP: 500"));
    // The result equals 10 * 4 * 3 * 100.
    EXPECT_EQ(GameManager::getItemRequireGold(10, 4, 3), 12000);
}

TEST_F(RulesTest, EvolutionMaterialsForADevilCard)
{
    Item* card = Item::createItemDevilCardFromDevil(1, 1);  // 7 of hearts, rarity 2
    EXPECT_EQ(game()->getElementCardIDForItem(card, ItemElementCardGroup_Suit), 3);    // rarity 3, not 2
    EXPECT_EQ(game()->getElementCardIDForItem(card, ItemElementCardGroup_Number), 1);  // any rarity
    // For the experience group there is no evolution material to name, and the answer is -1
    // instead of a card id.
    EXPECT_EQ(game()->getElementCardIDForItem(card, ItemElementCardGroup_Experience), -1);
    EXPECT_EQ(game()->getItemEXPPercentage(card), 0.0f);
}

TEST_F(RulesTest, BattleRewardsPerDevil)
{
    // Each row includes the 10 gold of a level-1 devil. TB_30 adds its own 30, while the LV_ and
    // EC sets give a card instead. The type is the kind of set: 1 for LV, 2 for TB, 3 for EC and 4
    // for none.
    struct Case {
        const char* key;
        int index;
        int type, gold, cards;
    } cases[] = {
        {"TB_30", -1, 2, 30 + 10, 0},
        {nullptr, -1, 4, 10, 0},
        {"LV_5", -1, 1, 10, 1},
        {"EC_mix", -1, 3, 10, 1},
    };
    engine::LogCapture log;
    for (const Case& c : cases) {
        // Gold and reward cards add up over a battle, so each row starts from a reset. It has to
        // come before the devil is set up for the row.
        game()->resetGame();
        devilWithReward(c.key, c.index);
        EXPECT_EQ(game()->addPlayerRewardItem(), c.type) << (c.key ? c.key : "(none)");
        EXPECT_EQ(game()->_earnedGold, c.gold) << (c.key ? c.key : "(none)");
        EXPECT_EQ(game()->getPlayerRewardCnt(), c.cards) << (c.key ? c.key : "(none)");
    }
}

TEST_F(RulesTest, RewardCardsGetUniqueIdsAndNewMarks)
{
    // The same level-5 card is won twice, to check that equal cards still get different ids.
    devilWithReward("LV_5");
    game()->addPlayerRewardItem();
    game()->addPlayerRewardItem();
    // Index 1 fixes which card the mixed element set gives; the result below is element card 3.
    devilWithReward("EC_mix", 1);
    game()->addPlayerRewardItem();
    EXPECT_EQ(game()->_rewardItemCount, 3);
    // This has to happen before the cards are handed over, because updatePlayerReward compares
    // them with the obtained keys to set the new marks.
    game()->setItemUnlocked(2, 1);  // the devil card was obtained before

    engine::Array* handed = game()->updatePlayerReward();
    ASSERT_EQ(handed->count(), 3u);
    auto* first = dynamic_cast<Item*>(handed->objectAtIndex(0));
    auto* second = dynamic_cast<Item*>(handed->objectAtIndex(1));
    auto* element = dynamic_cast<Item*>(handed->objectAtIndex(2));
    EXPECT_NE(first->itemUniqueID, second->itemUniqueID);
    EXPECT_EQ(first->itemCurLevel, 5);
    EXPECT_FALSE(first->itemIsNew);
    EXPECT_EQ(element->itemID, 3);
    EXPECT_TRUE(element->itemIsNew);
    // Handing over empties the reward list and returns the cards. It does not put them among the
    // owned cards, as the next check shows.
    EXPECT_EQ(game()->getPlayerRewardCnt(), 0);
    EXPECT_EQ(game()->getPlayerData()->getPlayerItemArray()->count(), 0u);
}

TEST_F(RulesTest, RewardSetKinds)
{
    // The first two letters decide the kind, with case respected: lv_1 is no level set. The rest
    // of the key is not needed, as TB shows, and a key too short for a prefix counts as no set.
    struct Case {
        const char* key;
        int type;
    } cases[] = {{"LV_1", 1}, {"TB", 2}, {"EC9", 3}, {"lv_1", 4}, {"L", 4}, {"", 4}};
    for (const Case& c : cases) EXPECT_EQ(RewardSetManager::getRewardSetType(c.key), c.type) << c.key;
    EXPECT_EQ(RewardSetManager::getRewardParamIntValue("TB_30", 0), 30);
    engine::LogCapture log;
    // TB_30 has a number in place 0 but none in place 4. A place without a value and an unknown
    // key both give 0, so the log is what tells an error from a real 0.
    EXPECT_EQ(RewardSetManager::getRewardParamIntValue("TB_30", 4), 0);
    EXPECT_EQ(RewardSetManager::getRewardParamIntValue("XX_missing", 0), 0);
    EXPECT_TRUE(log.containsSubstring("XX_missing"));
}

TEST_F(RulesTest, OwnedCardRules)
{
    // A blank card has -1 for its id and selling position, meaning none, and a maximum level of 1
    // so that it is a valid one-level card.
    Item* blank = Item::create();
    EXPECT_EQ(blank->itemID, -1);
    EXPECT_EQ(blank->itemType, 0);
    EXPECT_EQ(blank->itemMaxLevel, 1);
    EXPECT_EQ(blank->itemSellingPos, -1);
    EXPECT_TRUE(blank->isItemDevilCardInactive());
    // The cooldown falls by the step but not below zero: 4 - 1 leaves 3, and 3 - 5 leaves 0 and
    // not -2.
    struct Cooldown {
        int start, step, left;
    } cooldowns[] = {{1, 1, 0}, {3, 5, 0}, {4, 1, 3}};
    for (const Cooldown& c : cooldowns) {
        blank->itemDevilCardCurCD = c.start;
        blank->decredItemDevilCardCD(c.step);
        EXPECT_EQ(blank->getItemDevilCardCurCD(), c.left);
    }
    Item* card = Item::createItemDevilCardFromDevil(2, 5);
    card->itemMaxLevel = 40;
    EXPECT_EQ(card->getItemDisplayLevel(), "Lv:  5/40");
    card->itemCurLevel = 40;
    // The card is at 40 of 40, but without a card to evolve into the top level is not enough. Both
    // conditions must hold.
    EXPECT_FALSE(card->isReadyToEvolve());
    card->itemEvolveID = 3;
    EXPECT_TRUE(card->isReadyToEvolve());
    // Deck position 0 is the one that makes a card the talent card.
    card->setItemSelectedPos(0);
    EXPECT_TRUE(card->isItemTalentCard());

    // An unknown group name gives group 0, and then even a valid suit sign gives -1. An experience
    // card has no suit or number to look up and gives 0 for its text.
    struct Element {
        const char* group;
        const char* info;
        int groupValue, value;
    } elements[] = {{"Suit Element", "♥", 2, 2}, {"Experience Element", "x", 3, 0}, {"Nonsense", "♥", 0, -1}};
    for (const Element& e : elements) {
        ItemElementCardGroup group = Item::getItemElementCardGroupFromStr(e.group);
        EXPECT_EQ(group, e.groupValue) << e.group;
        EXPECT_EQ(Item::getItemElementCardTypeFromStr(group, e.info), e.value) << e.group;
    }
}

TEST_F(RulesTest, IdsMissingFromTheDataGiveDefaultCards)
{
    engine::LogCapture log;
    Item* devil = Item::createItemDevilCardFromDevil(999, 4);
    // The id and the level asked for are kept, so the card still says what it was meant to be;
    // only the values from the data are missing.
    EXPECT_EQ(devil->itemID, 999);
    EXPECT_EQ(devil->itemCurLevel, 4);
    // A devil card without data has a null name, whereas the hero card below gets an empty string.
    // Code that shows a devil card's name has to allow for null.
    EXPECT_EQ(devil->itemDisplayName, nullptr);
    Item* element = Item::createItemElementCard(999);
    EXPECT_TRUE(element->isElementCard());
    EXPECT_EQ(element->elementCardValue, -1);
    // Counting the line checks that one creation reports the missing id exactly once.
    EXPECT_EQ(log.count("Item: devil 999 is not in the general data; the card keeps its defaults"), 1);
    EXPECT_TRUE(log.containsSubstring("element card 999"));
    HeroCard* hero = HeroCard::heroCard(9, nullptr);
    EXPECT_EQ(hero->heroCardDisplayName->getString(), "");
    EXPECT_EQ(hero->heroCardHPStar, 0);
    EXPECT_TRUE(log.containsSubstring("hero card 9"));
}

TEST_F(RulesTest, TurnStepWaitsForTheBattleLayer)
{
    using namespace engine;
    Scene* scene = Director::getInstance()->resetToStage({320, 568});
    TestClock clock;
    clock.advanceFrames(1);
    InGameLayer* battle = InGameLayer::create();
    scene->addChild(battle);
    GameLayerFlowController::sharedManager()->_inGameLayer = battle;

    // A step has to be pending. With none the call answers true as well, as TurnStepGate shows,
    // and the waits below would prove nothing.
    game()->_nextLoopState = 4;
    battle->runAction(DelayTime::create(1.0f));
    EXPECT_TRUE(game()->triggerNextStateByDeckAction());  // the layer still animates: wait
    // The clock goes a little past the end of the one-second action, so that it has surely
    // finished.
    clock.advance(1.2f);
    EXPECT_FALSE(game()->triggerNextStateByDeckAction());

    PlayerAvatarSprite* hero = PlayerAvatarSprite::playerAvatarSprite(static_cast<SceneReader*>(nullptr));
    battle->addChild(hero);
    // The hero is both a child of the layer and registered with it. His own actions hold the step,
    // even when the layer itself has none running.
    battle->setPlayerAvatarSprite(hero);
    hero->runAction(MoveBy::create(0.5f, Vec2(10, 0)));
    EXPECT_TRUE(game()->triggerNextStateByDeckAction());  // the hero is moving
    clock.advance(0.7f);
    EXPECT_FALSE(game()->triggerNextStateByDeckAction());

    // A board card whose sprite is busy holds the step too.
    CardObject* card = CardObject::normalCard(CardNum_5, CardSuit_Heart);
    // The card gets its place on the board before it is handed to the board's cards.
    card->cardBoardPos = Vec2(1, 0);
    DeckManager::sharedManager()->transferCard(card, CardBelongTo_Board);
    battle->addChild(card->getSprite());
    card->getSprite()->runAction(DelayTime::create(0.5f));
    EXPECT_TRUE(game()->triggerNextStateByDeckAction());
    clock.advance(0.7f);
    EXPECT_FALSE(game()->triggerNextStateByDeckAction());
    // The test card leaves the deck again, so that only the layer matters for the last checks.
    DeckManager::sharedManager()->cleanDeck();

    // The layer lets go of the hero first. Removing the layer then also has to clear the pointer
    // in the flow controller, which would otherwise lead to a layer that is gone.
    battle->setPlayerAvatarSprite(nullptr);
    battle->removeFromParent();
    EXPECT_EQ(GameLayerFlowController::sharedManager()->_inGameLayer, nullptr);
    EXPECT_FALSE(game()->triggerNextStateByDeckAction());  // no battle layer: only the cards decide
    game()->resetNextState();
    // Takes down the stage and the scene built above, so that they do not outlast the test.
    engine::Director::getInstance()->reset();
}

TEST_F(RulesTest, TurnStepGate)
{
    engine::LogCapture log;
    // The step number travels in the data pointer itself. It is a value cast to void* and not an
    // address, so it must not be dereferenced.
    game()->setNextState(nullptr, reinterpret_cast<void*>(static_cast<intptr_t>(3)));
    // A second request while step 3 is still pending is refused and logged, and 3 stays the next
    // step.
    game()->setNextState(nullptr, reinterpret_cast<void*>(static_cast<intptr_t>(5)));
    EXPECT_TRUE(log.contains("setNextState: 3"));
    EXPECT_TRUE(log.contains("nextGameLoopState stopped!"));
    EXPECT_EQ(game()->_nextLoopState, 3);
    EXPECT_FALSE(game()->triggerNextStateByDeckAction());  // no card moves
    // Makes the pending step the current one and prints its name.
    game()->resetNextState();
    EXPECT_EQ(game()->_curLoopState, 3);
    EXPECT_TRUE(log.contains("Current Game Loop State: 3. GameLoopState_CheckPokerHand"));

    // Forgets the lines so far, so that the empty-log checks below cover only the calls that
    // follow.
    log.clear();
    game()->_waitingForDeckAction = false;
    // With no step pending the answer is true, the same as for waiting, and the waiting flag is
    // left alone.
    EXPECT_TRUE(game()->triggerNextStateByDeckAction());
    EXPECT_FALSE(game()->_waitingForDeckAction);  // nothing pending: unchanged
    // With nothing pending the current step stays 3 and no line is printed, but the waiting flag
    // is set to true again.
    game()->resetNextState();
    EXPECT_EQ(game()->_curLoopState, 3);
    EXPECT_TRUE(game()->_waitingForDeckAction);
    EXPECT_TRUE(log.lines().empty());
    // Step 9 has no name to print, and printState then writes nothing instead of a wrong name.
    game()->_curLoopState = 9;
    game()->printState();
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(RulesTest, SwappingTheActiveSide)
{
    // The devil needs HP left to get the turn.
    game()->getDevil()->curHP = 10;
    game()->swapActivePlayer();
    EXPECT_TRUE(game()->isDevilActive());
    game()->swapActivePlayer();
    EXPECT_TRUE(game()->isPlayerActive());
    // A devil without HP is passed over, and the turn stays with the player, whose side has the
    // number 1.
    game()->getDevil()->curHP = 0;
    game()->swapActivePlayer();
    EXPECT_TRUE(game()->isPlayerActive());
    EXPECT_EQ(game()->getActivePlayerBelongTo(), 1);
}

TEST_F(RulesTest, BoosterNamesAndDungeonKeys)
{
    // Names are matched exactly, so HeroSkill with a capital letter is unknown. Unknown names give
    // 0, the same as None.
    struct Case {
        const char* name;
        int type;
    } cases[] = {{"heroSkill", 13}, {"None", 0}, {"devilDropRate", 2}, {"unknown", 0}, {"HeroSkill", 0}};
    for (const Case& c : cases) EXPECT_EQ(GameManager::getBoosterTypeByString(c.name), c.type) << c.name;
    DungeonsControllerData* d = DungeonsControllerData::data();
    d->setDungeonKey(engine::String::create("dungeon3"));
    // Difficulty 4 adds the suffix -SS. Numbers outside the known difficulties, above as well as
    // below, give the plain key and do not read past the suffixes.
    EXPECT_EQ(d->getKeyForDifficulty(4)->getString(), "dungeon3-SS");
    EXPECT_EQ(d->getKeyForDifficulty(7)->getString(), "dungeon3");
    EXPECT_EQ(d->getKeyForDifficulty(-1)->getString(), "dungeon3");
}

TEST_F(RulesTest, LevelKeyAndProgress)
{
    game()->_curLevel = 4;
    game()->setLevelKey();
    EXPECT_EQ(game()->getLevelKey(99), "level4");
    // The level being played is also the furthest one reached, so finishing it moves both on to 5
    // and records the progress in the saved game data.
    game()->_progressLevel = 4;
    game()->setNextLevel();
    EXPECT_EQ(game()->_curLevel, 5);
    EXPECT_EQ(game()->getGameData()->playerProgress, 5);
    // Finishing an earlier level must not take the progress back: it stays at 5.
    game()->_curLevel = 2;
    game()->setNextLevel();
    EXPECT_EQ(game()->_progressLevel, 5);
}

TEST_F(RulesTest, MaterialsThatFormNoHandGiveThePlainSum)
{
    // Element cards 1, 2 and 3 go into the slots 0, 1 and 2. They form no hand, so no hand bonus
    // applies and each of them counts its plain 40 EXP, 120 together.
    for (int slot : {0, 1, 2}) ownElement(1 + slot)->setItemElementPos(slot);
    EXPECT_EQ(game()->getElementCardPokerHand(), PokerHand_None);
    EXPECT_EQ(game()->getUpgradeItemEXP(), 3 * 40);
}

TEST_F(RulesTest, AttackSumsBySuitCountOnlyTheTeam)
{
    // Two cards are in the team, and a second copy of the first is owned but not equipped. If it
    // were counted, the sums of 100 would become 200.
    own(2, 1)->setItemSelectedPos(0);  // K of diamonds
    own(1, 1)->setItemSelectedPos(1);  // 7 of hearts
    own(2, 1);                         // not equipped
    // Kinds 0 and 5 are included because a kind without matching cards has to give 0.
    struct Case {
        int kind, sum;
    } cases[] = {{1, 100}, {4, 100}, {2, 0}, {0, 0}, {5, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(GameManager::getPlayerAttackByType(HeroCardType_RoyalWarrior, 0, c.kind), c.sum) << c.kind;
    // Attack factors are percentages, so 100 means that no talent changes the card's attack.
    EXPECT_FLOAT_EQ(GameManager::getSkillAttackBuffToDevilCard(game()->getItemBySelectedPos(0)), 100.0f);
}

TEST_F(RulesTest, EvolutionNeedsAStrongerMatchingMaterial)
{
    Item* card = own(1, 20);  // 7 of hearts, rarity 2, maximum level 20
    // The material checks look at the card that is marked as upgrading, so one has to be marked
    // first.
    card->setItemUpgrading(true);
    Item* weak = Item::createItemElementCard(2);    // hearts, rarity 2
    Item* strong = Item::createItemElementCard(3);  // hearts, rarity 3
    EXPECT_TRUE(game()->isEvolveItemNeedThisElement(weak));  // not ready to evolve: any material
    // The card is already at its maximum level, so setting the evolution id makes it ready to
    // evolve. From now on the material must match the suit and have a higher rarity than the
    // card's 2.
    card->itemEvolveID = 2;
    EXPECT_FALSE(game()->isEvolveItemNeedThisElement(weak));
    EXPECT_TRUE(game()->isEvolveItemNeedThisElement(strong));
    ownElement(3)->setItemElementPos(1);
    EXPECT_FALSE(game()->isEvolveItemNeedThisElement(strong));  // that material is already placed
    // A devil card is not an element card and cannot serve as material.
    EXPECT_FALSE(game()->isEvolveItemNeedThisElement(card));

    Item* evolved = game()->evolveItem();
    ASSERT_NE(evolved, nullptr);
    // The evolved card has the new id 2 but keeps the unique id of the old one. It takes the old
    // card's place among the owned cards, so a lookup by unique id finds it.
    EXPECT_EQ(evolved->itemID, 2);
    EXPECT_EQ(evolved->itemUniqueID, card->itemUniqueID);
    EXPECT_EQ(game()->getItemByUniqueID(card->itemUniqueID), evolved);
}

TEST_F(RulesTest, RoundsCountFromTheCurrentDevilsFirstTurn)
{
    // The shown round is the battle round minus the devil's first round plus 1: in round 9, with a
    // devil that came in round 5, it is 9 - 5 + 1 = 5.
    struct Case {
        int round, devilStartRound, shown;
    } cases[] = {
        {1, 1, 1},  // the battle's first turn
        {6, 1, 6},  // still the first devil
        {5, 5, 1},  // the next devil arrived this turn
        {9, 5, 5},
    };
    for (const Case& c : cases) {
        game()->_round = c.round;
        game()->_devilStartRound = c.devilStartRound;
        EXPECT_EQ(game()->getCurrentRound(), c.shown) << "round " << c.round << " from " << c.devilStartRound;
    }
}

TEST_F(RulesTest, ANewBattleStartsFromCleanCountersButKeepsTheRest)
{
    GameManager* g = game();
    // From here on the battle fields get values different from those a new battle starts with, so
    // that any field the reset misses shows up in the checks below.
    devilWithReward("LV_5");
    g->addPlayerRewardItem();
    g->setDevilActive();
    g->_round = 9;
    g->_devilStartRound = 4;
    g->_comboCount = 3;
    g->_pokerHandCount = 2;
    g->_devilDoneCount = 2;
    g->_isResolvingDefeat = 1;
    g->_devilFellMidTurn = true;
    g->_isNewDevilArrived = true;
    g->_nextLoopState = 4;
    g->_curLoopState = 6;
    g->_isMovingToNextDevil = true;
    g->_gameResult = 3;
    g->_earnedGold = 120;
    g->_earnedEXP = 80;
    g->_hasTreasureDevilAppeared = true;
    g->_treasureDevilDone = true;
    // Kept across the reset.
    g->_waitingForDeckAction = false;
    g->_curDevilId = 2;
    g->_isFirstClear = true;
    g->_isFirstAllClear = true;
    g->_isRestartRequested = true;

    g->resetGame();

    EXPECT_EQ(g->getCurrentRound(), 1);
    // Both round numbers go back to 1 and not 0. The shown round is the difference plus 1, so the
    // first turn reads 1 - 1 + 1 = 1.
    EXPECT_EQ(g->_round, 1);
    EXPECT_EQ(g->_devilStartRound, 1);
    EXPECT_EQ(g->_comboCount, 0);
    EXPECT_EQ(g->_pokerHandCount, 0);
    EXPECT_EQ(g->_devilDoneCount, 0);
    EXPECT_EQ(g->_isResolvingDefeat, 0);
    EXPECT_FALSE(g->_devilFellMidTurn);
    EXPECT_FALSE(g->_isNewDevilArrived);
    EXPECT_EQ(g->_nextLoopState, 0);
    EXPECT_EQ(g->_curLoopState, 0);
    EXPECT_FALSE(g->_isMovingToNextDevil);
    EXPECT_EQ(g->_gameResult, 0);
    // The devil held the turn before the reset; a new battle begins with the player's side.
    EXPECT_TRUE(g->isPlayerActive());
    EXPECT_EQ(g->_earnedGold, 0);
    EXPECT_EQ(g->_earnedEXP, 0);
    EXPECT_EQ(g->_rewardItemCount, 0);
    // The cards won go together with their counter. Otherwise a new battle would hand out the
    // rewards of the last one.
    EXPECT_EQ(g->getPlayerRewardCnt(), 0);
    EXPECT_FALSE(g->_hasTreasureDevilAppeared);
    EXPECT_FALSE(g->_treasureDevilDone);

    // These fields are not part of one battle's counters, and resetGame must leave them with the
    // values set above.
    EXPECT_FALSE(g->_waitingForDeckAction);
    EXPECT_EQ(g->_curDevilId, 2);
    EXPECT_TRUE(g->_isFirstClear);
    EXPECT_TRUE(g->_isFirstAllClear);
    EXPECT_TRUE(g->_isRestartRequested);
    // The reset does not touch these flags, so the test sets them back itself.
    g->_waitingForDeckAction = true;
    g->_isFirstClear = g->_isFirstAllClear = g->_isRestartRequested = false;
}

TEST_F(RulesTest, TalentsMultiplyADevilCardsAttack)
{
    // Kind 0 with no conditions: parameter 8 is the devil-card factor.
    auto talent = [](const char* factor) -> Item* {
        // No factor means no talent card at all. The lambda names its return type because null and
        // an Item pointer would otherwise be deduced as different types.
        if (!factor) return nullptr;
        Item* card = Item::create();
        engine::Dictionary* data = dict({{"skillGroup", "Attack Buff"}, {"skillType", "Attack"}});
        engine::Array* params = engine::Array::create();
        // Nine parameters in a fixed order; the factor has to be the last, at index 8.
        for (const char* p : {"0", "0", "0", "0", "0", "0", "0", "1", factor}) params->addObject(engine::String::create(p));
        put(data, "skillParamValueArry", params);
        card->talentSkill = SkillAttackBuff::skill(data);
        return card;
    };
    // The two talents multiply and are not added: 100 * 1.3 * 1.2 = 156, where adding the bonuses
    // would give 150. Either talent also works alone.
    struct Case {
        const char *leader, *partner;
        float factor;
    } cases[] = {
        {nullptr, nullptr, 100}, {"1.3", nullptr, 130}, {nullptr, "1.2", 120}, {"1.3", "1.2", 156},
    };
    Item* imp = own(1, 1);
    PlayerMain* hero = game()->getPlayer();
    for (const Case& c : cases) {
        // Both places are set in each row, so a null entry also removes the talent left by the row
        // before.
        hero->playerTalentCard = talent(c.leader);
        hero->partnerTalentCard = talent(c.partner);
        EXPECT_FLOAT_EQ(GameManager::getSkillAttackBuffToDevilCard(imp), c.factor)
            << (c.leader ? c.leader : "-") << " / " << (c.partner ? c.partner : "-");
    }
    hero->playerTalentCard = nullptr;
    hero->partnerTalentCard = nullptr;
}

TEST_F(RulesTest, KilledDevilGoldAndEXPFollowThePowerCurve)
{
    // Gold on the wide 100..5,000,000 span, EXP on the sample 5..500 span.
    engine::Dictionary* basic = game()->getDevilBasicDataDict();
    // Changes the data the game reads, replacing the small gold span of the sample data with the
    // wide one. The EXP span stays as it was.
    basic->setObject(engine::String::create("100"), "minEarnedGold");
    basic->setObject(engine::String::create("5000000"), "maxEarnedGold");
    // Both curves reach their top at level 99 and go on rising at level 100. Fractions are cut
    // off, so on the narrow EXP span level 2 still gives 5, the same as level 1.
    struct Case {
        int level, gold, exp;
    } cases[] = {
        {1, 100, 5},
        {2, 449, 5},
        {10, 19366, 13},
        {50, 948900, 130},
        {98, 4877925, 489},
        {99, 5000001, 500},  // the two exponents are not exact inverses: one above the top
        {100, 5123861, 510},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(game()->getItemGoldFromKilledDevil(c.level), c.gold) << "level " << c.level;
        EXPECT_EQ(game()->getEarnedEXPFromKilledDevil(c.level), c.exp) << "level " << c.level;
    }
}

TEST_F(RulesTest, LevelGoldOfABeatenDevilAddsToTheBattlesGold)
{
    devilWithReward(nullptr, -1, 50);  // sample span 10..1000
    EXPECT_EQ(game()->addPlayerRewardItem(), 4);
    // Without a reward set only the gold for the level counts, 260 at level 50.
    EXPECT_EQ(game()->_earnedGold, 260);
    // The battle is not reset in between, so this reward comes on top: 30 from the set and 11 for
    // level 2, making 301.
    devilWithReward("TB_30", -1, 2);
    game()->addPlayerRewardItem();
    EXPECT_EQ(game()->_earnedGold, 260 + 30 + 11);
}

TEST_F(RulesTest, EXPBarsShowTheShareOfTheCurrentLevel)
{
    // Both curves run 100, 449, 1130, ... (levels 1, 2, 3).
    struct Case {
        int level, exp;
        float percent;
    } cases[] = {
        {1, 40, 40.0f},
        {2, 100, 0.0f},
        {2, 449, 100.0f},
        {3, 790, 50.07342f},
        // No EXP: an empty bar at any level (a negative profile EXP too).
        {1, 0, 0.0f},
        {5, 0, 0.0f},
        {5, -20, 0.0f},
    };
    PlayerData* profile = game()->getPlayerData();
    for (const Case& c : cases) {
        profile->playerLevel = c.level;
        profile->playerExp = c.exp;
        EXPECT_NEAR(game()->getPlayerEXPPercentage(), c.percent, 1e-4) << "player level " << c.level << ", " << c.exp;
        Item* card = Item::createItemDevilCardFromDevil(1, c.level);  // EXP curve 1
        card->itemCurEXP = c.exp;
        // The negative EXP row is meant for the player's profile only, so the card check is left
        // out there.
        if (c.exp >= 0) {
            EXPECT_NEAR(game()->getItemEXPPercentage(card), c.percent, 1e-4) << "card level " << c.level;
        }
    }
}

TEST_F(RulesTest, HandingOverAnAlreadyObtainedCardLeavesTheNewCardsAlone)
{
    // newKeysBefore is the number of keys still waiting to be shown as new when the battle begins:
    // none after the card was shown, one if it was not.
    struct Case {
        const char* name;
        bool shownOnResultScreen;
        unsigned int newKeysBefore;
    } cases[] = {{"obtained and shown", true, 0}, {"obtained, not shown yet", false, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameData* record = game()->getGameData();
        // Both lists are cleared for each row, or the keys of the first row would count in the
        // second.
        record->setPlayerUnlockedItemArry(nullptr);
        record->setPlayerItemShowArray(nullptr);
        game()->setItemUnlocked(2, 1);  // obtained in an earlier battle
        // Unlocking a card also puts its key among the new ones, and showing the card takes it out
        // again.
        if (c.shownOnResultScreen) game()->ifShowItem(2, 1, 2, false);
        // The list may be absent altogether, which counts as no new keys.
        auto newKeys = [record] { return record->getPlayerItemShowArray() ? record->getPlayerItemShowArray()->count() : 0u; };
        ASSERT_EQ(newKeys(), c.newKeysBefore);

        // The reward is a card of devil 2, the one whose key was unlocked above.
        devilWithReward("LV_5");
        game()->addPlayerRewardItem();
        engine::Array* handed = game()->updatePlayerReward();
        ASSERT_EQ(handed->count(), 1u);
        EXPECT_FALSE(dynamic_cast<Item*>(handed->objectAtIndex(0))->itemIsNew);
        // The card is handed over as not new, and neither list changes: the waiting keys stay at 0
        // or 1 as before, and the obtained keys do not get a second entry for the same card.
        EXPECT_EQ(newKeys(), c.newKeysBefore);
        EXPECT_EQ(record->getPlayerUnlockedItemArry()->count(), 1u);
    }
}
