/*
 * Runs a battle for each test and plays the server's part in it. SetUp starts the battle on top of
 * the base world, and TearDown puts back the touch and flow state before that world goes. A test
 * sets up profile, cards or boosters, sends a request and hands its reply to answer(), which
 * leaves the text in the server client and calls the completion for that action key; winWith()
 * does both halves for a victory. Most of this state sits in shared managers, so what one test
 * changes there can reach the next, and ScopedEntries undoes its own changes when it goes out of
 * scope.
 */
#include "ResultWorld.h"

#include "Core/BattleBoostersData.h"
#include "Core/GameLayerFlowController.h"
#include "GamePopupManager.h"
#include "Tools/ServerManager.h"
#include "base/String.h"
#include "input/InputEntry.h"
#include "input/TouchDispatcher.h"
#include "labels/LabelBMFont.h"
#include "labels/LabelTTF.h"
#include "sprites/SpriteFrameCache.h"

using namespace engine;

void ResultWorld::SetUp()
{
    BattleScreenWorld::SetUp();
    // The application loads the buttons' sheet at start; the popups opened from the results use its bars.
    SpriteFrameCache::getInstance()->addSpriteFramesWithFile("button.plist");
    startBattle();
    runLoop(0.1f);
}

void ResultWorld::TearDown()
{
    // A switch of game state a test started leaves the loading layer's touch lock behind.
    TouchDispatcher::getInstance()->setDispatchEvents(true);
    game()->_isLoadingLayerShown = false;
    game()->_nextGameState = GameState_None;
    BattleScreenWorld::TearDown();
}

void ResultWorld::answer(const std::string& actionKey, const std::string& resBody)
{
    ServerManager* client = ServerManager::sharedManager();
    // As the dispatcher does first: the network-wait popup goes.
    GamePopupManager::sharedInstance()->networkLoadingEnd();
    // The envelope carries the current profile's ID, so the answer belongs to the player in the
    // game.
    const int id = game()->getPlayerData()->playerId;
    // resBody is pasted in unquoted and must itself be valid JSON, such as {"curGem":4}.
    client->setResBodyStr(String::create("{\"playerId\":" + std::to_string(id) + ",\"actionKey\":\"" + actionKey +
                                         "\",\"resBody\":" + resBody + "}"));
    if (actionKey == "inGame_submitBattleResult") client->inGame_submitBattleResultCompleted();
    else if (actionKey == "inGame_startSinglePlayBattle") client->inGame_startSinglePlayBattleCompleted();
    else if (actionKey == "inGame_revive") client->inGame_reviveCompleted();
    else ADD_FAILURE() << "no completion for " << actionKey;
}

void ResultWorld::winWith(const Win& win)
{
    PlayerData* profile = game()->getPlayerData();
    // The values from before the battle must be in the profile before the answer brings the ones
    // from after it.
    profile->playerLevel = win.levelBefore;
    profile->playerExp = win.expBefore;
    game()->_gameResult = GameResult_PlayerWin;
    ServerManager::sharedManager()->inGame_submitBattleResult();
    // The flags and rewards become bare JSON, so the default reward text "null" arrives as a JSON
    // null, not as a string.
    auto flag = [](bool on) { return on ? "true" : "false"; };
    answer("inGame_submitBattleResult",
           "{\"curGem\":30,\"curGold\":500,\"playerSta\":20,\"playerCurMaxSta\":30,\"playerCurMaxCost\":40,"
           "\"devilCardData\":[],\"playerProgress\":13,\"playerLevel\":" + std::to_string(win.levelAfter) +
               ",\"playerExp\":" + std::to_string(win.expAfter) +
               ",\"curFriendPoint\":10,\"randomPlayerArray\":[],\"friendInfo\":[],\"curEarnedGold\":" +
               std::to_string(win.earnedGold) + ",\"curEarnedExp\":50,\"isFirstClear\":" + flag(win.firstClear) +
               ",\"isFirstAllClear\":" + flag(win.firstAllClear) + ",\"firstClearReward\":" + win.firstClearReward +
               ",\"allClearReward\":" + win.allClearReward + "}");
}

void ResultWorld::dropCards(const std::vector<Item*>& cards)
{
    // Cards are added to those already waiting, so repeated calls add up.
    for (Item* card : cards) game()->_rewardItemArray->addObject(card);
}

GameEndLayer* ResultWorld::endScreen() const { return battle ? battle->gameEndLayer.get() : nullptr; }

RQPopup* ResultWorld::topPopup() const { return GamePopupManager::sharedInstance()->topOfStack(); }

void ResultWorld::tap(float x, float y)
{
    InputEntry::testTap(Vec2(x, y));
    // One frame lets the game react to the tap before the test looks at the result.
    runLoopFrames(1);
}

std::string ResultWorld::text(Node* label)
{
    // The two label classes are tried in turn. A null node fails both casts and gives the marker
    // text, which cannot be mistaken for an empty label.
    if (auto* ttf = dynamic_cast<LabelTTF*>(label)) return ttf->getString();
    if (auto* bitmap = dynamic_cast<LabelBMFont*>(label)) return bitmap->getString();
    return "<no label>";
}

void ResultWorld::addBooster(const char* levelKey, int type)
{
    SystemData* system = GameManager::sharedManager()->getSystemData();
    if (!system->battleBoosters) system->battleBoosters = Array::create();
    auto* booster = new BattleBoostersData();
    booster->setLevelKey(String::create(levelKey));
    booster->boosterType = type;
    system->battleBoosters->addObject(booster);
    // Gives up the reference from new, which leaves the array as the booster's holder.
    booster->release();
}

ScopedEntries::ScopedEntries(Dictionary* dict, std::vector<std::pair<std::string, std::string>> entries) : _dict(dict)
{
    for (const auto& [key, value] : entries) {
        // The old value is kept before it is overwritten; a key that was absent is kept as null.
        _saved.emplace_back(key, dict->objectForKey(key));
        dict->setObject(String::create(value), key);
    }
}

ScopedEntries::~ScopedEntries()
{
    for (const auto& [key, value] : _saved) {
        // A null here means the key did not exist before, so it is removed rather than set.
        if (value) _dict->setObject(value.get(), key);
        else _dict->removeObjectForKey(key);
    }
}
