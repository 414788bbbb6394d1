// Devil waves: the next devil from the level data and the server's list, its
// adjustments and picture, the devils' ends and the walk to the next one.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "BattleScreenWorld.h"
#include "Battle/DevilSkill.h"
#include "Battle/Effect.h"
#include "Core/GameLayerFlowController.h"
#include "Core/SoundManager.h"
#include "GamePopupManager.h"
#include "InGame/DevilAvatarSprite.h"
#include "InGame/PlayerAvatarSprite.h"
#include "Popup/SimpleNoticePopup.h"
#include "Tools/DevilData.h"
#include "audio/AudioEngine.h"
#include "base/Log.h"
#include "base/String.h"
#include "labels/LabelBMFont.h"
#include "labels/LabelTTF.h"
#include "scene/Layer.h"
#include "sprites/Sprite.h"

namespace {

using BattleWavesTest = BattleScreenWorld;
using engine::Dictionary;
using engine::String;

// An empty text stands for no chosen devil, which is how a test sees a failed lookup.
std::string chosenId(InGameLayer* battle)
{
    return battle->nextDevilDict ? battle->nextDevilDict->valueForKey("devilID")->getString() : "";
}

// A copy of a level entry with the given texts replaced or added.
Dictionary* entryWith(Dictionary* entry, std::initializer_list<std::pair<const char*, const char*>> texts)
{
    // The copy is shallow: keys can be replaced in it without touching the level's entry, but the
    // values are shared with that entry and must not be changed in place.
    Dictionary* copy = Dictionary::create();
    for (engine::Ref* key : *entry->allKeys()) {
        const std::string name = static_cast<String*>(key)->getString();
        copy->setObject(entry->objectForKey(name), name);
    }
    for (const auto& [key, value] : texts) copy->setObject(String::create(value), key);
    return copy;
}

Dictionary* bossEntry(int index)
{
    return static_cast<Dictionary*>(GameManager::sharedManager()->getLevelDataBossList()->objectAtIndex(index));
}

// Gives an empty text when there is no banner, and also when node 3 of the effect is not a text
// label.
std::string bannerText(InGameLayer* battle)
{
    Effect* banner = battle->getEffectByType(EffectType_DevilMessage);
    auto* label = banner ? dynamic_cast<engine::LabelTTF*>(banner->getEffectNode(3)) : nullptr;
    return label ? label->getString() : "";
}

// The kill count picks the devil: 0 to 2 index the basic list, and from 3 on the boss index is the
// count less 3, so 4 killed gives boss 1. The wave label still reads 1/5 at the end, because
// genNextDevilDict chooses an entry and does not touch the label.
TEST_F(BattleWavesTest, FiveDevilsComeInTheServersOrderBasicsThenBosses)
{
    startBattle();
    ASSERT_EQ(game()->getLevelTotDevilCnt(), 5);
    const char* expected[] = {"devil0001", "devil0002", "devil0003", "devil0005", "devil0004"};
    for (int killed = 0; killed < 5; ++killed) {
        game()->_devilDoneCount = killed;
        battle->genNextDevilDict();
        EXPECT_EQ(chosenId(battle), expected[killed]) << killed << " killed";
        EXPECT_EQ(battle->nextDevilDict->valueForKey("devilRewardSet")->getString(),
                  static_cast<DevilData*>(killed < 3 ? game()->getCurBasicDevilDataAry()->objectAtIndex(killed)
                                                     : game()->getCurBossDevilDataAry()->objectAtIndex(killed - 3))
                      ->getDevilRewardSet()->getString());
    }
    EXPECT_EQ(battle->devilCntLabel->getString(), "Wave 1/5");
}

TEST_F(BattleWavesTest, ALevelWithoutBasicListGoesStraightToTheBosses)
{
    game()->getLevelDataDict(-1)->setObject(engine::Array::create(), "levelBasicDevilList");
    startBattle();
    game()->_devilDoneCount = 0;
    battle->genNextDevilDict();
    // The boss index is then the kill count less the basic count: below the list, no match.
    EXPECT_EQ(chosenId(battle), "");
    // The lookup that found nothing has given the battle up, so the result is cleared before the
    // next try. With 3 killed the boss index is 3 - 3 = 0, the first boss.
    game()->_gameResult = GameResult_None;
    game()->_devilDoneCount = 3;
    battle->genNextDevilDict();
    EXPECT_EQ(chosenId(battle), "devil0005");
}

// Loads the same boss first without its adjustment keys, to learn the level's own values, and then
// with them. HP and ATK are raised by a percentage, so 1000 HP would become 1500, while DEF and CD
// are replaced outright, here by 35 and 2.
TEST_F(BattleWavesTest, AdjustmentsRaiseTheLevelsValuesAndMissingOnesKeepThem)
{
    startBattle();
    Dictionary* plain = entryWith(bossEntry(1), {});
    for (const char* key : {"devilAdjustHP", "devilAdjustATK", "devilAdjustDEF", "devilAdjustCD"}) plain->removeObjectForKey(key);
    battle->nextDevilDict = plain;
    battle->loadNextDevil();
    const int hp = devil->getMaxHP(), atk = devil->getBaseATK(), def = devil->getDEF(), cd = devil->getAttackCD();
    ASSERT_GT(hp, 0);

    // In the expected numbers -1 means that the value is not checked in this case, -2 that it must
    // be the raised one, and 0 or more that it must match exactly.
    struct Case { const char* what; std::initializer_list<std::pair<const char*, const char*>> texts; int hp, atk, def, cd; };
    const Case cases[] = {
        {"the sample's adjustments", {}, -2, -2, 35, 2},
        {"DEF 0 keeps the level's", {{"devilAdjustDEF", "0"}}, -1, -1, def, -1},
        {"CD 0 keeps the devil's own", {{"devilAdjustCD", "0"}}, -1, -1, -1, cd},
        {"CD 2.9 truncates", {{"devilAdjustCD", "2.9"}}, -1, -1, -1, 2},
    };
    for (const Case& c : cases) {
        battle->nextDevilDict = entryWith(bossEntry(1), c.texts);
        battle->loadNextDevil();
        // -2: raised by the sample's percents (HP +50, ATK +20), rounded once from the level's values.
        if (c.hp == -2) { EXPECT_NEAR(devil->getMaxHP(), hp * 1.5, 1) << c.what; }
        if (c.atk == -2) { EXPECT_NEAR(devil->getBaseATK(), atk * 1.2, 1) << c.what; }
        if (c.def >= 0) { EXPECT_EQ(devil->getDEF(), c.def) << c.what; }
        if (c.cd >= 0) { EXPECT_EQ(devil->getAttackCD(), c.cd) << c.what; }
        // The hit points must be filled after the maximum has been adjusted, or the devil would
        // enter with the level's lower value.
        EXPECT_EQ(devil->getCurHP(), devil->getMaxHP()) << c.what;
    }
    EXPECT_EQ(game()->_curDevilId, 4);
    EXPECT_EQ(devil->getRewardSet()->getString(), "LV09");
    ASSERT_NE(devil->getDevilSkillArry(), nullptr);
    EXPECT_EQ(devil->getDevilSkillArry()->count(), 2u) << "the second boss tries a skill, then escapes";
    EXPECT_EQ(bannerText(battle), std::to_string(devil->getAttackCD()) + "回合後逃跑") << "an escape shows its countdown";
}

TEST_F(BattleWavesTest, TheDevilsPictureIsTheDownloadedCopyWhenThereIsOne)
{
    startBattle();
    EXPECT_EQ(battle->devilAvatarSprite->getImageStr()->getString(), "devilAvatar0001.png");
    const std::string downloaded = _folder + "/devilAvatar0002.png";
    std::ifstream bundled(std::string(GILDMARCH_ASSETS_DIR) + "/SD/devilAvatar0002.png", std::ios::binary);
    // The unnamed stream closes at the end of this statement, so the file is complete on disk
    // before the devil is loaded.
    std::ofstream(downloaded, std::ios::binary) << bundled.rdbuf();
    game()->_devilDoneCount = 1;
    // loadNextDevil uses an entry that is already set, as the adjustments test relies on. Emptying
    // it makes the layer choose by the kill count, and 1 killed leads to devil 2, whose picture
    // has just been put in the folder.
    battle->nextDevilDict = nullptr;
    battle->loadNextDevil();
    EXPECT_EQ(battle->devilAvatarSprite->getImageStr()->getString(), downloaded);
    EXPECT_EQ(battle->devilAvatarSprite->getPosition(), battle->devilAvatarOrgPos);
    EXPECT_EQ(battle->devilAvatarSprite->avatarState, DevilAvatarSprite::State_Shown);
}

// A failed lookup at the start gives the battle up and leaves nextDevilDict empty. The loop then
// runs for 5 s with the notice open, to show that a missing devil is not taken for a beaten one:
// no kill, no gold and no request. Closing the notice is what sends the result, once.
TEST_F(BattleWavesTest, AServerDevilTheLevelLacksGivesTheBattleUpAndCreditsNothing)
{
    struct Case { const char* what; std::vector<std::string> basics; };
    const Case cases[] = {
        {"a devil the level does not hold", {"devil0009", "devil0002", "devil0003"}},
        {"an id of another form", {"devil1", "devil0002", "devil0003"}},
        {"an id with letters", {"devil00x1", "devil0002", "devil0003"}},
        {"a list shorter than the kill count", {}},
    };
    for (const Case& c : cases) {
        setServerDevils(c.basics, {"devil0005", "devil0004"});
        game()->_gameResult = GameResult_None;
        leaveBattle();
        const size_t sent = requests().size();
        engine::LogCapture log;
        startBattle();
        EXPECT_TRUE(log.contains("InGameLayer::genNextDevilDict(), getBasicDevil")) << c.what;
        EXPECT_EQ(game()->_gameResult, GameResult_GiveUp) << c.what;
        EXPECT_EQ(battle->nextDevilDict, nullptr) << c.what;
        runLoop(5);
        EXPECT_EQ(game()->_devilDoneCount, 0) << c.what << ": no phantom kill";
        EXPECT_EQ(game()->_earnedGold, 0) << c.what;
        auto* notice = dynamic_cast<SimpleNoticePopup*>(GamePopupManager::sharedInstance()->topOfStack());
        ASSERT_NE(notice, nullptr) << c.what;
        EXPECT_EQ(notice->getNoticeType(), SimpleNoticeType_Warning);
        EXPECT_EQ(requests().size(), sent) << c.what << ": sent only when the notice closes";
        notice->triggerClose();
        runLoop(0.5f);
        ASSERT_EQ(requests().size(), sent + 1) << c.what;
        EXPECT_EQ(requests().back(), "inGame_submitBattleResult { \"battleId\" : 0, \"gameResult\" : \"GameResult_GiveUp\" }");
        // Clears the popup stack, so that the next case finds its own notice on top and not this
        // one.
        GamePopupManager::purgeSharedInstance();
    }
}

// The escape is the last skill in the devil's list, with a chance of 100 percent, and the banner
// shows the countdown to it. In the second part both ends, escape and kill, count as a beaten
// devil and earn gold.
TEST_F(BattleWavesTest, ATreasureDevilShowsItsEscapeCountdownAndWaitsLongerWhenKilled)
{
    setServerDevils({"devil0024", "devil0002", "devil0003"}, {"devil0005", "devil0004"});
    startBattle();
    ASSERT_TRUE(devil->isTreasureAlpaca());
    EXPECT_TRUE(game()->_hasTreasureDevilAppeared);
    EXPECT_EQ(bannerText(battle), std::to_string(devil->getAttackCD()) + "回合後逃跑");
    DevilSkill* escape = devil->getDevilSkill(static_cast<int>(devil->getDevilSkillArry()->count()) - 1);
    EXPECT_EQ(escape->getDevilSkillType(), DevilSkillType_Escape);
    EXPECT_STREQ(escape->getDisplayName(), "趕時間~我先走啦~");
    EXPECT_EQ(escape->castChancePercent, 100);
    ASSERT_TRUE(runUntilStep(GameLoopState_SendCard));

    struct Case { const char* what; bool killed; float wait; };
    for (const Case& c : {Case{"escaped alive", false, 2.0f}, Case{"killed", true, 3.7f}}) {
        leaveBattle();
        game()->_gameResult = GameResult_None;
        startBattle();
        ASSERT_TRUE(runUntilStep(GameLoopState_SendCard)) << c.what;
        if (c.killed) devil->subtractHP(devil->getMaxHP());
        else devil->setEscape(true);
        runLoopFrames(1);
        ASSERT_TRUE(game()->_isResolvingDefeat) << c.what;
        // Brackets the wait from both sides. For the killed devil the count is still 0 after 3.55
        // s and is 1 after 3.75 s.
        runLoop(c.wait - 0.15f);
        EXPECT_EQ(game()->_devilDoneCount, 0) << c.what;
        runLoop(0.2f);
        EXPECT_EQ(game()->_devilDoneCount, 1) << c.what;
        EXPECT_TRUE(game()->_treasureDevilDone) << c.what;
        EXPECT_GT(game()->_earnedGold, 0) << c.what;
    }
}

// An escape goes the same way as a kill, with gold and a raised count, but without the treasure
// box. About a second later the hero is running, and after the 3 s walk the second devil stands
// there.
TEST_F(BattleWavesTest, AnEscapedDevilYieldsItsGoldWithoutAnimationAndTheWalkStartsAtOnce)
{
    startBattle();
    ASSERT_TRUE(runUntilStep(GameLoopState_SendCard));
    devil->setEscape(true);
    runLoopFrames(1);
    EXPECT_GT(game()->_earnedGold, 0) << "the kill gold, escaped or not";
    // The holder for the treasure box may be missing or may exist without children; both mean that
    // no box is shown.
    engine::Node* holder = battle->getChildByTag(2000);
    EXPECT_TRUE(!holder || holder->getChildrenCount() == 0) << "no treasure box";
    runLoop(1.1f);
    EXPECT_EQ(game()->_devilDoneCount, 1);
    EXPECT_TRUE(game()->_isMovingToNextDevil) << "the walk is under way";
    EXPECT_EQ(battle->playerAvatarSprite->avatarState, PlayerAvatarSprite::State_Running);
    runLoop(3.1f);
    EXPECT_FALSE(game()->_isMovingToNextDevil);
    EXPECT_TRUE(game()->_isNewDevilArrived);
    EXPECT_EQ(game()->_curDevilId, 2);
    EXPECT_EQ(battle->devilCntLabel->getString(), "Wave 2/5");
}

// Calls moveForward directly, so the flag and the kill count that the loop would have set are set
// by hand. With 4 of 5 devils beaten the next is the last, which brings the warning at the start
// and the boss music on arrival.
TEST_F(BattleWavesTest, TheWalkScrollsTheSceneryForThreeSecondsAndWarnsBeforeTheLastDevil)
{
    startBattle();
    ASSERT_TRUE(runUntilStep(GameLoopState_SendCard));
    engine::Node* road = battle->topRoadLayer->getChildByTag(0);
    engine::Node* far = battle->topBg1.get();
    const float roadX = road->getPositionX(), farX = far->getPositionX();
    game()->_devilDoneCount = 4;  // the next devil is the last
    game()->_isMovingToNextDevil = true;
    const int warnings = effectsPlayed("SE_Warning.mp3");
    battle->moveForward();
    EXPECT_EQ(effectsPlayed("SE_Warning.mp3"), warnings + 1);
    EXPECT_FLOAT_EQ(SoundManager::sharedManager()->getBMGVolume(), 0) << "the warning silences the music";
    clock.advance(0.6f);
    // Three tiles of 320 make a round of 960 in 3 s, or 320 a second. After 0.6 s the tile has
    // gone 192 to the left and jumped 960 to the right, which leaves it 768 ahead of its start.
    EXPECT_GT(road->getPositionX(), roadX + 600) << "the first tile jumped to the right end after 0.5 s";
    EXPECT_FLOAT_EQ(battle->playerAvatarSprite->getPositionX(), 60);
    clock.advance(2.5f);
    EXPECT_NEAR(road->getPositionX(), roadX, 0.5f) << "three tiles 320 apart come round in 3 s";
    EXPECT_NEAR(far->getPositionX(), farX - 31, 0.5f);
    EXPECT_EQ(audioCalls("playBackgroundMusic", "BGM_InGameBoss.mp3"), 1) << "the boss music comes with the last devil";
    EXPECT_EQ(game()->_curDevilId, 4);
    EXPECT_FALSE(game()->_isMovingToNextDevil);
    EXPECT_EQ(battle->playerAvatarSprite->avatarState, PlayerAvatarSprite::State_Idle);
}

// Here the devil falls during the attack step, not while the player is placing cards. The walk
// then waits for the push, and _devilFellMidTurn tells the swap to leave the turn with the player.
// The flag must be down again when the next SendCard comes, or a later swap would be skipped too.
TEST_F(BattleWavesTest, ADevilBeatenByTheAttackWalksFromThePushAndThePlayerKeepsTheTurn)
{
    startBattle();
    ASSERT_TRUE(runUntilStep(GameLoopState_SendCard));
    for (int column = 0; column < 3; ++column) place(column, column);
    battle->sendCardForPlayer();
    ASSERT_TRUE(runUntilStep(GameLoopState_Attack));
    // The attack kills the devil; its PushCard request is under way.
    devil->subtractHP(devil->getMaxHP());
    runLoopFrames(1);
    ASSERT_TRUE(game()->_isResolvingDefeat);
    ASSERT_TRUE(runUntilStep(GameLoopState_PushCard, 5));
    EXPECT_TRUE(game()->_devilFellMidTurn) << "the skip-swap road";
    EXPECT_TRUE(game()->_isMovingToNextDevil) << "the push started the walk";
    runLoop(3.2f);
    EXPECT_EQ(game()->_curDevilId, 2);
    ASSERT_TRUE(runUntilStep(GameLoopState_SendCard, 10));
    EXPECT_TRUE(game()->isPlayerActive()) << "the new devil does not strike first: the turn stays";
    EXPECT_FALSE(game()->_devilFellMidTurn);
}

// The stop and the reset remove both the delayed request and the pending state, so nothing is left
// to lead from the attack to the push. The defeat handling has to notice this and ask for PushCard
// itself; if it did not, the loop would stay in the attack step and the walk would not start.
TEST_F(BattleWavesTest, AStopThatDroppedTheRequestInItsDelayAsksForTheSuccessorAgain)
{
    startBattle();
    ASSERT_TRUE(runUntilStep(GameLoopState_SendCard));
    for (int column = 0; column < 3; ++column) place(column, column);
    battle->sendCardForPlayer();
    ASSERT_TRUE(runUntilStep(GameLoopState_Attack));
    battle->stopAllActions();  // as if the attack's request were still in its delay when the stop comes
    game()->resetNextState();
    devil->subtractHP(devil->getMaxHP());
    EXPECT_TRUE(runUntilStep(GameLoopState_PushCard, 5)) << "nothing was pending: the push is asked again";
    EXPECT_TRUE(game()->_isMovingToNextDevil);
}

}  // namespace
