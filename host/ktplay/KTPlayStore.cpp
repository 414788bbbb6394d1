/*
 * Moves the shared part of the state between memory and a JSON file. The outermost access takes
 * the lock and loads the file, the caller reads or changes the state, commit() writes all of it
 * back, and the destructor lets the lock go. Changes left uncommitted are lost when a later
 * outermost access reloads the file. Scripted errors, recorded calls and pending counts belong to
 * one run and are never written.
 */
#include "KTPlayStore.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "KTPlayState.h"
#include "base/Log.h"

namespace {

bool readFile(const std::string& path, std::string& text)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream bytes;
    bytes << in.rdbuf();
    text = bytes.str();
    return true;
}

// Written beside the name, synced and moved over it: a crash leaves the old or the new store.
bool writeWhole(const std::string& path, const std::string& text)
{
    const std::string temporary = path + ".writing";
    // Truncating clears what an interrupted write may have left under this name.
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0) return false;
    // A short write counts as a failure. The sync comes before the rename, so the store's name
    // never moves to data that has not reached the disk.
    bool written = ::write(fd, text.data(), text.size()) == ssize_t(text.size()) && ::fsync(fd) == 0;
    // close() stands first so that it runs even after a failed write; the other way round, &&
    // would skip it and leak the descriptor.
    written = ::close(fd) == 0 && written;
    if (!written || std::rename(temporary.c_str(), path.c_str()) != 0) {
        std::remove(temporary.c_str());
        return false;
    }
    return true;
}

void load(KTPlayState& state)
{
    std::string text;
    if (!readFile(state.storePath, text)) return;  // no file yet: an empty store
    std::string reason;
    // Parsed into a separate state so that only the three shared fields are moved over and this
    // run's own fields stay as they are.
    KTPlayState fresh;
    if (KTPlayStore::fromJson(text, fresh, reason)) {
        state.accounts = std::move(fresh.accounts);
        state.boards = std::move(fresh.boards);
        state.reports = fresh.reports;
        return;
    }
    const std::string aside = state.storePath + ".corrupt";
    engine::log("KTPlay stand-in: the store %s cannot be read (%s); set aside as %s", state.storePath.c_str(),
                reason.c_str(), aside.c_str());
    // Moved away so that the next commit does not overwrite the unreadable text. An earlier file
    // set aside under the same name is replaced.
    std::rename(state.storePath.c_str(), aside.c_str());
    state.accounts.clear();
    state.boards.clear();
    state.reports = 0;
}

// A missing member and one that is not a string both read as empty, so callers need a single check
// for required names.
std::string textOf(const rapidjson::Value& value, const char* name)
{
    auto member = value.FindMember(name);
    return member != value.MemberEnd() && member->value.IsString() ? member->value.GetString() : "";
}

// True only for a whole number that fits 64 bits; 7.5 and "7" are refused. GetInt64 needs this
// check first, as it asserts on other types.
bool isWhole(const rapidjson::Value& object, const char* name)
{
    auto member = object.FindMember(name);
    return member != object.MemberEnd() && member->value.IsInt64();
}

}  // namespace

KTPlayStore::Access::Access(KTPlayState& state) : _state(state)
{
    // In memory only there is nothing to lock or load, and the depth stays untouched.
    if (state.storePath.empty()) return;
    _counted = true;
    // A nested access must not lock again: flock treats a second open of the same file as another
    // holder, so the app would wait for itself. Loading again would also drop uncommitted changes
    // and invalidate pointers into the accounts.
    if (state.storeDepth++ > 0) return;
    // The lock has its own file because a commit replaces the store by a rename; a lock on the
    // store itself would stay with the old file.
    _lock = ::open((state.storePath + ".lock").c_str(), O_RDWR | O_CREAT, 0644);
    // Waits for as long as another app holds the lock, so an access should be short.
    if (_lock < 0 || ::flock(_lock, LOCK_EX) != 0)
        engine::log("KTPlay stand-in: cannot lock %s.lock; the store is read unlocked", state.storePath.c_str());
    load(state);
}

KTPlayStore::Access::~Access()
{
    // The flag decides, not the path, so the depth stays balanced even if the path changes while
    // the access lives.
    if (!_counted) return;
    --_state.storeDepth;
    // Nested accesses keep -1 here, so the lock lasts until the outermost one ends.
    if (_lock >= 0) ::close(_lock);  // closing releases the lock
}

bool KTPlayStore::Access::commit()
{
    // Without a file there is nothing to write, which counts as success.
    if (_state.storePath.empty()) return true;
    if (writeWhole(_state.storePath, toJson(_state))) return true;
    engine::log("KTPlay stand-in: cannot write the store %s", _state.storePath.c_str());
    return false;
}

std::string KTPlayStore::toJson(const KTPlayState& state)
{
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> out(buffer);
    out.StartObject();
    out.Key("accounts");
    out.StartArray();
    for (const KTPlayStandIn::Account& a : state.accounts) {
        out.StartObject();
        out.Key("userId");
        out.String(a.userId.c_str());
        out.Key("nickname");
        out.String(a.nickname.c_str());
        out.Key("gameUserId");
        out.String(a.gameUserId.c_str());
        out.Key("friends");
        out.StartArray();
        for (const std::string& f : a.friends) out.String(f.c_str());
        out.EndArray();
        out.EndObject();
    }
    out.EndArray();
    out.Key("boards");
    out.StartObject();
    // The map is ordered by board id, so equal states give equal text.
    for (const auto& [board, scores] : state.boards) {
        out.Key(board.c_str());
        out.StartArray();
        for (const KTPlayState::Score& s : scores) {
            out.StartObject();
            out.Key("userId");
            out.String(s.userId.c_str());
            out.Key("score");
            out.Int64(s.score);
            out.Key("order");
            out.Int64(s.order);
            out.EndObject();
        }
        out.EndArray();
    }
    out.EndObject();
    out.Key("reports");
    out.Int64(state.reports);
    out.EndObject();
    return buffer.GetString();
}

// Reads into local containers and hands them over only once everything has passed, so a bad entry
// near the end still leaves the state unchanged.
bool KTPlayStore::fromJson(const std::string& text, KTPlayState& state, std::string& reason)
{
    rapidjson::Document document;
    document.Parse(text.c_str(), text.size());
    if (document.HasParseError() || !document.IsObject()) {
        reason = "not a JSON object";
        return false;
    }
    auto accounts = document.FindMember("accounts");
    auto boards = document.FindMember("boards");
    auto reports = document.FindMember("reports");
    if (accounts == document.MemberEnd() || !accounts->value.IsArray() || boards == document.MemberEnd() ||
        !boards->value.IsObject() || reports == document.MemberEnd() || !reports->value.IsInt64()) {
        reason = "accounts, boards or reports missing or mistyped";
        return false;
    }
    std::vector<KTPlayStandIn::Account> readAccounts;
    for (const rapidjson::Value& a : accounts->value.GetArray()) {
        if (!a.IsObject() || textOf(a, "userId").empty()) {
            reason = "an account without a user id";
            return false;
        }
        KTPlayStandIn::Account account{textOf(a, "userId"), textOf(a, "nickname"), textOf(a, "gameUserId"), {}};
        // Friends are optional: a missing list means none, and entries that are not strings are
        // skipped. A nickname or gameUserId that is missing becomes empty, whereas a missing
        // userId rejects the whole text.
        auto friends = a.FindMember("friends");
        if (friends != a.MemberEnd() && friends->value.IsArray())
            for (const rapidjson::Value& f : friends->value.GetArray())
                if (f.IsString()) account.friends.push_back(f.GetString());
        readAccounts.push_back(std::move(account));
    }
    std::map<std::string, std::vector<KTPlayState::Score>> readBoards;
    for (auto board = boards->value.MemberBegin(); board != boards->value.MemberEnd(); ++board) {
        if (!board->value.IsArray()) {
            reason = "a board that is not a list";
            return false;
        }
        // Looking the board up creates it even when its list is empty; a board name that occurs
        // twice has its scores joined in one list.
        auto& scores = readBoards[board->name.GetString()];
        for (const rapidjson::Value& s : board->value.GetArray()) {
            // One bad score rejects the whole store rather than being dropped, and the checks also
            // cover the unchecked member reads below.
            if (!s.IsObject() || textOf(s, "userId").empty() || !isWhole(s, "score") || !isWhole(s, "order")) {
                reason = "a score without its user, value or order";
                return false;
            }
            scores.push_back({textOf(s, "userId"), s["score"].GetInt64(), s["order"].GetInt64()});
        }
    }
    state.accounts = std::move(readAccounts);
    state.boards = std::move(readBoards);
    state.reports = reports->value.GetInt64();
    return true;
}
