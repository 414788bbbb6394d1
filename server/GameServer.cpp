#include <httplib.h>

#include "GameServer.h"

#include "CertificateAuthority.h"
#include "Migrations.h"
#include "PatchFiles.h"
#include "ServerLog.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace gildmarch::server {

namespace {

constexpr size_t kMaxBodyBytes = 1 << 20;

}  // namespace

GameServer::GameServer(ServerSettings settings) : _settings(std::move(settings)) {}

GameServer::~GameServer() {
    stop();
}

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
        auto db = Database::open(_databaseFile, error);
        if (!db || !db->migrate(Migrations::all(), error)) return false;
    }
    _pool = std::make_unique<DatabasePool>(_databaseFile);
    _checkpointer = std::make_unique<Checkpointer>(_databaseFile);
    std::string certFile, keyFile;
    if (!certificates(certFile, keyFile, error)) return false;
    _http = std::make_unique<httplib::SSLServer>(certFile.c_str(), keyFile.c_str());
    if (!_http->is_valid()) {
        error = "cannot load the server certificate " + certFile;
        return false;
    }
    int threads = _settings.workerThreads;
    _http->new_task_queue = [threads] { return new httplib::ThreadPool(static_cast<size_t>(threads)); };
    _http->set_keep_alive_max_count(10000);
    _http->set_tcp_nodelay(true);  // small answers must not wait for delayed acknowledgements
    _http->set_payload_max_length(kMaxBodyBytes);
    if (_settings.port == 0) {
        _port = _http->bind_to_any_port(_settings.host);
    } else {
        _port = _http->bind_to_port(_settings.host.c_str(), _settings.port) ? _settings.port : -1;
    }
    if (_port <= 0) {
        error = "cannot bind " + _settings.host + ":" + std::to_string(_settings.port);
        return false;
    }
    _endpoint = std::make_unique<GameEndpoint>(_settings, *_data, *_pool, _clock, _random);
    if (_settings.publicBaseUrl.empty())
        _endpoint->setPublicBaseUrl("https://" + _settings.host + ":" + std::to_string(_port));
    indexPatchFiles();
    computePatchKeys(_settings.patches, _settings.dataDir);
    addRoutes();
    _checkpointer->start();
    _listener = std::thread([this] { _http->listen_after_bind(); });
    ServerLog::line("server: listening on https://%s:%d", _settings.host.c_str(), _port);
    return true;
}

void GameServer::stop() {
    if (!_listener.joinable()) return;
    // The accept loop must have started, or stopping it would be missed.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!_http->is_running() && std::chrono::steady_clock::now() < deadline) std::this_thread::yield();
    _http->stop();
    _listener.join();
    _http.reset();
    _endpoint.reset();
    _pool.reset();
    _checkpointer->stop();
}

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
                std::string relative = std::to_string(patch.patchId) + "/" + folder + file.fileName + file.fileType;
                _patchFiles["/patch/" + relative] = _settings.dataDir + "/patches/" + relative;
            }
        }
    }
}

void GameServer::addRoutes() {
    _http->Post("/Game", [this](const httplib::Request& req, httplib::Response& res) {
        // Every protocol outcome, refusals included, is a 200 with an envelope.
        res.set_content(_endpoint->handle(req.body, req.remote_addr), "application/json; charset=utf-8");
    });
    _http->Post("/dlFile", [this](const httplib::Request& req, httplib::Response& res) {
        rapidjson::Document doc;
        doc.Parse(req.body.c_str(), req.body.size());
        auto name = doc.IsObject() ? Json::text(doc, "reqFile") : std::nullopt;
        auto type = doc.IsObject() ? Json::text(doc, "fileType") : std::nullopt;
        if (!name || !type || name->empty() || (*name)[0] != '/') {
            ServerLog::line("dlFile: refused a request without reqFile and fileType");
            res.status = 400;
            return;
        }
        std::string file = name->substr(1);
        auto bytes = *type == ".plist" && GeneralData::isDownloadable(file)
                         ? readFileBytes(_settings.generalDataDir + "/" + file + ".plist")
                         : std::nullopt;
        if (!bytes) {
            ServerLog::line("dlFile: no such general-data file");
            res.status = 404;
            return;
        }
        ServerLog::line("dlFile: %s%s bytes=%zu", file.c_str(), type->c_str(), bytes->size());
        res.set_content(*bytes, "application/octet-stream");
    });
    _http->Get(R"(/patch/.*)", [this](const httplib::Request& req, httplib::Response& res) {
        auto it = _patchFiles.find(req.path);
        auto bytes = it == _patchFiles.end() ? std::nullopt : readFileBytes(it->second);
        if (!bytes) {
            ServerLog::line("patch: file not found (%zu bytes of path)", req.path.size());
            res.status = 404;
            return;
        }
        res.set_content(*bytes, "application/octet-stream");
    });
    _http->Get("/health", [](const httplib::Request&, httplib::Response& res) { res.set_content("ok", "text/plain"); });
}

}  // namespace gildmarch::server
