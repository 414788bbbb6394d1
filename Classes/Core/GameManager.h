#pragma once
#include <string>
#include <string_view>

#include "Core/DungeonData.h"
#include "Core/FriendListData.h"
#include "Core/GameConstants.h"
#include "Core/GameData.h"
#include "Core/InboxData.h"
#include "Core/PatchData.h"
#include "Core/PlayerData.h"
#include "Core/SystemData.h"
#include "base/Array.h"
#include "base/Dictionary.h"
#include "base/RefPtr.h"
#include "base/String.h"
#include "scene/Node.h"

class CCDate;
class HeroCard;
class Item;
class Player;
class PlayerDevil;
class PlayerMain;


// A devil path's curve: its type and two control points.
struct PathData {
    int curveType = 0;
    engine::Point controlPoint1;
    engine::Point controlPoint2;
};

// The state of a running game. This far: the twelve general-data
// dictionaries with their loaders and lookups, the level being played and
// the counters the lookups read. Main thread only; never added to a scene.
class GameManager : public engine::Node {
public:
    static GameManager* sharedManager();
    GameManager();

    // Start-up loading: the twelve dictionaries in their fixed order, then
    // the share-reward dictionary. Always true.
    bool init() override;
    // Loads the twelve again (after a data patch or a server refresh).
    void reloadGeneralDict();
    void initfbShareRewardDict();

    // ---- accessors (a setter given the held object does nothing) ----
    virtual engine::Dictionary* getFirstClearRewardDict() const { return _firstClearRewardDict.get(); }
    virtual void setFirstClearRewardDict(engine::Dictionary* d) { _firstClearRewardDict = d; }
    virtual engine::Dictionary* getAllClearRewardDict() const { return _allClearRewardDict.get(); }
    virtual void setAllClearRewardDict(engine::Dictionary* d) { _allClearRewardDict = d; }
    virtual engine::Array* getCurBasicDevilDataAry() const { return _curBasicDevilDataAry.get(); }
    virtual void setCurBasicDevilDataAry(engine::Array* a) { _curBasicDevilDataAry = a; }
    virtual engine::Array* getCurBossDevilDataAry() const { return _curBossDevilDataAry.get(); }
    virtual void setCurBossDevilDataAry(engine::Array* a) { _curBossDevilDataAry = a; }
    virtual engine::Dictionary* getCardTrickDict() const { return _cardTrickDict.get(); }
    virtual void setCardTrickDict(engine::Dictionary* d) { _cardTrickDict = d; }
    virtual engine::Dictionary* getDevilCardAttackSkillGeneralDict() const { return _devilCardAttackSkillGeneralDict.get(); }
    virtual void setDevilCardAttackSkillGeneralDict(engine::Dictionary* d) { _devilCardAttackSkillGeneralDict = d; }
    virtual engine::Dictionary* getDevilCardTalentSkillGeneralDict() const { return _devilCardTalentSkillGeneralDict.get(); }
    virtual void setDevilCardTalentSkillGeneralDict(engine::Dictionary* d) { _devilCardTalentSkillGeneralDict = d; }
    virtual engine::Dictionary* getDevilGeneralDict() const { return _devilGeneralDict.get(); }
    virtual void setDevilGeneralDict(engine::Dictionary* d) { _devilGeneralDict = d; }
    virtual engine::Dictionary* getDungeonGeneralDict() const { return _dungeonGeneralDict.get(); }
    virtual void setDungeonGeneralDict(engine::Dictionary* d) { _dungeonGeneralDict = d; }
    virtual engine::Dictionary* getElementCardGeneralDict() const { return _elementCardGeneralDict.get(); }
    virtual void setElementCardGeneralDict(engine::Dictionary* d) { _elementCardGeneralDict = d; }
    virtual engine::Dictionary* getGameGeneralDict() const { return _gameGeneralDict.get(); }
    virtual void setGameGeneralDict(engine::Dictionary* d) { _gameGeneralDict = d; }
    virtual engine::Dictionary* getLanguageDataDict() const { return _languageDataDict.get(); }
    virtual void setLanguageDataDict(engine::Dictionary* d) { _languageDataDict = d; }
    virtual engine::Dictionary* getLevelGeneralDict() const { return _levelGeneralDict.get(); }
    virtual void setLevelGeneralDict(engine::Dictionary* d) { _levelGeneralDict = d; }
    virtual engine::Dictionary* getPlayerGeneralDict() const { return _playerGeneralDict.get(); }
    virtual void setPlayerGeneralDict(engine::Dictionary* d) { _playerGeneralDict = d; }
    virtual engine::Dictionary* getRewardSetGeneralDict() const { return _rewardSetGeneralDict.get(); }
    virtual void setRewardSetGeneralDict(engine::Dictionary* d) { _rewardSetGeneralDict = d; }
    virtual engine::Dictionary* getTutorialGeneralDict() const { return _tutorialGeneralDict.get(); }
    virtual void setTutorialGeneralDict(engine::Dictionary* d) { _tutorialGeneralDict = d; }
    virtual engine::Dictionary* getFbShareRewardDict() const { return _fbShareRewardDict.get(); }
    virtual void setFbShareRewardDict(engine::Dictionary* d) { _fbShareRewardDict = d; }
    virtual bool getEnableFriendCode() const { return _enableFriendCode; }
    virtual void setEnableFriendCode(bool enable) { _enableFriendCode = enable; }

    // ---- loading ----
    // The writable folder's path followed by the name.
    static std::string getGeneralDictFilePathByFileName(const std::string& name);
    // The deciphered text of a patched copy; "" when it cannot be opened
    // (logs "debug can not create file %s"). "0" when the host's cipher is
    // missing.
    static std::string getGeneralDictPlainTextByFilePath(const std::string& path);
    // The patched copy when it deciphers into a property list, else the asset
    // file through the search paths; null when neither reads. Auto-released.
    static engine::Dictionary* getGeneralDictByFileName(const char* name);
    static engine::Dictionary* loadCardTrickDict();
    static engine::Dictionary* loadDevilCardAttackSkillGeneralDict();
    static engine::Dictionary* loadDevilCardTalentSkillGeneralDict();
    static engine::Dictionary* loadDevilGeneralDict();
    static engine::Dictionary* loadDungeonGeneralDict();
    static engine::Dictionary* loadElementCardGeneralDict();
    static engine::Dictionary* loadGameGeneralDict();
    static engine::Dictionary* loadLanuageDataDict();
    static engine::Dictionary* loadLevelGeneralDict();
    static engine::Dictionary* loadPlayerGeneralDict();
    static engine::Dictionary* loadRewardSetGeneralDict();
    static engine::Dictionary* loadTutorialGeneralDict();

    // ---- lookups: a missing dictionary or key answers null, 0 or "" ----
    engine::Dictionary* getGameGeneralDataDict(const char* key) const;
    engine::Dictionary* getLevelDataDict(int ignored = 0) const;
    engine::Array* getLevelDataBasicDevilSet() const;
    engine::Array* getLevelDataBossList() const;
    PathData getLevelDataPathData() const;
    engine::Dictionary* getSkillDataDict(SkillType type, int id) const;
    engine::Dictionary* getDevilCardAttackSkillDataDict(int id) const;
    engine::Dictionary* getDevilCardTalentSkillDataDict(int id) const;
    engine::Dictionary* getPlayerDataDict(const char* key) const;
    engine::Dictionary* getPlayerBasicDataDict() const;
    engine::Dictionary* getPlayerHeroCardAlbumDataDict(HeroCardType type) const;
    engine::Dictionary* getDevilDataDict(const char* key) const;
    engine::Dictionary* getDevilAlbumDataDict(int id) const;
    engine::Dictionary* getDevilAlbumBasicDataDict(int id) const;
    engine::Dictionary* getDevilAlbumParamDataDict(int id) const;
    engine::Dictionary* getDevilTypeDataDict(AttributeType type) const;
    engine::Dictionary* getDevilBasicDataDict() const;
    engine::Dictionary* getElementCardDataDict(int id) const;
    engine::Array* getRewardSetDataArry(const char* key) const;
    engine::Array* getCardTrickDataArry(const char* key) const;

    CardNum getDevilCardNum(int id) const;
    CardSuit getDevilCardSuit(int id) const;
    static CardNum getDevilCardNum(const char* text);
    static CardSuit getDevilCardSuit(const char* text);
    static PokerHand getPokerHand(const char* text);

    int getLevelBasicDevilCnt() const;
    int getLevelRequireSTA() const;
    int getLevelBossDevilCnt() const;
    int getLevelTotDevilCnt() const;
    bool isNoMoreNextDevil() const;
    bool isLastDevil() const;
    int getLevelBossCurIndex() const;
    engine::Dictionary* getRandomBasicDevil() const;
    engine::Dictionary* getCurDevilDataList() const;

    int getHeroCardLevelUpRequireFriendPoint(int level) const;
    static AttributeType getAttributeTypeFromStr(const std::string& text);
    static AttributeType getAttributeTypeFromCardSuit(CardSuit suit);
    AttributeType getAttributeTypeFromDevilID(int id) const;
    DevilGroup getDevilGroupFromDevilID(int id) const;
    int getSkillIDFromDevilID(int id) const;
    static int getCardBuffNum(CardNum num);
    static int getTotalItemNum();
    // "dungeon%d-%s"; num -1 takes the current dungeon and difficulty. A
    // difficulty outside the table answers "" (logged).
    std::string getDungeonKey(int num, DungeonDifficulty difficulty) const;

    // ---- the level being played ----
    void setLevelKey(const std::string& key);
    std::string getLevelKey() const;

    // The sound switches live in the system record, the tutorial checkpoint
    // in the game record and the selected hero in the profile (each record is
    // made with its defaults when asked for before init).
    bool isMusicOn() const;
    void setMusicOn(bool on);
    bool isSoundOn() const;
    void setSoundOn(bool on);
    int getTutorialStartState() const;
    // Sends the checkpoint to the server; the game record changes when its answer comes.
    void setTutorialStartState(int state);
    HeroCardType getSelectedHeroType() const { return static_cast<HeroCardType>(getPlayerSelectedHeroCardType()); }
    void setSelectedHeroType(HeroCardType type) { setPlayerSelectedHeroCard(type); }

    // ---- the battle's combatants and turn state ----
    PlayerMain* getPlayer() const { return _player.get(); }
    PlayerDevil* getDevil() const { return _devil.get(); }
    Player* getActivePlayer() const { return _activePlayer; }
    // The devil while the player is active, the player while the devil is, else null.
    Player* getOpponentPlayer() const;
    // The battle hand limit: 7 plus the extra hand cards of the leader's and the partner's talents.
    int getPlayerCardMaxNum() const;

    engine::RefPtr<PlayerMain> _player;
    engine::RefPtr<PlayerDevil> _devil;
    Player* _activePlayer = nullptr;  // not owned: one of the two above
    int _curGameState = 7;  // GameState_None
    int _pokerHandCount = 0;

    int _progressLevel = 1;
    int _curLevel = 1;
    bool _isDungeonGame = false;
    int _dungeonNum = -1;
    DungeonDifficulty _dungeonDifficulty = DungeonDifficulty_C;
    int _devilDoneCount = 0;
    int _curDevilId = -1;
    bool _hasTreasureDevilAppeared = false;

    // ==== save records and start-up (records, reloads, battle state) ====
    // Loads the seven records (each falling back to its default) and sets
    // progress, level and sound volumes from them.
    void loadRecords();
    void reloadPlayerData();
    void reloadGameData();
    void reloadInboxData();
    void reloadDungeonData();
    void reloadSystemData();
    void reloadPatchData();
    // The records; never null (a default is made when none is held yet).
    PlayerData* getPlayerData() const;
    GameData* getGameData() const;
    InboxData* getInboxData() const;
    FriendListData* getFriendListData() const;
    DungeonData* getDungeonData() const;
    SystemData* getSystemData() const;
    PatchData* getPatchData() const;

    Player* getOppositePlayer(Player* player) const;
    Player* getPlayerByCardBelongTo(int belongTo) const;  // CardBelongTo
    int getActivePlayerBelongTo() const;
    bool isActive(Player* player) const { return _activePlayer == player; }
    bool isPlayerActive() const;
    bool isDevilActive() const;
    void setPlayerActive();
    void setDevilActive();
    void swapActivePlayer();
    void resetGame();
    int getCurrentRound() const { return _round - _devilStartRound + 1; }

    // The turn-step gate.
    void setNextState(engine::Node* node, void* data);
    void setNextState(int state);
    bool triggerNextStateByDeckAction();
    bool allCardsAreIdle() const;
    bool playerCardsAreIdle(Player* player) const;
    void resetNextState();
    void printState() const;

    void setLevelKey();
    std::string getLevelKey(int ignored) const;
    void setNextLevel();
    void setCurLoginType(const char* type);
    engine::String* getCurLoginType() const;
    // Starts the popups that greet a login, on top of the running scene with
    // the popup manager as their delegate: the news page for a full login,
    // else the friend points earned, else the unread mail, else nothing.
    void showLoginPopUp();
    int getUnreadMsgCount() const;
    static int getBoosterTypeByString(const char* name);
    void printCurrentTime() const;

    // ==== currencies, stamina, backpack and profile values ====
    int getGold() const;
    int getGoldCnt() const { return getGold(); }
    int getMagicGem() const;
    int getFriendPoint() const;
    bool hasEnoughGold(int n) const { return getGold() >= n; }
    bool hasEnoughGem(int n) const { return getMagicGem() >= n; }
    bool hasEnoughFriendPoint(int n) const { return getFriendPoint() >= n; }
    bool paidGold(int n);
    bool paidMagicGem(int n);
    bool paidFriendPoint(int n);
    void addPlayerGold(int n);
    int addMagicGem(int n);
    int addFriendPoint(int n);
    void setMagicGem(int n);
    void setFriendPoint(int n);

    int getPlayerMaxSTA() const;
    void setPlayerMaxSTA(int n);
    void setPlayerSTA(int n);
    void setPlayerStartSTARegenTime(const CCDate& date);
    bool isRegenPlayerSTA() const;
    int getPlayerAddSTA() const;
    int getPlayerSTA();
    bool deductPlayerSTA(int n);
    void recoverMaxSTA();
    int getPlayerRegenSTASecond();
    float getPlayerSTAPercentage();
    int getPlayerSTAByCaculation(int level) const;

    int getBackpackSize() const;
    void setBackpackSize(int rows);
    bool increaseBackpackSize();
    int getBackpackPageNum() const;
    bool isBackpackFull() const;

    int getPlayerCost() const;
    void setPlayerCost(int n);
    int getPlayerCostByCaculation(int level) const;
    bool getPlayerHasInitGemGiveAway() const;
    void setPlayerHasInitGemGiveAway(bool given);
    bool isRegisterAlready() const;
    bool ifFaceBookLogin() const;
    void setPlayerName(engine::String* name);
    void setPlayerTitle(engine::String* title);
    void setPlayerQuote(engine::String* quote);
    void setDungeonState(engine::String* state);

    // ==== owned cards, team, selling and hero cards ====
    engine::Array* getPlayerSelectedItemArry() const;
    engine::Array* getPlayerSelectedItemEquipmentArry() const;
    Item* getPlayerSelectedItemByPos(int pos) const { return getItemBySelectedPos(pos); }
    Item* getItemBySelectedPos(int pos) const;
    int getAvailableSelectedPos() const;
    engine::Array* getPlayerElementItemArry() const;
    Item* getItemByElementPos(int pos) const;
    bool istrainingPosOccupied(int pos) const { return getItemByElementPos(pos) != nullptr; }
    int getAvailableElementPos() const;
    int getAvailableElementPosForEvolve(Item* item) const;
    // The card room's current upgrading card while the hub holds one, else
    // the first owned card flagged as upgrading, else null.
    Item* getUpgradingItem() const;
    // Clears every owned card's upgrading flag, unless the card room has a
    // current upgrading card (its request is still under way).
    void removeallUpgradingItem();
    Item* getItemBySellingPos(int pos) const;
    int getItemSellingPos() const;
    void resetSellItemPos();
    int getItemSoldGoldFromDevilCard(int id, int level) const;
    int getItemSoldGoldFromElementCard(int id) const;
    int getItemTotSoldGold() const;
    bool isSellingSlotEmpty() const { return getSellingItemNum() == 0; }
    int getSellingItemNum() const;
    void sellAllItem();
    int getItemNewUniqueID();
    void addPlayerItem(Item* item);
    Item* addNewItem(int id, int uniqueId);
    bool removeItem(Item* item);
    Item* getItemByUniqueID(int uniqueId) const;
    Item* getItemFirstItem() const;
    bool isItemUnlocked(int key);
    bool setItemUnlocked(int id, int sign);
    bool ifShowItem(int id, int sign, int rarity, bool force);
    void removeItem(int key);
    Item* getFriendPartnerItem() const;
    engine::Array* getRandomPlayerArray(int n) const;
    engine::Array* getHeroCardAlbumArry() const;
    HeroCard* getPlayerHeroCardByType(int type) const;
    HeroCard* getNormalHeroCardByType(int type) const;
    int getPlayerSelectedHeroCardType() const;
    void setPlayerSelectedHeroCard(int type);
    HeroCard* getPlayerSelectedHeroCard() const { return getPlayerHeroCardByType(getPlayerSelectedHeroCardType()); }
    std::string getPlayerSelectedHeroCardName(int type) const;
    bool isHeroCardUnlocked(int type) const;
    void setLevelUpHeroCard(int type);
    HeroCard* setHeroCardUnlock(int type);

    // ==== card upgrade and evolution ====
    static int getItemRequireGold(int level, int rarity, int count) { return count * level * rarity * 100; }
    bool isUpgradeReady() const;
    engine::Array* updateItemEXP(Item* item, int earned);
    float getItemEXPPercentage(Item* item) const;
    int getEarnedEXPFromDevilCard(int id, int level) const;
    // The hand the placed materials form (a blank for every element card).
    PokerHand getElementCardPokerHand() const;
    // The device-side EXP of the placed materials, raised by their hand.
    int getUpgradeItemEXP() const;
    int getElementCardIDForItem(Item* item, ItemElementCardGroup group) const;
    static bool isElementCardMatchRarity(Item* item, int rarity);
    bool isAnyElementItemAlreadyUsedForUpgrade(ItemElementCardGroup group, int value) const;
    bool isEvolveItemNeedThisElement(Item* material) const;
    Item* evolveItem();
    void removeAllElementItem();

    // ==== battle rewards and player EXP progress ====
    int addPlayerRewardItem();
    engine::Array* updatePlayerReward();
    int getPlayerRewardCnt() const;
    int getItemGoldFromKilledDevil(int level) const;
    int getEarnedEXPFromKilledDevil(int level) const;
    float getPlayerEXPPercentage() const;

    // ==== stat curves and level formulas ====
    int getPlayerHP(int heroType, int level) const { return heroCurve(heroType, "heroCardMinHP", "heroCardMaxHP", level); }
    int getPlayerBaseATK(int heroType, int level) const { return heroCurve(heroType, "heroCardMinATK", "heroCardMaxATK", level); }
    int getPlayerBaseREC(int heroType, int level) const { return heroCurve(heroType, "heroCardMinREC", "heroCardMaxREC", level); }
    int getDevilHP(AttributeType type, int level) const { return devilCurve(type, "minHP", "maxHP", level); }
    int getDevilBaseATK(AttributeType type, int level) const { return devilCurve(type, "minATK", "maxATK", level); }
    int getDevilBaseDEF(AttributeType type, int level) const { return devilCurve(type, "minDEF", "maxDEF", level); }
    static int getPlayerLevelUpEXP(int level);
    static int getPlayerMaxRank();
    int getDevilCardCost(int devilId, int level, int maxLevel) const;
    int getDevilCardCost(Item* item) const;
    int getDevilCardHP(int devilId, int level, int maxLevel) const { return cardCurve(devilId, "devilMinHP", "devilMaxHP", level, maxLevel); }
    int getDevilCardATK(int devilId, int level, int maxLevel) const { return cardCurve(devilId, "devilMinATK", "devilMaxATK", level, maxLevel); }
    int getDevilCardREC(int devilId, int level, int maxLevel) const { return cardCurve(devilId, "devilMinREC", "devilMaxREC", level, maxLevel); }
    int getDevilCardHP(Item* item) const;
    int getDevilCardATK(Item* item) const;
    int getDevilCardREC(Item* item) const;
    int getDevilCardCD(int devilId) const;
    static int getDevilCardLevelUpEXP(DevilEXPCurveType curve, int level);
    static int getPlayerAttackByType(HeroCardType, int, int kind);
    static float getSkillAttackBuffToDevilCard(Item* item);
    // The power curve: (min^E + (max^E - min^E) / steps * n) ^ (1/E) in double
    // precision; a zero span answers the curve's first value.
    static double powerCurve(int min, int max, int steps, int n);

    // ==== fields of the game state (records, battle, login) ====
    int _nextGameState = 7;
    bool _skipLoadingLayer = false;
    bool _isLoadingLayerShown = false;
    bool _devilFellMidTurn = false;
    bool _waitingForDeckAction = true;
    int _nextLoopState = 0;
    int _curLoopState = 0;
    bool _isMovingToNextDevil = false;
    int _isResolvingDefeat = 0;
    bool _isNewDevilArrived = false;
    int _devilStartRound = 1;
    int _round = 1;
    int _comboCount = 0;
    int _earnedEXP = 0;
    int _earnedGold = 0;
    int _rewardItemCount = 0;
    engine::RefPtr<engine::Array> _rewardItemArray;
    bool _treasureDevilDone = false;
    int _gameResult = 0;
    int _unreadMsgCount = 0;
    int _fbShareType = 0;
    bool _isRestartRequested = false;
    bool _isFirstClear = false;
    bool _isFirstAllClear = false;
    int _dungeonId = -1;

private:
    int heroCurve(int heroType, const char* minKey, const char* maxKey, int level) const;
    int devilCurve(AttributeType type, const char* minKey, const char* maxKey, int level) const;
    int cardCurve(int devilId, const char* minKey, const char* maxKey, int level, int maxLevel) const;
    int killedDevilCurve(const char* minKey, const char* maxKey, int level) const;
    engine::Array* ownedItems() const;

    static engine::Dictionary* loadList(const char* loaderName, const char* file, const char* heldKey);
    static engine::Dictionary* patchedCopy(const char* file);
    static engine::Dictionary* assetCopy(const char* file);
    engine::Dictionary* childDictionary(engine::Dictionary* parent, std::string_view key) const;
    int levelInteger(const char* key) const;
    static int devilIdOfEntry(engine::Dictionary* entry);

    engine::RefPtr<engine::Dictionary> _firstClearRewardDict;
    engine::RefPtr<engine::Dictionary> _allClearRewardDict;
    engine::RefPtr<engine::Array> _curBasicDevilDataAry;
    engine::RefPtr<engine::Array> _curBossDevilDataAry;
    engine::RefPtr<engine::Dictionary> _cardTrickDict;
    engine::RefPtr<engine::Dictionary> _devilCardAttackSkillGeneralDict;
    engine::RefPtr<engine::Dictionary> _devilCardTalentSkillGeneralDict;
    engine::RefPtr<engine::Dictionary> _devilGeneralDict;
    engine::RefPtr<engine::Dictionary> _dungeonGeneralDict;
    engine::RefPtr<engine::Dictionary> _elementCardGeneralDict;
    engine::RefPtr<engine::Dictionary> _gameGeneralDict;
    engine::RefPtr<engine::Dictionary> _languageDataDict;
    engine::RefPtr<engine::Dictionary> _levelGeneralDict;
    engine::RefPtr<engine::Dictionary> _playerGeneralDict;
    engine::RefPtr<engine::Dictionary> _rewardSetGeneralDict;
    engine::RefPtr<engine::Dictionary> _tutorialGeneralDict;
    engine::RefPtr<engine::Dictionary> _fbShareRewardDict;
    engine::RefPtr<engine::String> _levelKey;
    bool _enableFriendCode = false;
    // The seven save records (made lazily with defaults when read before init).
    mutable engine::RefPtr<PlayerData> _playerData;
    mutable engine::RefPtr<GameData> _gameData;
    mutable engine::RefPtr<InboxData> _inboxData;
    mutable engine::RefPtr<FriendListData> _friendListData;
    mutable engine::RefPtr<DungeonData> _dungeonData;
    mutable engine::RefPtr<SystemData> _systemData;
    mutable engine::RefPtr<PatchData> _patchData;
    engine::RefPtr<engine::String> _curLoginType;
};
