// ServerManager: the battle requests: start, revive and result. The server
// rolls the devils, keeps the stamina and pays the rewards; these completions
// apply its answers and move the battle screen on.
#include "Tools/ServerManager.h"

#include "Core/CCDate.h"
#include "Core/GameLayerFlowController.h"
#include "Core/GameManager.h"
#include "Core/RecordStoreManager.h"
#include "Core/SoundManager.h"
#include "InGame/BattleReplay.h"
#include "InGame/InGameLayer.h"
#include "Tools/DevilData.h"
#include "Tutorial/TutorialManager.h"
#include "base/Log.h"
#include "base/Number.h"

namespace {

using Value = rapidjson::Value;

// Does no type check of its own, and RapidJSON's GetInt requires a number that fits an int. Each
// caller first passes the object through checkMembers with a table that names the member as
// ResValueType_Int, so a new use needs its name added to such a table.
int intOf(const Value& object, const char* name) { return ServerManager::member(object, name).GetInt(); }

// Tested as a whole before inGame_startSinglePlayBattleCompleted writes anything, so one missing
// or mistyped member refuses the start and leaves the game state as it was.
const std::initializer_list<ServerManager::MemberCheck> kStartAnswer = {
    {"battleId", ResValueType_Int},          {"isDungeonGame", ResValueType_Bool},
    {"levelKey", ResValueType_String},       {"basicDevilDataAry", ResValueType_Array},
    {"bossDevilDataAry", ResValueType_Array}, {"curBooster", ServerManager::Present},
    {"playerSta", ResValueType_Int},         {"playerStartStaRegenTime", ResValueType_Int}};
// Tested once per devil and not as part of kStartAnswer, so a bad entry costs only that devil and
// not the whole battle start.
const std::initializer_list<ServerManager::MemberCheck> kDevil = {
    {"devilID", ResValueType_String}, {"devilLevel", ResValueType_Int},
    {"devilRewardSet", ResValueType_String}, {"rewardSetIndex", ResValueType_Int}};
// What a result must hold whether the battle was won or lost. The members that belong to a win are
// not listed here: applyWinnings tests them itself, and their absence does not refuse the result.
const std::initializer_list<ServerManager::MemberCheck> kResultFirst = {
    {"curGem", ResValueType_Int},           {"curGold", ResValueType_Int},
    {"playerSta", ResValueType_Int},        {"playerCurMaxSta", ResValueType_Int},
    {"playerCurMaxCost", ResValueType_Int}, {"devilCardData", ResValueType_Array},
    {"playerProgress", ResValueType_Int},   {"playerLevel", ResValueType_Int},
    {"playerExp", ResValueType_Int},        {"curFriendPoint", ResValueType_Int},
    {"randomPlayerArray", ResValueType_Array}, {"friendInfo", ServerManager::Present}};

// The dictionary of the three reward keys at 0, with the reward's amount
// under its key when the reward names one of them.
engine::Dictionary* rewardOf(const Value& reward, const char* nullLog)
{
    engine::Dictionary* amounts = engine::Dictionary::create();
    // The zeros come first for two reasons: fillRewardDict looks up all three keys and needs an
    // object under each, and the keys already present act as the filter for the reward's own key
    // below.
    for (const char* key : {"Gem", "Gold", "FriendPoint"}) amounts->setObject(engine::Integer::create(0), key);
    if (reward.IsNull()) {
        engine::log("%s", nullLog);
        return amounts;
    }
    const Value& key = ServerManager::member(reward, "itemKey");
    const Value& amount = ServerManager::member(reward, "amount");
    // An amount replaces its zero only when the key is a string, the amount an int and the key one
    // of the three. With itemKey "Gold" and amount 50 the result is Gem 0, Gold 50, FriendPoint 0;
    // with an unknown key all three stay 0.
    if (key.IsString() && ServerManager::validateResponse(amount, ResValueType_Int) &&
        amounts->objectForKey(key.GetString()))
        amounts->setObject(engine::Integer::create(amount.GetInt()), key.GetString());
    return amounts;
}

// Empties the game state's reward dictionary (made when there is none) and
// copies the three amounts in.
void fillRewardDict(engine::Dictionary* (GameManager::*get)() const, void (GameManager::*set)(engine::Dictionary*),
                    engine::Dictionary* amounts)
{
    // The two member pointers choose which reward dictionary is worked on, so one body serves both
    // the first-clear and the all-clear one. They must be the getter and setter of the same
    // dictionary, or the read after the set would not see the new object.
    GameManager* game = GameManager::sharedManager();
    if (!(game->*get)()) (game->*set)(engine::Dictionary::create());
    engine::Dictionary* dict = (game->*get)();
    dict->removeAllObjects();
    // Null amounts means "just empty it"; applyBattleResult uses this to drop the rewards of the
    // battle before.
    if (!amounts) return;
    for (const char* key : {"Gem", "Gold", "FriendPoint"}) dict->setObject(amounts->objectForKey(key), key);
}

}  // namespace

// ---- start ---------------------------------------------------------------------------------

void ServerManager::inGame_startSinglePlayBattle(const char* key)
{
    engine::log("ServerManager::inGame_startSingleBattle()");
    GameManager* game = GameManager::sharedManager();
    // The kind of battle is told by the member's name, while the value is the same key in each
    // case. The dungeon flag is tested first, so it wins over a running tutorial. Key "12" in a
    // dungeon with friend 7 gives { "dungeonKey" : "12", "friendId" : 7 }.
    const char* keyMember = game->_isDungeonGame ? "dungeonKey"
                            : TutorialManager::isInTutorial() ? "tutorialKey"
                                                              : "levelKey";
    // The key is free text placed between quotes, so it is escaped to keep the JSON whole; a null
    // key goes out as an empty string.
    setCurrentRequest("inGame_startSinglePlayBattle",
                      engine::formatString("{ \"%s\" : \"%s\", \"friendId\" : %d }", keyMember,
                                           escapeJsonText(key ? key : "").c_str(),
                                           game->getFriendListData()->partnerPlayerId));
    doHttpAction();
}

// Gives an array in every case, empty when the list is not a JSON array, so callers need no null
// test. It keeps the server's order but can be shorter than the list: three entries with a bad
// second one give two devils.
engine::Array* ServerManager::inGame_getDevilDataFromRapidJsonArray(const Value& list)
{
    engine::Array* devils = engine::Array::create();
    if (!list.IsArray()) return devils;
    for (const Value& entry : list.GetArray()) {
        if (!checkMembers(entry, kDevil)) continue;
        DevilData* devil = DevilData::create();
        devil->setDevilId(engine::String::create(member(entry, "devilID").GetString()));
        devil->setDevilLevel(engine::Integer::create(intOf(entry, "devilLevel")));
        devil->setDevilRewardSet(engine::String::create(member(entry, "devilRewardSet").GetString()));
        devil->setRewardSetIndex(engine::Integer::create(intOf(entry, "rewardSetIndex")));
        devils->addObject(devil);
    }
    return devils;
}

// Works in three steps: test the whole answer, apply it, then report. A registered handler hears
// exactly one result, false or true, on either way out.
void ServerManager::inGame_startSinglePlayBattleCompleted()
{
    engine::log("ServerManager::inGame_createSinglePlayBattleCompleted()");
    // Lives in this function because resBody is only a reference into parsed data; the document
    // has to outlast the last read from it.
    rapidjson::Document document;
    const Value& resBody = parseAnswer(document);
    // The one-shot slot: cleared before the call, which may register again.
    GeneralHelperEventHandler* waiting = _generalHelperEventHandler;
    _generalHelperEventHandler = nullptr;
    if (!checkMembers(resBody, kStartAnswer)) {
        if (waiting) waiting->singleBattleRequestCompleted(false);
        return;
    }
    GameManager* game = GameManager::sharedManager();
    // Kept for the end of the battle: inGame_submitBattleResult sends this id back to say which
    // battle the result belongs to.
    game->getGameData()->battleId = intOf(resBody, "battleId");
    // The server's word replaces the flag that chose the request's key name. showBattleEnd later
    // reads it to pick the menu after a lost battle.
    game->_isDungeonGame = member(resBody, "isDungeonGame").GetBool();
    game->setLevelKey(std::string(member(resBody, "levelKey").GetString()));
    game->setCurBasicDevilDataAry(inGame_getDevilDataFromRapidJsonArray(member(resBody, "basicDevilDataAry")));
    game->setCurBossDevilDataAry(inGame_getDevilDataFromRapidJsonArray(member(resBody, "bossDevilDataAry")));
    game->setPlayerSTA(intOf(resBody, "playerSta"));
    game->setPlayerStartSTARegenTime(CCDate(static_cast<long>(intOf(resBody, "playerStartStaRegenTime"))));
    // Comes last so that the handler finds the devils, the level key and the stamina already in
    // place.
    if (waiting) waiting->singleBattleRequestCompleted(true);
}

// ---- revive --------------------------------------------------------------------------------

void ServerManager::inGame_revive()
{
    engine::log("ServerManager::inGame_revive()");
    // Neither a price nor a gem count is sent; the new balance comes back as curGem.
    setCurrentRequest("inGame_revive", "{}");
    doHttpAction();
}

// The battle screen is told of either outcome, through revivePlayer or reviveFailed. It is looked
// up when the answer arrives, and the call is left out when there is none. An answer without an
// int curGem leaves the gems untouched.
void ServerManager::inGame_reviveCompleted()
{
    engine::log("ServerManager::inGame_reviveCompleted()");
    rapidjson::Document document;
    const Value& gems = member(parseAnswer(document), "curGem");
    if (!validateResponse(gems, ResValueType_Int)) {
        showUnexpectedErrorPopup();
        if (InGameLayer* battle = GameLayerFlowController::sharedManager()->_inGameLayer) battle->reviveFailed();
        return;
    }
    // The gems were paid: kept whatever happens to the battle screen.
    GameManager::sharedManager()->setMagicGem(gems.GetInt());
    // Saved before the screen is called, so the paid balance is on record before the battle goes
    // on.
    RecordStoreManager::sharedManager()->save();
    if (InGameLayer* battle = GameLayerFlowController::sharedManager()->_inGameLayer) battle->revivePlayer();
}

// ---- result --------------------------------------------------------------------------------

void ServerManager::inGame_submitBattleResult()
{
    engine::log("ServerManager::inGame_submitBattleResult()");
    // The finished battle's pair, so it can be played again exactly.
    engine::log("battle replay: %s", BattleReplay::current().text().c_str());
    GameManager* game = GameManager::sharedManager();
    // The result travels as its name from GameResultNames, not as the enum's number. The battle id
    // is the one the start answer brought.
    setCurrentRequest("inGame_submitBattleResult",
                      engine::formatString("{ \"battleId\" : %d, \"gameResult\" : \"%s\" }",
                                           game->getGameData()->battleId, GameResultNames.at(game->_gameResult)));
    doHttpAction();
}

void ServerManager::inGame_submitBattleResultCompleted()
{
    engine::log("ServerManager::inGame_submitBattleResultCompleted()");
    SoundManager* sound = SoundManager::sharedManager();
    // Read before the music is muted, since the failing path below needs the old value to bring it
    // back.
    const float volume = sound->getBMGVolume();
    sound->setBMGVolume(0);
    rapidjson::Document document;
    const Value& resBody = parseAnswer(document);
    if (!checkMembers(resBody, kResultFirst)) {
        // The battle screen must not stay silent and stuck: the music comes
        // back, and closing the popup asks again (the server answers a closed
        // battle with the answer it was closed with).
        sound->setBMGVolume(volume);
        showUnexpectedErrorPopup();
        resendOnNextPopupClose();
        return;
    }
    // Applied and saved first, shown second: the screen that showBattleEnd opens then works with
    // the new balances, rewards and flags.
    applyBattleResult(resBody);
    showBattleEnd();
}

// Expects an answer that has passed kResultFirst, because the reads below do not test types. The
// values are the server's totals and replace the local ones; nothing is added up here. If the gold
// was 100 and curGold is 150, the record simply becomes 150.
void ServerManager::applyBattleResult(const Value& resBody)
{
    GameManager* game = GameManager::sharedManager();
    GameData* record = game->getGameData();
    record->magicGem = intOf(resBody, "curGem");
    record->gold = intOf(resBody, "curGold");
    game->setPlayerSTA(intOf(resBody, "playerSta"));
    game->setPlayerMaxSTA(intOf(resBody, "playerCurMaxSta"));
    game->setPlayerCost(intOf(resBody, "playerCurMaxCost"));
    refreshPlayerItemArrayByResData();
    // The progress also reaches the game record, so a first clear survives a restart.
    game->_progressLevel = intOf(resBody, "playerProgress");
    record->playerProgress = game->_progressLevel;
    game->getPlayerData()->setPlayerLevel(intOf(resBody, "playerLevel"));
    game->getPlayerData()->setPlayerExp(intOf(resBody, "playerExp"));
    game->setFriendPoint(intOf(resBody, "curFriendPoint"));

    // Both dictionaries and both flags are cleared whatever the result, and before applyWinnings
    // may fill them. Without this, a lost battle would still carry the rewards and first-clear
    // marks of an earlier win.
    fillRewardDict(&GameManager::getAllClearRewardDict, &GameManager::setAllClearRewardDict, nullptr);
    fillRewardDict(&GameManager::getFirstClearRewardDict, &GameManager::setFirstClearRewardDict, nullptr);
    game->_isFirstAllClear = false;
    game->_isFirstClear = false;
    if (game->_gameResult == GameResult_PlayerWin || game->_gameResult == GameResult_PlayerWinWithTreasure)
        applyWinnings(resBody);

    // The chosen friend counts for one battle: until another is picked, the next start request
    // sends friendId -1.
    game->getFriendListData()->partnerPlayerId = -1;
    refreshRandomPlayerArrayByResData();
    refreshFdListByResData();
    // Stays at the end so that one save covers the balances, the progress and the winnings
    // together.
    RecordStoreManager::sharedManager()->save();
}

// Runs after the main result has been accepted, so a missing part is only logged and the parts
// after it are still read.
void ServerManager::applyWinnings(const Value& resBody)
{
    GameManager* game = GameManager::sharedManager();
    // These three stand or fall together: an answer with curEarnedGold 120 but no isFirstClear
    // takes none of them, and the flag keeps the false set by applyBattleResult.
    if (checkMembers(resBody, {{"curEarnedGold", ResValueType_Int},
                               {"curEarnedExp", ResValueType_Int},
                               {"isFirstClear", ResValueType_Bool}})) {
        game->_earnedGold = intOf(resBody, "curEarnedGold");
        game->_earnedEXP = intOf(resBody, "curEarnedExp");
        game->_isFirstClear = member(resBody, "isFirstClear").GetBool();
    } else {
        engine::log("RECEIVE DATA ERROR");
    }
    // Tested apart from the three above because an answer may come without it. The flag then stays
    // false.
    if (validateResponse(member(resBody, "isFirstAllClear"), ResValueType_Bool))
        game->_isFirstAllClear = member(resBody, "isFirstAllClear").GetBool();
    else
        engine::log("NO DUNGEON DATA RECEIVED");
    // rewardOf gives all three keys even for a null reward, so after a win the dictionaries hold
    // zeros where nothing was earned, while after a loss they are empty.
    fillRewardDict(&GameManager::getFirstClearRewardDict, &GameManager::setFirstClearRewardDict,
                   rewardOf(member(resBody, "firstClearReward"), "firstClearReward is null"));
    fillRewardDict(&GameManager::getAllClearRewardDict, &GameManager::setAllClearRewardDict,
                   rewardOf(member(resBody, "allClearReward"), "allClearReward = null"));
}

// Chooses by the result the client holds in _gameResult, not by a member of the answer. A win
// stays on the battle screen and opens its board there; a loss or a surrender leaves the screen at
// once.
void ServerManager::showBattleEnd()
{
    GameManager* game = GameManager::sharedManager();
    GameLayerFlowController* flow = GameLayerFlowController::sharedManager();
    switch (game->_gameResult) {
    case GameResult_PlayerWin:
    case GameResult_PlayerWinWithTreasure:
        if (flow->_inGameLayer) flow->_inGameLayer->setResultBoard();
        break;
    case GameResult_DevilWin:
    case GameResult_GiveUp:
        // Tested before the dungeon flag: a battle lost in the tutorial goes to the main menu, not
        // to the game menu.
        if (TutorialManager::isInTutorial()) {
            flow->switchState(GameState_MainMenu);
            break;
        }
        // Set before the switch, so the choice is in place when the game menu state is entered.
        // For other battles the value is left alone.
        if (game->_isDungeonGame) flow->_nextGameMenuState = GameMenuState_Dungeon;
        flow->switchState(GameState_GameMenu);
        break;
    // By now the answer has been applied and saved; only the screen change is missing, so the
    // player gets the popup and no state switch.
    default:
        engine::log("Game result incorrect");
        showUnexpectedErrorPopup();
        break;
    }
}

// Sends nothing itself. It only notes, in two fields that belong together, that closing the popup
// should repeat the current request.
void ServerManager::resendOnNextPopupClose()
{
    _resendSlotOpen = true;
    _pendingPopupAction = PendingPopupAction_Resend;
}
