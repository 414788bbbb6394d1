#include "GameEndpoint.h"

#include "AnswerLog.h"
#include "Json.h"
#include "PlayerSecrets.h"
#include "PlayerStore.h"
#include "ServerLog.h"
#include "WireCipher.h"
#include "WriteTransaction.h"

#include <algorithm>

#include <cctype>
#include <chrono>
#include <cstdlib>

namespace gildmarch::server {

namespace {
// Stored answers are pruned once every this many answers.
constexpr uint32_t kAnswersPerPrune = 256;

std::string finish(rapidjson::StringBuffer& buffer) {
    return std::string(buffer.GetString(), buffer.GetSize());
}

// Action keys come from the client: only plain names go into the log.
std::string loggable(const std::string& actionKey) {
    bool plain = !actionKey.empty() && actionKey.size() <= 64;
    for (char c : actionKey) plain = plain && (std::isalnum(static_cast<unsigned char>(c)) || c == '_');
    return plain ? actionKey : "?";
}
}  // namespace

GameEndpoint::GameEndpoint(const ServerSettings& settings, const GeneralData& data, DatabasePool& pool,
                           ServerClock& clock, ServerRandom& random)
    : _settings(settings),
      _actions(settings, data, random),
      _pool(pool),
      _clock(clock),
      _maintenance(settings.maintenance),
      _publicBaseUrl(settings.publicBaseUrl) {}

std::string GameEndpoint::handle(const std::string& httpBody, const std::string& peer) {
    auto started = std::chrono::steady_clock::now();
    int64_t now = _clock.now();
    GameRequest request = GameRequest::parse(httpBody);
    request.setPeer(peer);
    Result result = request.ok() ? answer(request, peer, now)
                                 : refusal(request.playerId(), request.actionKey(),
                                           ActionOutcome::refuse("UnExpectedError", request.fault()), now);
    std::string out = envelope(withSecret(result.innerText, result.secret), now);
    double millis = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
    logRequest(request, result, httpBody.size(), out.size(), millis);
    return out;
}

GameEndpoint::Result GameEndpoint::answer(const GameRequest& request, const std::string& peer, int64_t now) {
    if (_maintenance.load())
        return refusal(request.playerId(), request.actionKey(),
                       ActionOutcome::refuse("ServerInMaintain", "maintenance switch is on"), now);
    if (auto gated = gate(request)) return refusal(request.playerId(), request.actionKey(), *gated, now);
    // A resend carries the envelope's time stamp and inner text unchanged; a
    // new request, even with the same body, has a stamp of its own or another
    // text. Unregistered clients all send player id 0: their address tells
    // them apart.
    std::string digest = WireCipher::sha256Hex(std::to_string(request.playerId()) + "\n" +
                                               (request.playerId() <= 0 ? peer : std::string()) + "\n" +
                                               request.keyText() + "\n" + request.innerText());
    Result result = transact(request, digest, now);
    // Stored answers are kept as long as a resend can come; the pruning runs
    // once every so many answers, in a transaction of its own.
    if (++_answersSincePrune % kAnswersPerPrune == 0) pruneNow(now);
    return result;
}

GameEndpoint::Result GameEndpoint::transact(const GameRequest& request, const std::string& digest, int64_t now) {
    const std::string& key = request.actionKey();
    int32_t playerId = request.playerId();
    // Before the player check: a feature this server lacks must not read as
    // an abnormal account to a player who has not registered yet.
    if (!GameActions::isKnown(key))
        return refusal(playerId, key, ActionOutcome::refuse("ApiNotReady", "unknown action key"), now);
    DatabasePool::Lease db = _pool.acquire();
    if (!db) return refusal(playerId, key, ActionOutcome::refuse("UnExpectedError", "storage unavailable"), now);
    Attempt attempted;
    try {
        // A slow social network must hold neither the write lock nor the database.
        const SocialNetworkAnswer network = _actions.askOutside(*db, request);
        attempted = attempt(*db, request, digest, now, network);
    } catch (const StorageError& e) {
        attempted = ActionOutcome::refuse("UnExpectedError", std::string("storage: ") + e.what());
    }
    if (auto* done = std::get_if<Result>(&attempted)) return std::move(*done);
    return refusal(playerId, key, std::get<ActionOutcome>(std::move(attempted)), now);
}

GameEndpoint::Attempt GameEndpoint::attempt(Database& db, const GameRequest& request, const std::string& digest,
                                            int64_t now, const SocialNetworkAnswer& network) {
    const std::string& key = request.actionKey();
    const bool replayable = GameActions::isReplayable(key) && _settings.repeatWindowSeconds > 0;
    WriteTransaction transaction(db, _pool.writer());
    if (auto refused = checkPlayer(db, request)) return *refused;
    if (replayable) {
        if (auto stored = repeat(db, request, digest, now)) {
            transaction.commit();
            return *stored;
        }
    }
    // The game resends only its latest request a player waits for: a new one
    // ends every earlier one's chance of a resend, and their texts go.
    if (request.playerId() > 0 && !GameActions::isBackground(key)) AnswerLog(db).dropKeptAnswersOf(request.playerId());
    ActionOutcome outcome = _actions.run(db, request, now, network);
    if (outcome.refused()) return outcome;
    // A registration's row names the new player, whose secret a resend renews.
    int32_t answeredPlayer = outcome.secretPlayer > 0 ? outcome.secretPlayer : request.playerId();
    AnswerLog log(db);
    int32_t gameLogId = log.add(answeredPlayer, key, "ok", replayable ? digest : std::string(), now);
    std::string inner = innerAnswer(request.playerId(), outcome, gameLogId);
    if (replayable) log.keepAnswer(gameLogId, answeredPlayer, inner);
    transaction.commit();
    std::string secret = outcome.issuedSecret;
    return Result{std::move(outcome), gameLogId, std::move(inner), false, std::move(secret)};
}

// The request's player must exist and show one of its secrets. A player
// stored before secrets existed has none yet: it gets one with its next
// login and may meanwhile send only what needs no account.
std::optional<ActionOutcome> GameEndpoint::checkPlayer(Database& db, const GameRequest& request) const {
    const std::string& key = request.actionKey();
    const int32_t playerId = request.playerId();
    auto abnormal = [](const char* fault) { return ActionOutcome::refuse("PlayerStatusIncorrect", fault); };
    if (playerId < 0) return abnormal("unknown player");
    bool needsPlayer = !GameActions::allowsUnregistered(key) || (playerId != 0 && key != "registration_register");
    if (!needsPlayer) return std::nullopt;
    if (!PlayerStore(db).find(playerId)) return abnormal("unknown player");
    PlayerSecrets secrets(db);
    if (secrets.matches(playerId, request.secret())) return std::nullopt;
    bool beforeSecrets = key == "gameLogin_login" || GameActions::allowsUnregistered(key);
    if (beforeSecrets && !secrets.hasAny(playerId)) return std::nullopt;
    return abnormal("the secret does not match the player");
}

// The stored answer of this very request, sent again. A registration's
// secret is not stored with it: the resend gets a new one in its place.
std::optional<GameEndpoint::Result> GameEndpoint::repeat(Database& db, const GameRequest& request,
                                                         const std::string& digest, int64_t now) {
    auto stored = AnswerLog(db).findRepeat(digest, now - _settings.repeatWindowSeconds);
    if (!stored) return std::nullopt;
    Result result{ActionOutcome::answer(request.actionKey(), ""), 0, stored->answerText, true, {}};
    if (request.actionKey() == "registration_register")
        result.secret = PlayerSecrets(db).reissue(stored->playerId, now);
    return result;
}

void GameEndpoint::pruneNow(int64_t now) {
    DatabasePool::Lease db = _pool.acquire();
    if (!db) return;
    int64_t before = now - std::max(_settings.repeatWindowSeconds, 0);
    try {
        WriteTransaction transaction(*db, _pool.writer());
        // Twice the rows written meanwhile, so a backlog shrinks.
        AnswerLog(*db).deleteBefore(before, 2 * kAnswersPerPrune);
        transaction.commit();
    } catch (const StorageError& e) {
        ServerLog::line("storage: cannot prune stored answers: %s", e.what());
    }
}

std::optional<ActionOutcome> GameEndpoint::gate(const GameRequest& request) const {
    // Background requests (checkpoint, push token, score log) must not start
    // a store visit or a patch run: nobody waits for their answers.
    if (GameActions::isBackground(request.actionKey())) return std::nullopt;
    if (compareVersions(request.version(), _settings.minClientVersion) < 0) {
        rapidjson::StringBuffer buffer;
        JsonWriter w(buffer);
        w.StartObject();
        Json::textMember(w, "storeAddress", _settings.storeAddress);
        w.EndObject();
        ActionOutcome o = ActionOutcome::answer("versionUpdate", finish(buffer));
        o.fault = "client version below " + _settings.minClientVersion;
        return o;
    }
    if (request.patchCnt() < _settings.latestPatchId()) {
        ActionOutcome o = ActionOutcome::answer("patchUpdate", patchList(request.patchCnt()));
        o.fault = "client lacks patches";
        return o;
    }
    return std::nullopt;
}

// Records a refusal or gate answer in its own transaction: the request's own
// changes, if any, were rolled back.
GameEndpoint::Result GameEndpoint::refusal(int32_t playerId, const std::string& actionKey, ActionOutcome outcome,
                                           int64_t now) {
    int32_t gameLogId = 0;
    if (DatabasePool::Lease db = _pool.acquire()) {
        try {
            WriteTransaction transaction(*db, _pool.writer());
            gameLogId = AnswerLog(*db).add(playerId, actionKey.empty() ? "?" : actionKey,
                                           outcome.refused() ? outcome.reason : outcome.actionKey, "", now);
            transaction.commit();
        } catch (const StorageError& e) {
            ServerLog::line("storage: cannot log answer: %s", e.what());
        }
    }
    if (outcome.refused())
        ServerLog::line("refused action=%s player=%d reason=%s gameLogId=%d fault=%s", loggable(actionKey).c_str(),
                        playerId, outcome.reason.c_str(), gameLogId, outcome.fault.c_str());
    std::string inner = innerAnswer(playerId, outcome, gameLogId);
    return Result{std::move(outcome), gameLogId, inner, false, {}};
}

std::string GameEndpoint::patchList(int32_t patchCnt) const {
    rapidjson::StringBuffer buffer;
    JsonWriter w(buffer);
    w.StartObject();
    Json::key(w, "patchesData");
    w.StartArray();
    for (const PatchEntry& patch : _settings.patches) {
        if (patch.patchId <= patchCnt) continue;
        w.StartObject();
        Json::intMember(w, "patchId", patch.patchId);
        // The client appends "Default" or "Retina", the file name and its type.
        Json::textMember(w, "pFileUrl", _publicBaseUrl + "/patch/" + std::to_string(patch.patchId) + "/");
        Json::key(w, "pFileInfo");
        w.StartArray();
        for (const PatchFile& file : patch.files) {
            w.StartObject();
            Json::textMember(w, "fileName", file.fileName);
            Json::textMember(w, "fileType", file.fileType);
            if (!file.fileKey.empty()) Json::textMember(w, "fileKey", file.fileKey);
            w.EndObject();
        }
        w.EndArray();
        w.EndObject();
    }
    w.EndArray();
    w.EndObject();
    return finish(buffer);
}

std::string GameEndpoint::innerAnswer(int32_t playerId, const ActionOutcome& outcome, int32_t gameLogId) {
    rapidjson::StringBuffer buffer;
    JsonWriter w(buffer);
    w.StartObject();
    Json::intMember(w, "playerId", playerId);
    Json::textMember(w, "actionKey", outcome.actionKey);
    if (outcome.refused()) Json::textMember(w, "reason", outcome.reason);
    Json::key(w, "resBody");
    w.RawValue(outcome.resBody.c_str(), outcome.resBody.size(), rapidjson::kObjectType);
    Json::intMember(w, "gameLogId", gameLogId);
    w.EndObject();
    return finish(buffer);
}

std::string GameEndpoint::withSecret(const std::string& innerText, const std::string& secret) {
    // The secret is hex digits: it needs no escaping.
    if (secret.empty() || innerText.empty() || innerText.back() != '}') return innerText;
    return innerText.substr(0, innerText.size() - 1) + ",\"playerSecret\":\"" + secret + "\"}";
}

std::string GameEndpoint::envelope(const std::string& innerText, int64_t now) const {
    std::string keyText = std::to_string(now);
    rapidjson::StringBuffer buffer;
    JsonWriter w(buffer);
    w.StartObject();
    Json::textMember(w, "key", keyText);
    Json::textMember(w, "hashedStr", WireCipher(keyText).encipher(innerText));
    w.EndObject();
    return finish(buffer);
}

namespace {
// Reads the number up to the next dot; non-digits count as nothing.
long versionPart(const std::string& text, size_t& i) {
    long value = 0;
    for (; i < text.size() && text[i] != '.'; ++i)
        if (text[i] >= '0' && text[i] <= '9' && value < 1000000) value = value * 10 + (text[i] - '0');
    ++i;  // past the dot
    return value;
}
}  // namespace

int GameEndpoint::compareVersions(const std::string& a, const std::string& b) {
    size_t i = 0, j = 0;
    while (i < a.size() || j < b.size()) {
        long x = versionPart(a, i);
        long y = versionPart(b, j);
        if (x != y) return x < y ? -1 : 1;
    }
    return 0;
}

void GameEndpoint::logRequest(const GameRequest& request, const Result& result, size_t inSize, size_t outSize,
                              double millis) const {
    const ActionOutcome& o = result.outcome;
    const char* outcome = result.repeated ? "repeat" : o.refused() ? o.reason.c_str() : o.actionKey.c_str();
    ServerLog::line("game action=%s player=%d in=%zu out=%zu ms=%.2f result=%s gameLogId=%d",
                    loggable(request.actionKey()).c_str(), request.playerId(), inSize, outSize, millis, outcome,
                    result.gameLogId);
    if (_settings.debugLogBodies) {
        ServerLog::line("debug request: %s", request.loggableText().c_str());
        ServerLog::line("debug answer: %s", result.innerText.c_str());
    }
}

}  // namespace gildmarch::server
