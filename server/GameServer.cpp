/*
 * Brings the server up in dependency order, connects URL paths to handlers and takes the parts
 * down again, users before what they use. Game requests go to the endpoint, which works on the
 * general data, database pool, clock and random source held here, while the file handlers read
 * from disk for each request. The handlers share the patch index without a lock, so it has to be
 * complete before the HTTP server starts. A failed start returns false with the reason in `error`.
 */
#include "GameServer.h"

#include "CertificateAuthority.h"
#include "Json.h"
#include "Migrations.h"
#include "PatchFiles.h"
#include "ServerLog.h"

#include <filesystem>

namespace gildmarch::server {

namespace {

// 1 << 20 is 1,048,576 bytes (1 MiB), handed to the HTTP server as its limit for a request body.
constexpr size_t kMaxBodyBytes = 1 << 20;

}  // namespace

GameServer::GameServer(ServerSettings settings) : _settings(std::move(settings)) {}

GameServer::~GameServer() {
    // Does nothing after an explicit stop, because stop returns at once when the HTTP server is
    // already gone.
    stop();
}

// A configured certificate is used together with the configured key, and _caFile then stays empty.
// Otherwise the authority in the data folder supplies both files, and its CA file is kept for
// caFile().
bool GameServer::certificates(std::string& certFile, std::string& keyFile, std::string& error) {
    if (!_settings.certFile.empty()) {
        certFile = _settings.certFile;
        keyFile = _settings.keyFile;
        return true;
    }
    CertificateAuthority ca(_settings.dataDir);
    if (!ca.ensure(error)) return false;
    certFile = ca.certFile();
    keyFile = ca.keyFile();
    _caFile = ca.caFile();
    return true;
}

bool GameServer::start(std::string& error) {
    _data = GeneralData::load(_settings.generalDataDir, error);
    if (!_data) return false;
    // A starter devil missing from the album ends the start here, before the data folder or the
    // database is touched. The error names the first such id.
    for (int32_t id : _settings.starter.devilIds) {
        if (!_data->hasDevil(id)) {
            error = "starter devil " + std::to_string(id) + " is not in the devil album";
            return false;
        }
    }
    std::error_code ec;
    std::filesystem::create_directories(_settings.dataDir, ec);
    _databaseFile = _settings.dataDir + "/gildmarch.sqlite";
    {
        // Migration runs on a connection of its own that goes out of scope with this block, so the
        // schema is up to date before the pool is made.
        auto db = Database::open(_databaseFile, error);
        if (!db || !db->migrate(Migrations::all(), error)) return false;
    }
    // Widened to 64 bits before the shift: 4096 megabytes become 4,294,967,296 bytes, which a
    // 32-bit integer could not hold.
    int64_t walLimit = int64_t{_settings.walLimitMegabytes} << 20;
    // The pool and the checkpointer need each other. The callback looks up _checkpointer only when
    // it runs, so the pool can be made first, but nothing may commit through the pool until the
    // next statement has set the pointer.
    _pool = std::make_unique<DatabasePool>(_databaseFile, walLimit,
                                           [this](int walFrames) { _checkpointer->noteCommit(walFrames); });
    _checkpointer = std::make_unique<Checkpointer>(_databaseFile, _pool->writer(), walLimit);
    std::string certFile, keyFile;
    if (!certificates(certFile, keyFile, error)) return false;
    HttpServer::Options options;
    options.ioThreads = _settings.ioThreads;
    options.workerThreads = _settings.workerThreads;
    options.requestTimeoutMillis = _settings.requestTimeoutSeconds * 1000;
    options.keepAliveMillis = _settings.keepAliveSeconds * 1000;
    options.maxBodyBytes = kMaxBodyBytes;
    options.maxConnections = _settings.maxConnections;
    _http = std::make_unique<HttpServer>(options);
    // Binding comes before the endpoint is made because the default public base URL below needs
    // the port the server reports once bound.
    if (!_http->bind(_settings.host, _settings.port, certFile, keyFile, error)) return false;
    _port = _http->port();
    _endpoint = std::make_unique<GameEndpoint>(_settings, *_data, *_pool, _clock, _random);
    if (_settings.publicBaseUrl.empty())
        _endpoint->setPublicBaseUrl("https://" + _settings.host + ":" + std::to_string(_port));
    indexPatchFiles();
    computePatchKeys(_settings.patches, _settings.dataDir);
    addRoutes();
    // Started ahead of the HTTP server, so that it is already running when the first request
    // commits.
    _checkpointer->start();
    if (!_http->start(error)) return false;
    ServerLog::line("server: listening on https://%s:%d", _settings.host.c_str(), _port);
    return true;
}

// The order matters: the HTTP server goes first so that no handler still uses the endpoint, then
// the endpoint, which was built on the pool, and the pool last. A null _http means start never got
// that far or stop has already run.
void GameServer::stop() {
    if (!_http) return;
    _http->stop();
    _http.reset();
    _endpoint.reset();
    _checkpointer->stop();  // its last truncation takes the pool's writer lock
    _pool.reset();
}

// Before start there is no endpoint, so only the setting changes, and start later builds the
// endpoint from these settings. On a running server the endpoint is told as well.
void GameServer::setMaintenance(bool on) {
    _settings.maintenance = on;
    if (_endpoint) _endpoint->setMaintenance(on);
}

void GameServer::indexPatchFiles() {
    // Only files the catalogue names are served, so a request path never
    // reaches any other file in the data folder.
    for (const PatchEntry& patch : _settings.patches) {
        for (const PatchFile& file : patch.files) {
            for (const char* folder : {"Default", "Retina"}) {
                // No separator is put between folder and file name. With patch 3, fileName "/a"
                // and fileType ".zip", the key is "/patch/3/Default/a.zip" and the file lies under
                // patches/3/Default/a.zip in the data folder; the Retina entry is built alike.
                std::string relative = std::to_string(patch.patchId) + "/" + folder + file.fileName + file.fileType;
                _patchFiles["/patch/" + relative] = _settings.dataDir + "/patches/" + relative;
            }
        }
    }
}

// The handlers capture `this`, so this object has to outlive the HTTP server that holds them;
// stop, also run by the destructor, sees to that.
void GameServer::addRoutes() {
    HttpRouter& router = _http->router();
    router.add({"POST", "/Game", false, false, [this](const auto& req, auto& res) { serveGame(req, res); }});
    router.add(
        {"POST", "/dlFile", false, false, [this](const auto& req, auto& res) { serveGeneralDataFile(req, res); }});
    router.add({"GET", "/patch/", true, false, [this](const auto& req, auto& res) { servePatchFile(req, res); }});
    // Answered on the socket thread: it takes no time and touches nothing.
    router.add({"GET", "/health", false, true,
                [](const HttpRequest&, HttpResponse& res) { res.setContent("ok", "text/plain"); }});
}

void GameServer::serveGame(const HttpRequest& req, HttpResponse& res) const {
    // Every protocol outcome, refusals included, is a 200 with an envelope.
    res.setContent(_endpoint->handle(req.body, req.remoteAddress), "application/json; charset=utf-8");
}

void GameServer::serveGeneralDataFile(const HttpRequest& req, HttpResponse& res) const {
    rapidjson::Document doc;
    bool parsed = Json::parse(doc, req.body) && doc.IsObject();
    auto name = parsed ? Json::text(doc, "reqFile") : std::nullopt;
    auto type = parsed ? Json::text(doc, "fileType") : std::nullopt;
    // reqFile has to begin with a slash, which is cut off below: "/LevelGeneralData" becomes
    // LevelGeneralData. A body that is not a JSON object ends here too, with 400.
    if (!name || !type || name->empty() || (*name)[0] != '/') {
        ServerLog::line("dlFile: refused a request without reqFile and fileType");
        res.status = 400;
        return;
    }
    std::string file = name->substr(1);
    // The name is compared with a fixed list before it becomes part of a path, so only listed
    // files are opened. A refused name, another fileType and an unreadable file all give the same
    // 404.
    auto bytes = *type == ".plist" && GeneralData::isDownloadable(file)
                     ? readFileBytes(_settings.generalDataDir + "/" + file + ".plist")
                     : std::nullopt;
    if (!bytes) {
        ServerLog::line("dlFile: no such general-data file");
        res.status = 404;
        return;
    }
    // The size is logged before the bytes are moved into the response, as the move gives them up.
    ServerLog::line("dlFile: %s%s bytes=%zu", file.c_str(), type->c_str(), bytes->size());
    res.setContent(std::move(*bytes), "application/octet-stream");
}

void GameServer::servePatchFile(const HttpRequest& req, HttpResponse& res) const {
    // The request path serves only as an exact key into the index; the path that is opened comes
    // from the stored value. An unknown key and an unreadable file both end in 404.
    auto it = _patchFiles.find(req.path);
    auto bytes = it == _patchFiles.end() ? std::nullopt : readFileBytes(it->second);
    if (!bytes) {
        ServerLog::line("patch: file not found (%zu bytes of path)", req.path.size());
        res.status = 404;
        return;
    }
    res.setContent(std::move(*bytes), "application/octet-stream");
}

}  // namespace gildmarch::server
