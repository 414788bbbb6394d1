#pragma once
#include <string>

#include "Core/GameConstants.h"
#include "base/Array.h"
#include "base/Dictionary.h"
#include "base/RefPtr.h"
#include "base/String.h"
#include "scene/Node.h"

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

    // The sound switches and the tutorial checkpoint live in the save
    // records; until those are loaded here they are plain fields.
    bool isMusicOn() const { return _isMusicOn; }
    void setMusicOn(bool on) { _isMusicOn = on; }
    bool isSoundOn() const { return _isSoundOn; }
    void setSoundOn(bool on) { _isSoundOn = on; }
    int getTutorialStartState() const { return _tutorialStartState; }
    void setTutorialStartState(int state) { _tutorialStartState = state; }
    HeroCardType getSelectedHeroType() const { return _selectedHeroType; }
    void setSelectedHeroType(HeroCardType type) { _selectedHeroType = type; }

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
    int _dungeonNum = 0;
    DungeonDifficulty _dungeonDifficulty = DungeonDifficulty_C;
    int _devilDoneCount = 0;
    int _curDevilId = -1;
    bool _hasTreasureDevilAppeared = false;

private:
    static engine::Dictionary* loadList(const char* loaderName, const char* file, const char* heldKey);
    static engine::Dictionary* patchedCopy(const char* file);
    static engine::Dictionary* assetCopy(const char* file);
    engine::Dictionary* childDictionary(engine::Dictionary* parent, const std::string& key) const;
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
    bool _isMusicOn = true;
    bool _isSoundOn = true;
    int _tutorialStartState = 102;
    HeroCardType _selectedHeroType = HeroCardType_None;
};
