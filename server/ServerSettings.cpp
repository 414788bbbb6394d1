/*
 * Turns JSON settings text into a ServerSettings whose absent members keep their defaults. load
 * reads the file and passes its folder to parse, which reads the top-level members and hands
 * nested lists and objects to helper functions. All of them share the caller's error string: empty
 * means no failure so far, and a failed check fills it. The string must therefore be empty on
 * entry, or parse would refuse good settings. Relative paths are resolved only after every check
 * has passed.
 */
#include "ServerSettings.h"

#include "Json.h"

#include <rapidjson/document.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace gildmarch::server {

namespace {

using rapidjson::Value;

// Typed access to the members of one JSON object. An absent member leaves the caller's variable
// alone, which is how defaults survive, while one of the wrong type records an error. It keeps
// only references, so the object and the error string must outlive it.
class SettingsReader {
public:
    SettingsReader(const Value& object, std::string& error) : _object(object), _error(error) {}

    void text(const char* name, std::string& out) {
        if (const Value* v = member(name)) {
            if (v->IsString())
                out = v->GetString();
            else
                fail(name, "a string");
        }
    }
    void integer(const char* name, int32_t& out) {
        if (const Value* v = member(name)) {
            // IsInt accepts only integers that fit 32 bits; 5.0 is refused because rapidjson
            // stores it as a double.
            if (v->IsInt())
                out = v->GetInt();
            else
                fail(name, "an integer");
        }
    }
    void integer(const char* name, int& out, int low, int high) {
        // Starting from the current value means an absent member has its default checked against
        // the range, so defaults must lie within it. A port of 70000 with the range 0 to 65535
        // records an error and leaves out unchanged.
        int32_t value = out;
        integer(name, value);
        if (value < low || value > high)
            fail(name, "in range");
        else
            out = value;
    }
    void flag(const char* name, bool& out) {
        if (const Value* v = member(name)) {
            if (v->IsBool())
                out = v->GetBool();
            else
                fail(name, "true or false");
        }
    }
    // Null means either absent or of the wrong type, and only the second records an error. Callers
    // that must tell them apart ask ok().
    const Value* array(const char* name) {
        const Value* v = member(name);
        if (v && !v->IsArray()) {
            fail(name, "an array");
            return nullptr;
        }
        return v;
    }
    const Value* object(const char* name) {
        const Value* v = member(name);
        if (v && !v->IsObject()) {
            fail(name, "an object");
            return nullptr;
        }
        return v;
    }
    // Looks at the shared string, so an error recorded by another reader or helper counts as well.
    bool ok() const { return _error.empty(); }
    void fail(const std::string& name, const char* wanted) {
        // Keeps the first message, so the error names the setting that failed first and not a
        // later one.
        if (_error.empty()) _error = "setting \"" + name + "\" must be " + wanted;
    }

private:
    const Value* member(const char* name) const {
        // FindMember needs an object, so callers check IsObject before they build a reader.
        auto it = _object.FindMember(name);
        return it == _object.MemberEnd() ? nullptr : &it->value;
    }
    const Value& _object;
    std::string& _error;
};

// The opening of a timed entry lies within its period.
bool readTiming(SettingsReader& reader, int64_t& period, int64_t& open, const std::string& what, std::string& error) {
    // Works on copies so that period and open change only when both values are valid.
    int32_t periodValue = static_cast<int32_t>(period), openValue = static_cast<int32_t>(open);
    reader.integer("periodSeconds", periodValue);
    reader.integer("openSeconds", openValue);
    if (!reader.ok()) return false;
    // The entries start with 0 for both values, so leaving either out is refused here too. A
    // period of 604800 with 432000 open passes; 700000 open in the same period does not.
    if (periodValue <= 0 || openValue <= 0 || openValue > periodValue) {
        error = what + " needs 0 < openSeconds <= periodSeconds";
        return false;
    }
    period = periodValue;
    open = openValue;
    return true;
}

bool readDungeonEvents(const Value& list, std::vector<TimedDungeon>& events, std::string& error) {
    // A list in the settings replaces the built-in sample calendar as a whole, and an empty list
    // means no dungeon events.
    events.clear();
    for (const Value& v : list.GetArray()) {
        if (!v.IsObject()) {
            error = "a dungeon event must be an object";
            return false;
        }
        SettingsReader reader(v, error);
        TimedDungeon event;
        reader.text("dungeonKey", event.dungeonKey);
        if (!reader.ok()) return false;
        if (event.dungeonKey.empty()) {
            error = "a dungeon event needs a dungeonKey";
            return false;
        }
        if (!readTiming(reader, event.periodSeconds, event.openSeconds, "dungeon event " + event.dungeonKey, error))
            return false;
        events.push_back(event);
    }
    return true;
}

bool readBoosters(const Value& list, std::vector<TimedBooster>& boosters, std::string& error) {
    // Drops the default boosters, so the given list is complete and not an addition.
    boosters.clear();
    for (const Value& v : list.GetArray()) {
        if (!v.IsObject()) {
            error = "a booster must be an object";
            return false;
        }
        SettingsReader reader(v, error);
        TimedBooster booster;
        reader.text("kind", booster.kind);
        reader.text("boosterType", booster.boosterType);
        reader.text("levelKey", booster.levelKey);
        // Looked up directly because SettingsReader has no method for decimals. Whole numbers are
        // accepted as well, so 2 becomes 2.0, and an absent rate stays at 1.
        if (const Value* rate = v.HasMember("adjustRate") ? &v["adjustRate"] : nullptr) {
            if (!rate->IsNumber()) reader.fail("adjustRate", "a number");
            else booster.adjustRate = rate->GetDouble();
        }
        if (!reader.ok()) return false;
        // The kind is empty by default, so a booster without one is refused here as well.
        if (booster.kind != "battle" && booster.kind != "luckyDraw" && booster.kind != "upgrade") {
            error = "a booster's kind must be battle, luckyDraw or upgrade";
            return false;
        }
        if (booster.boosterType.empty()) {
            error = "a booster needs a boosterType";
            return false;
        }
        if (!readTiming(reader, booster.periodSeconds, booster.openSeconds, "booster " + booster.boosterType, error))
            return false;
        boosters.push_back(booster);
    }
    return true;
}

// An empty path stays empty because it means "not set", as with certFile; joining it would turn it
// into the base folder. The work is purely on the text, so the target need not exist: "../data"
// against "/srv/conf" gives "/srv/data".
std::string resolve(const std::string& path, const std::string& baseDir) {
    if (path.empty() || std::filesystem::path(path).is_absolute()) return path;
    return (std::filesystem::path(baseDir) / path).lexically_normal().string();
}

// Fills only the name and type, leaving fileKey empty. "/output/map" with ".png" passes, while
// "output/map" or "/a/../b" is refused.
bool readPatchFile(const Value& v, PatchFile& file, std::string& error) {
    if (!v.IsObject()) {
        error = "a patch file must be an object";
        return false;
    }
    SettingsReader reader(v, error);
    reader.text("fileName", file.fileName);
    reader.text("fileType", file.fileType);
    if (!reader.ok()) return false;
    // The client builds the address from these texts; keep them inside the patch folder.
    if (file.fileName.empty() || file.fileName[0] != '/' || file.fileName.find("..") != std::string::npos ||
        file.fileType.empty() || file.fileType[0] != '.' || file.fileType.find('/') != std::string::npos) {
        error = "patch file \"" + file.fileName + file.fileType +
                "\" needs a name starting with / and a type starting with .";
        return false;
    }
    return true;
}

bool readPatches(const Value& list, std::vector<PatchEntry>& patches, std::string& error) {
    for (const Value& p : list.GetArray()) {
        if (!p.IsObject()) {
            error = "a patch must be an object";
            return false;
        }
        PatchEntry entry;
        SettingsReader reader(p, error);
        reader.integer("patchId", entry.patchId);
        const Value* files = reader.array("files");
        if (!reader.ok()) return false;
        // patchId starts at 0, so a missing one fails here. 0 must stay unused because
        // latestPatchId answers it when there are no patches.
        if (entry.patchId <= 0) {
            error = "patchId must be positive";
            return false;
        }
        // A patch without a files member is accepted and has an empty file list.
        if (files) {
            for (const Value& f : files->GetArray()) {
                PatchFile file;
                if (!readPatchFile(f, file, error)) return false;
                entry.files.push_back(file);
            }
        }
        patches.push_back(entry);
    }
    // The client keeps the last patch's id as its patch number: list them in order.
    std::sort(patches.begin(), patches.end(), [](auto& a, auto& b) { return a.patchId < b.patchId; });
    return true;
}

bool readStarter(const Value& v, StarterKit& kit, std::string& error) {
    SettingsReader reader(v, error);
    reader.integer("gold", kit.gold);
    reader.integer("gems", kit.gems);
    reader.integer("friendPoints", kit.friendPoints);
    reader.integer("backpackRows", kit.backpackRows);
    reader.text("companionName", kit.companionName);
    if (const Value* ids = reader.array("devilIds")) {
        // Given ids replace the default three instead of joining them; an empty array leaves the
        // new player without starter devils.
        kit.devilIds.clear();
        for (const Value& id : ids->GetArray()) {
            if (!id.IsInt() || id.GetInt() <= 0) {
                error = "starter devilIds must be positive integers";
                return false;
            }
            kit.devilIds.push_back(id.GetInt());
        }
    }
    return reader.ok();
}

}  // namespace

std::optional<ServerSettings> ServerSettings::load(const std::string& path, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot read settings file " + path;
        return std::nullopt;
    }
    std::stringstream text;
    // An empty file leaves the text empty, which parse then refuses as not being a JSON object.
    text << in.rdbuf();
    // Made absolute first, so that a bare name like "settings.json" yields the current folder as
    // base and not an empty path.
    std::string base = std::filesystem::absolute(path).parent_path().string();
    return parse(text.str(), base, error);
}

std::optional<ServerSettings> ServerSettings::parse(const std::string& text, const std::string& baseDir,
                                                    std::string& error) {
    rapidjson::Document doc;
    // Texts of the settings (news, titles, names) go out in answers as they
    // stand, so broken UTF-8 is refused here rather than sent on.
    if (!Json::parse(doc, text, true) || !doc.IsObject()) {
        error = "settings are not a JSON object in valid UTF-8";
        return std::nullopt;
    }
    // Starts out with the defaults; the calls below overwrite only what the document contains.
    ServerSettings s;
    SettingsReader reader(doc, error);
    reader.text("host", s.host);
    reader.integer("port", s.port, 0, 65535);
    reader.text("dataDir", s.dataDir);
    reader.text("generalDataDir", s.generalDataDir);
    reader.text("certFile", s.certFile);
    reader.text("keyFile", s.keyFile);
    reader.text("publicBaseUrl", s.publicBaseUrl);
    reader.text("minClientVersion", s.minClientVersion);
    reader.text("storeAddress", s.storeAddress);
    reader.flag("maintenance", s.maintenance);
    reader.integer("repeatWindowSeconds", s.repeatWindowSeconds, 0, 86400);
    reader.integer("workerThreads", s.workerThreads, 1, 256);
    reader.integer("ioThreads", s.ioThreads, 1, 64);
    reader.integer("requestTimeoutSeconds", s.requestTimeoutSeconds, 1, 3600);
    reader.integer("keepAliveSeconds", s.keepAliveSeconds, 1, 3600);
    reader.integer("maxConnections", s.maxConnections, 16, 1000000);
    reader.integer("walLimitMegabytes", s.walLimitMegabytes, 1, 65536);
    reader.flag("debugLogBodies", s.debugLogBodies);
    reader.integer("maxProgress", s.maxProgress);
    reader.integer("fbShareProgressReward", s.fbShareProgressReward);
    reader.integer("loginRewardGold", s.loginRewardGold);
    // The helper's result can be ignored, because a failure also lands in error and the later
    // steps check that. A nested part is read only while no error is recorded.
    if (const Value* starter = reader.object("starter"); starter && reader.ok())
        readStarter(*starter, s.starter, error);
    if (const Value* patches = reader.array("patches"); patches && reader.ok()) readPatches(*patches, s.patches, error);
    if (const Value* news = reader.array("news"); news && reader.ok()) {
        for (const Value& n : news->GetArray()) {
            NewsItem item;
            if (!n.IsObject()) {
                error = "a news item must be an object";
                break;
            }
            // A title or content of the wrong type does not stop the loop; the error it records
            // makes parse answer nothing at the end.
            SettingsReader newsReader(n, error);
            newsReader.text("title", item.title);
            newsReader.text("content", item.content);
            s.news.push_back(item);
        }
    }
    if (const Value* events = reader.array("dungeonEvents"); events && reader.ok())
        readDungeonEvents(*events, s.dungeonEvents, error);
    if (const Value* boosters = reader.array("boosters"); boosters && error.empty())
        readBoosters(*boosters, s.boosters, error);
    // These two readers receive the whole document and not a nested object. They run only while
    // error is empty, so an earlier message is not overwritten.
    if (error.empty()) GameplaySettings::read(doc, s.gameplay, error);
    if (error.empty()) SocialSettings::read(doc, s.social, error);
    // The comparison is true when exactly one of the two is set. Both empty is allowed, as is both
    // given.
    if ((s.certFile.empty()) != (s.keyFile.empty()) && error.empty()) error = "certFile and keyFile go together";
    if (!error.empty()) return std::nullopt;
    // Runs after the last check, so the returned paths no longer depend on where the settings file
    // lay, provided baseDir is absolute, as load makes it.
    s.dataDir = resolve(s.dataDir, baseDir);
    s.generalDataDir = resolve(s.generalDataDir, baseDir);
    if (!s.social.socialNetworkCaFile.empty()) s.social.socialNetworkCaFile = resolve(s.social.socialNetworkCaFile, baseDir);
    s.certFile = resolve(s.certFile, baseDir);
    s.keyFile = resolve(s.keyFile, baseDir);
    return s;
}

int32_t ServerSettings::latestPatchId() const {
    // The last entry has the highest id because readPatches sorts them ascending; code that fills
    // patches another way must keep that order.
    return patches.empty() ? 0 : patches.back().patchId;
}

}  // namespace gildmarch::server
