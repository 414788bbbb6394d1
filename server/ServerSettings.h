#pragma once

#include "GameplaySettings.h"
#include "SocialSettings.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace gildmarch::server {

struct PatchFile {
    std::string fileName;  // starts with "/", e.g. "/output/sprite_sheet/worldmap"
    std::string fileType;  // extension with its dot, e.g. ".png"
    std::string fileKey;   // the SHA-256 hex of the file, computed at start (PatchKeys)
};

struct PatchEntry {
    int32_t patchId = 0;
    std::vector<PatchFile> files;
};

struct NewsItem {
    std::string title;
    std::string content;
};

// A dungeon event or a booster that opens at the start of every period
// (periods count from the epoch) and stays open for openSeconds of it.
struct TimedDungeon {
    std::string dungeonKey;  // "dungeon%d" of the dungeon data, or "joined"
    int64_t periodSeconds = 0;
    int64_t openSeconds = 0;
};

struct TimedBooster {
    std::string kind;         // "battle", "luckyDraw" or "upgrade"
    std::string boosterType;  // one of the client's booster names ("devilDropRate", ...)
    std::string levelKey;     // battle boosters: a level or dungeon-difficulty key
    double adjustRate = 1;
    int64_t periodSeconds = 0;
    int64_t openSeconds = 0;
};

// What a new player starts with; enough for every tutorial lesson.
struct StarterKit {
    int32_t gold = 1000;
    int32_t gems = 100;
    int32_t friendPoints = 200;
    int32_t backpackRows = 4;
    std::vector<int32_t> devilIds{1, 2, 3};
    std::string companionName = "Aldric";
};

// The server's settings file (JSON). Every member is optional; the defaults
// below are the documented ones. Relative paths are taken from the folder of
// the settings file.
struct ServerSettings {
    std::string host = "127.0.0.1";
    int port = 8443;  // 0 takes any free port
    std::string dataDir = "gildmarch-server-data";
    std::string generalDataDir = "assets/Common/GeneralData";
    std::string certFile;  // empty: a private CA and a localhost certificate in dataDir
    std::string keyFile;
    std::string publicBaseUrl;  // empty: https://<host>:<bound port>
    std::string minClientVersion = "1.0.0";
    std::string storeAddress = "https://store.example.invalid/gildmarch";
    bool maintenance = false;
    int repeatWindowSeconds = 60;
    int workerThreads = 8;
    int ioThreads = 2;               // socket threads of the listener
    int requestTimeoutSeconds = 10;  // for the handshake and a whole request, from its first byte
    int keepAliveSeconds = 5;        // an idle connection between requests is closed after this
    int maxConnections = 10000;      // beyond it, connections still opening make room first (HttpEventLoop)
    int walLimitMegabytes = 64;      // the write-ahead log is checkpointed and restarted past this
    bool debugLogBodies = false;
    int32_t maxProgress = 136;
    int32_t fbShareProgressReward = 500;
    int32_t loginRewardGold = 100;
    StarterKit starter;
    std::vector<PatchEntry> patches;
    std::vector<NewsItem> news;
    // The sample calendar: one dungeon always open, one five days a week,
    // one half of every day; boosters on two of them and on a map level.
    std::vector<TimedDungeon> dungeonEvents{
        {"dungeon1", 604800, 604800}, {"dungeon2", 604800, 432000}, {"dungeon3", 86400, 43200}};
    std::vector<TimedBooster> boosters{{"battle", "devilDropRate", "dungeon1-SS", 1.5, 604800, 604800},
                                       {"battle", "moneyDropRate", "dungeon2-C", 2.0, 604800, 432000},
                                       {"battle", "playerExp", "level3", 1.5, 86400, 86400}};
    GameplaySettings gameplay;
    SocialSettings social;

    // Reads a settings file; on failure fills `error` and answers nothing.
    static std::optional<ServerSettings> load(const std::string& path, std::string& error);
    // Reads settings text; relative paths are resolved against `baseDir`.
    static std::optional<ServerSettings> parse(const std::string& text, const std::string& baseDir, std::string& error);

    int32_t latestPatchId() const;
};

}  // namespace gildmarch::server
