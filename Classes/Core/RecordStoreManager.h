#pragma once
#include <string>

#include "base/Geometry.h"
#include "base/String.h"
#include "scene/Node.h"

class DungeonData;
class FriendListData;
class GameData;
class InboxData;
class PatchData;
class PlayerData;
class SystemData;

// The game's persistent store: every save record as one line of delimited
// text, base64-coded, under a fixed preference key; the patch record in the
// file "patchInfo.fp" of the writable folder.
//
// Text fields that the player or the server types (names, titles, quotes,
// mail texts, keys) are escaped on writing, so a delimiter inside them can
// not move the fields after them: "\" becomes "\\", ";" "\s", "|" "\p" and,
// inside "::"-joined lists, ":" "\c". Texts without "\" read as they always did.
class RecordStoreManager : public engine::Node {
public:
    static RecordStoreManager* sharedManager();

    // Every record of the game state in the fixed order, then one flush.
    void save();

    void addEncrypedString(const char* text, const char* key);
    std::string loadEncrypedString(const char* key);

    void addPlayerData(PlayerData* data);
    void addGameData(GameData* data);
    void addFriendListData(FriendListData* data);
    void addDungeonData(DungeonData* data);
    void addInboxData(InboxData* data);
    void addInboxData_1_4_0(InboxData* data);
    void addSystemData(SystemData* data);
    void addPatchData(PatchData* data);

    static std::string convertPlayerData(PlayerData* data);
    static std::string convertGameData(GameData* data);
    static std::string convertFriendListData(FriendListData* data);
    static std::string convertDungeonData(DungeonData* data);
    static std::string convertInboxData(InboxData* data);
    static std::string convertInboxData_1_4_0(InboxData* data);
    static std::string convertSystemData(SystemData* data);
    static std::string convertPatchData(PatchData* data);

    // Each answers a new auto-released record, or null when nothing is stored.
    PlayerData* loadPlayerData();
    GameData* loadGameData();
    FriendListData* loadFriendListData();
    DungeonData* loadDungeonData();
    InboxData* loadInboxData();
    InboxData* loadInboxData_1_4_0();
    SystemData* loadSystemData();
    PatchData* loadPatchData();

    // The readers of the texts themselves (null for an empty text).
    static PlayerData* readPlayerData(const std::string& text);
    static GameData* readGameData(const std::string& text);
    static FriendListData* readFriendListData(const std::string& text);
    static DungeonData* readDungeonData(const std::string& text);
    static InboxData* readInboxData(const std::string& text);
    static InboxData* readInboxData_1_4_0(const std::string& text);
    static SystemData* readSystemData(const std::string& text);
    static PatchData* readPatchData(const std::string& text);

    static std::string patchFilePath();

    // Plain and typed preference helpers.
    void addString(const char* value, const char* key);
    engine::String* getStringForKey(const char* key);
    void addBool(bool value, const char* key);
    void addInt(int value, const char* key);
    void addFloat(float value, const char* key);
    void addDate(double value, const char* key);
    void addPoint(const engine::Point& point, const char* key);
    void addRect(const engine::Rect& rect, const char* key);
    bool getBoolForKey(const char* key);
    int getIntForKey(const char* key);
    float getFloatForKey(const char* key);
    double getDateForKey(const char* key);
    engine::Point getPointForKey(const char* key);
    engine::Rect getRectForKey(const char* key);

    static std::string escapeField(const std::string& text, bool inList = false);
    static std::string unescapeField(const std::string& text);
};
