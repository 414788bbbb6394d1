// GameManager: the save records, start-up loading, the combatants, the
// per-battle reset, the turn-step gate, level key and login services.
#include <cstring>

#include "Core/GameLayerFlowController.h"
#include "Battle/PlayerDevil.h"
#include "Battle/PlayerMain.h"
#include "Core/CCDate.h"
#include "Core/DungeonData.h"
#include "Core/FriendListData.h"
#include "Core/GameData.h"
#include "Core/GameManager.h"
#include "Core/InboxData.h"
#include "Core/MessageData.h"
#include "Core/PatchData.h"
#include "Core/PlayerData.h"
#include "Core/RecordStoreManager.h"
#include "Core/SoundManager.h"
#include "Core/SystemData.h"
#include "Deck/CC2DArray.h"
#include "Deck/CardObject.h"
#include "Deck/CardSprite.h"
#include "Deck/DeckManager.h"
#include "InGame/InGameLayer.h"
#include "Tools/ServerManager.h"
#include "base/Log.h"

using engine::Array;

// ---- records ------------------------------------------------------------------

PlayerData* GameManager::getPlayerData() const
{
    // Creates a default record on first use, so callers get one even before loadRecords() has run.
    // The assignment inside a const method relies on the field being mutable. The manager keeps
    // the reference and the caller only borrows the pointer.
    if (!_playerData) _playerData = PlayerData::data();
    return _playerData.get();
}

GameData* GameManager::getGameData() const
{
    if (!_gameData) _gameData = GameData::data();
    return _gameData.get();
}

InboxData* GameManager::getInboxData() const
{
    if (!_inboxData) _inboxData = InboxData::data();
    return _inboxData.get();
}

FriendListData* GameManager::getFriendListData() const
{
    if (!_friendListData) _friendListData = FriendListData::data();
    return _friendListData.get();
}

DungeonData* GameManager::getDungeonData() const
{
    if (!_dungeonData) _dungeonData = DungeonData::data();
    return _dungeonData.get();
}

SystemData* GameManager::getSystemData() const
{
    if (!_systemData) _systemData = SystemData::data();
    return _systemData.get();
}

PatchData* GameManager::getPatchData() const
{
    if (!_patchData) _patchData = PatchData::data();
    return _patchData.get();
}

void GameManager::reloadPlayerData()
{
    engine::log("GameManager::reloadPlayerData()");
    PlayerData* loaded = RecordStoreManager::sharedManager()->loadPlayerData();
    // With no save to load, a new player starts with full stamina, because the maximum is copied
    // over the current value. A loaded record keeps the stamina it was saved with.
    if (!loaded) {
        loaded = PlayerData::data();
        loaded->playerSTA = loaded->playerMaxSTA;
    }
    // This replaces the record object itself, so a pointer taken from getPlayerData() before a
    // reload no longer refers to the current record.
    _playerData = loaded;
}

void GameManager::reloadGameData()
{
    engine::log("GameManager::reloadGameData()");
    GameData* loaded = RecordStoreManager::sharedManager()->loadGameData();
    _gameData = loaded ? loaded : GameData::data();
}

void GameManager::reloadInboxData()
{
    engine::log("GameManager::reloadInboxData()");
    RecordStoreManager* store = RecordStoreManager::sharedManager();
    InboxData* loaded = store->loadInboxData();
    // The older record must be in place before the append below, because the newer messages are
    // added to its own array. The merge happens in memory only, and nothing is written back here.
    _inboxData = loaded ? loaded : InboxData::data();
    // The newer messages are kept under their own key and follow the older ones.
    InboxData* newer = store->loadInboxData_1_4_0();
    if (newer && newer->messageArray->count() > 0) _inboxData->messageArray->addObjectsFromArray(newer->messageArray.get());
}

void GameManager::reloadDungeonData()
{
    engine::log("GameManager::reloadDungeonData()");
    DungeonData* loaded = RecordStoreManager::sharedManager()->loadDungeonData();
    _dungeonData = loaded ? loaded : DungeonData::data();
}

void GameManager::reloadSystemData()
{
    engine::log("GameManager::reloadSystemData()");
    SystemData* loaded = RecordStoreManager::sharedManager()->loadSystemData();
    _systemData = loaded ? loaded : SystemData::data();
}

void GameManager::reloadPatchData()
{
    engine::log("GameManager::relo0adSystemData()");
    PatchData* loaded = RecordStoreManager::sharedManager()->loadPatchData();
    _patchData = loaded ? loaded : PatchData::data();
}

// Start-up loading, in a fixed order: the level fields read the game record and the volumes read
// the system record, so both reloads must come first. The direct field access below relies on each
// reload having fallen back to a default record.
void GameManager::loadRecords()
{
    reloadPlayerData();
    reloadGameData();
    reloadInboxData();
    FriendListData* friends = RecordStoreManager::sharedManager()->loadFriendListData();
    _friendListData = friends ? friends : FriendListData::data();
    reloadDungeonData();
    _isDungeonGame = false;
    reloadSystemData();
    reloadPatchData();
    // Both levels start at the saved progress, so the player begins on the furthest level reached.
    // setNextLevel() advances only while these two are equal.
    _progressLevel = _gameData->playerProgress;
    _curLevel = _gameData->playerProgress;
    SoundManager::sharedManager()->setBMGVolume(_systemData->isBGMOn ? 1.0f : 0.0f);
    SoundManager::sharedManager()->setSFXVolume(_systemData->isSFXOn ? 1.0f : 0.0f);
}

bool GameManager::isMusicOn() const { return getSystemData()->isBGMOn; }
// Changes only the flag in the system record. The mixer volume is set from that flag in
// loadRecords(), not here.
void GameManager::setMusicOn(bool on) { getSystemData()->isBGMOn = on; }
bool GameManager::isSoundOn() const { return getSystemData()->isSFXOn; }
void GameManager::setSoundOn(bool on) { getSystemData()->isSFXOn = on; }
int GameManager::getTutorialStartState() const { return getGameData()->tutorialStartState; }
// The record takes the checkpoint only from the server's answer.
void GameManager::setTutorialStartState(int state) { ServerManager::sharedManager()->tutorial_updateTutorialStartState(state); }

// ---- combatants -----------------------------------------------------------------

bool GameManager::isPlayerActive() const { return _activePlayer == _player.get(); }
bool GameManager::isDevilActive() const { return _activePlayer == _devil.get(); }
void GameManager::setPlayerActive() { _activePlayer = _player.get(); }
void GameManager::setDevilActive() { _activePlayer = _devil.get(); }

// Answers the other combatant, or null for a player who is neither of the two.
Player* GameManager::getOppositePlayer(Player* player) const
{
    if (player == _player.get()) return _devil.get();
    if (player == _devil.get()) return _player.get();
    return nullptr;
}

Player* GameManager::getPlayerByCardBelongTo(int belongTo) const
{
    if (belongTo == CardBelongTo_PlayerHand) return _player.get();
    if (belongTo == CardBelongTo_Devil) return _devil.get();
    return nullptr;
}

// Maps the active combatant to the card owner constant that getPlayerByCardBelongTo() accepts.
// None means that the active pointer matches neither combatant.
int GameManager::getActivePlayerBelongTo() const
{
    if (isPlayerActive()) return CardBelongTo_PlayerHand;
    if (isDevilActive()) return CardBelongTo_Devil;
    return CardBelongTo_None;
}

void GameManager::swapActivePlayer()
{
    // A devil at 0 HP gets no turn: if the player has just acted and the devil has fallen, the
    // player stays active. With a living devil the two simply alternate.
    if (_devil->getCurHP() <= 0 || isDevilActive()) {
        setPlayerActive();
    } else if (isPlayerActive()) {
        setDevilActive();
    }
}

// Returns the battle to round 1 with the player to move. Both combatants must already exist, since
// they are used without a test. Level and progress are left alone, so the same level can be fought
// again.
void GameManager::resetGame()
{
    _player->resetPlayer();
    _devil->resetPlayer();
    _round = 1;
    _devilStartRound = 1;
    _comboCount = 0;
    _pokerHandCount = 0;
    _devilDoneCount = 0;
    _isResolvingDefeat = 0;
    _devilFellMidTurn = false;
    _isNewDevilArrived = false;
    // Clearing the pending and the current step together keeps a step queued in the previous
    // battle from running in the new one.
    _nextLoopState = 0;
    _curLoopState = 0;
    _isMovingToNextDevil = false;
    _gameResult = 0;
    _activePlayer = _player.get();
    _earnedGold = 0;
    _earnedEXP = 0;
    _rewardItemCount = 0;
    _hasTreasureDevilAppeared = false;
    _treasureDevilDone = false;
    if (_rewardItemArray) _rewardItemArray->removeAllObjects();
}

// ---- turn-step gate -------------------------------------------------------------

void GameManager::setNextState(engine::Node*, void* data)
{
    // The first request wins: while a step is pending, later callbacks are dropped until
    // resetNextState() takes it. Two animations that end together therefore cannot queue two
    // steps.
    if (_nextLoopState != 0) {
        engine::log("nextGameLoopState stopped!");
        return;
    }
    // The step number travels inside the pointer value itself, so the pointer is converted back
    // and must not be dereferenced.
    _nextLoopState = static_cast<int>(reinterpret_cast<intptr_t>(data));
    engine::log("setNextState: %d", _nextLoopState);
}

// Unlike the callback form above, this one overwrites a step that is already pending.
void GameManager::setNextState(int state)
{
    engine::log("setNextState: %d", _nextLoopState);
    _nextLoopState = state;
}

bool GameManager::triggerNextStateByDeckAction()
{
    // True means hold. The answer is false only when a step is pending, the cards are idle, and
    // the battle layer, if there is one, has finished its animations.
    if (_nextLoopState == 0) return true;
    _waitingForDeckAction = false;
    if (!allCardsAreIdle()) {
        _waitingForDeckAction = true;
    } else if (InGameLayer* battle = GameLayerFlowController::sharedManager()->_inGameLayer) {
        // The battle layer is asked only once the cards are at rest. Without a layer the idle
        // cards alone open the gate.
        _waitingForDeckAction = !battle->isAllAnimationEnd();
    }
    return _waitingForDeckAction;
}

namespace {

// An object that is not a card, or a card without a sprite, counts as still, so it cannot hold up
// the turn.
bool isMoving(engine::Ref* object)
{
    auto* card = dynamic_cast<CardObject*>(object);
    return card && card->getSprite() && card->getSprite()->getNumberOfRunningActions() > 0;
}

bool anyMoving(Array* cards)
{
    if (!cards) return false;
    for (engine::Ref* card : *cards) {
        if (isMoving(card)) return true;
    }
    return false;
}

}  // namespace

bool GameManager::allCardsAreIdle() const
{
    DeckManager* deck = DeckManager::sharedManager();
    if (anyMoving(deck->getDeckArry(CardBelongTo_Deck)) || anyMoving(deck->getDeckArry(CardBelongTo_PlayerHand)) ||
        anyMoving(deck->getDeckArry(CardBelongTo_Discard))) {
        return false;
    }
    // On the board a card's shine does not count as moving.
    if (CC2DArray* board = deck->cardBoard.get()) {
        // The board is a 3 by 3 grid. Empty cells give no card and are passed over.
        for (int y = 0; y < 3; ++y) {
            for (int x = 0; x < 3; ++x) {
                auto* card = dynamic_cast<CardObject*>(board->objectAtCoor(x, y));
                if (card && card->getSprite() && !card->getSprite()->isConsiderAsIdle()) return false;
            }
        }
    }
    return true;
}

bool GameManager::playerCardsAreIdle(Player* player) const
{
    return !anyMoving(DeckManager::sharedManager()->getDeckWithPlayer(player));
}

// Takes over the pending step: with 4 pending and 1 current, the current step becomes 4,
// GameLoopState_Attack is logged and the pending step returns to 0. That 0 lets setNextState()
// accept the next callback.
void GameManager::resetNextState()
{
    if (_nextLoopState != 0) {
        _curLoopState = _nextLoopState;
        engine::log("Updated to new state!");
        printState();
    }
    _nextLoopState = 0;
    _waitingForDeckAction = true;
}

void GameManager::printState() const
{
    static const char* const kNames[] = {"GameLoopState_None", "GameLoopState_SendCard", "GameLoopState_CastCardSkill",
                                         "GameLoopState_CheckPokerHand", "GameLoopState_Attack",
                                         "GameLoopState_PushCard", "GameLoopState_DrawCard",
                                         "GameLoopState_SwapActivePlayer"};
    // The state indexes the name table directly, so this bound must grow with the table when a
    // state is added.
    if (_curLoopState < 0 || _curLoopState > 7) return;
    engine::log("Current Game Loop State: %d. %s", _curLoopState, kNames[_curLoopState]);
}

// ---- level key, login and small services ---------------------------------------

void GameManager::setLevelKey()
{
    char key[32];
    // The number is not padded: level 12 gives "level12", the form checkLevels() in the data check
    // also expects.
    std::snprintf(key, sizeof(key), "level%d", _curLevel);
    setLevelKey(std::string(key));
}

std::string GameManager::getLevelKey(int) const
{
    return getLevelKey();
}

void GameManager::setNextLevel()
{
    // Only a win on the furthest level moves progress. With progress 7 and current level 7, both
    // become 8 and so does the record; replaying level 3 changes nothing. The level key is not
    // rebuilt here.
    if (_progressLevel != _curLevel) return;
    _progressLevel = _curLevel = _progressLevel + 1;
    getGameData()->playerProgress = _progressLevel;
}

void GameManager::setCurLoginType(const char* type)
{
    engine::log("GameManager::setCurLoginType()");
    // A null type is stored as an empty text, so after this call there is a string to compare.
    // showLoginPopUp() looks for "fullLogin" in it.
    _curLoginType = engine::String::create(type ? type : "");
}

engine::String* GameManager::getCurLoginType() const
{
    engine::log("GameManager::getCurLoginType()");
    return _curLoginType.get();
}

int GameManager::getUnreadMsgCount() const
{
    engine::log("GameManager::getUnreadMsgCount()");
    return _unreadMsgCount;
}

// Answers the name's position in the table, so the order of entries is part of the contract:
// "playerExp" gives 4. Null and unknown names give 0, the same as "None". Case matters.
int GameManager::getBoosterTypeByString(const char* name)
{
    static const char* const kBoosters[] = {"None", "devilAppearRate", "devilDropRate", "moneyDropRate", "playerExp",
                                            "staReduceRate", "fdPointDraw", "gemDraw", "goldDraw", "specialDrawKey",
                                            "devilExp", "devilSkill", "heroExp", "heroSkill"};
    if (!name) return 0;
    // The bound is the number of names above and has to change with them.
    for (int index = 0; index < 14; ++index) {
        if (std::strcmp(name, kBoosters[index]) == 0) return index;
    }
    return 0;
}

void GameManager::printCurrentTime() const
{
    CCDate().print_time();
}
