/*
 * Serves account look-ups and generated pictures over HTTPS on the loopback address, from a list
 * of accounts fixed at construction. The constructor registers the handlers, start binds the port
 * and listens on a thread of its own, and stop ends that thread and joins it. Handlers run on the
 * server's threads and read the account list without a lock, which holds only as long as nothing
 * changes the list. The two look-up handlers first pass a gate made of a flag, a waiting count, a
 * mutex and a condition variable, through which another thread can hold them back.
 */
#include "SocialNetworkStandIn.h"

#include <httplib.h>
#include <jpeglib.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <functional>
#include <sstream>

namespace {

// Carriage returns are stripped too, so a settings file with Windows line ends reads the same.
std::string trimmed(const std::string& text)
{
    const size_t start = text.find_first_not_of(" \t\r");
    // A blank text has to leave here: substr throws when its start is npos.
    if (start == std::string::npos) return "";
    return text.substr(start, text.find_last_not_of(" \t\r") - start + 1);
}

// Blank pieces are dropped: "a, ,b," gives "a" and "b".
std::vector<std::string> listOf(const std::string& text)
{
    std::vector<std::string> parts;
    std::stringstream in(text);
    std::string part;
    while (std::getline(in, part, ','))
        if (!trimmed(part).empty()) parts.push_back(trimmed(part));
    return parts;
}

// Makes a JSON string: quotes and backslashes are escaped, control characters are dropped because
// JSON does not allow them raw.
std::string quoted(const std::string& text)
{
    std::string out = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') out += '\\';
        // Without the cast, bytes of UTF-8 text would be negative where char is signed, and would
        // be dropped as control characters.
        if (static_cast<unsigned char>(c) >= 0x20) out += c;
    }
    return out + "\"";
}

}  // namespace

SocialNetworkStandIn::SocialNetworkStandIn(std::vector<Account> accounts, std::string certFile, std::string keyFile)
    : _accounts(std::move(accounts)),
      _server(std::make_unique<httplib::SSLServer>(certFile.c_str(), keyFile.c_str()))
{
    // Headers and body go out in two writes: without this the body waits for
    // the client's delayed acknowledgement, some 40 ms a picture.
    _server->set_tcp_nodelay(true);
    _server->Get(R"(/app-user)", [this](const httplib::Request& request, httplib::Response& response) {
        waitWhileHeld();
        const Account* account = byAppId(request.get_param_value("namespace"), request.get_param_value("userid"));
        if (!account) {
            response.status = 404;
            return;
        }
        response.set_content(ownerJson(*account), "application/json");
    });
    _server->Get(R"(/account)", [this](const httplib::Request& request, httplib::Response& response) {
        waitWhileHeld();
        const Account* account = byNetworkId(request.get_param_value("networkId"));
        if (!account) {
            response.status = 404;
            return;
        }
        response.set_content(ownerJson(*account), "application/json");
    });
    _server->Get(R"(/([^/]+)/picture)", [this](const httplib::Request& request, httplib::Response& response) {
        // Counted before the look-up, so a request for an unknown id counts too.
        ++_pictureRequests;
        if (!byNetworkId(request.matches[1])) {
            response.status = 404;
            return;
        }
        // A missing or non-numeric width reads as 0 and becomes 1, and 2000 becomes 512. The lower
        // bound matters: libjpeg rejects an empty image, and its standard error handler ends the
        // process.
        const int width = std::clamp(std::atoi(request.get_param_value("width").c_str()), 1, 512);
        const int height = std::clamp(std::atoi(request.get_param_value("height").c_str()), 1, 512);
        response.set_content(pictureOf(request.matches[1], width, height), "image/jpeg");
    });
}

// Destroying a thread that is still joinable would terminate the program.
SocialNetworkStandIn::~SocialNetworkStandIn() { stop(); }

bool SocialNetworkStandIn::start(int port)
{
    // The server is not valid when its certificate or key could not be loaded.
    if (!_server->is_valid()) return false;
    // Binding happens on the caller's thread, so a taken port is reported by the return value.
    // Both ways of binding end in one convention: the port, or a value not above 0 for failure.
    _port = port == 0 ? _server->bind_to_any_port("127.0.0.1") : (_server->bind_to_port("127.0.0.1", port) ? port : -1);
    if (_port <= 0) return false;
    // start returns only once the listener runs; a stop called earlier could find no running
    // server to stop and then wait in join for ever.
    _thread = std::thread([this] { _server->listen_after_bind(); });
    while (!_server->is_running()) std::this_thread::yield();
    return true;
}

void SocialNetworkStandIn::stop()
{
    // Held look-ups must go first: the listener waits for its handlers to end, so one still
    // blocked at the gate would keep join from returning.
    releaseLookups();
    // Covers a failed start and a second stop, such as the destructor's after an explicit call.
    if (!_thread.joinable()) return;
    _server->stop();
    _thread.join();
}

void SocialNetworkStandIn::holdLookups()
{
    std::lock_guard<std::mutex> lock(_holdMutex);
    _held = true;
}

void SocialNetworkStandIn::releaseLookups()
{
    std::lock_guard<std::mutex> lock(_holdMutex);
    _held = false;
    _holdChanged.notify_all();
}

bool SocialNetworkStandIn::waitForHeldLookup(std::chrono::seconds limit)
{
    std::unique_lock<std::mutex> lock(_holdMutex);
    return _holdChanged.wait_for(lock, limit, [this] { return _waiting > 0; });
}

// The gate for look-ups. When nothing is held the whole body runs under one lock, so the count is
// back down before waitForHeldLookup can see it; it stays above zero only while a look-up really
// waits.
void SocialNetworkStandIn::waitWhileHeld()
{
    std::unique_lock<std::mutex> lock(_holdMutex);
    ++_waiting;
    // One condition variable serves both the held look-ups and waitForHeldLookup, so everyone is
    // woken and checks their own condition.
    _holdChanged.notify_all();
    _holdChanged.wait(lock, [this] { return !_held; });
    --_waiting;
}

// The pointer leads into _accounts and is null for an unknown id.
const SocialNetworkStandIn::Account* SocialNetworkStandIn::byNetworkId(const std::string& id) const
{
    for (const Account& a : _accounts)
        if (a.networkId == id) return &a;
    return nullptr;
}

// Namespace and id must match together, since the same id may stand for different accounts in
// different apps.
const SocialNetworkStandIn::Account* SocialNetworkStandIn::byAppId(const std::string& appNamespace,
                                                                  const std::string& userId) const
{
    for (const Account& a : _accounts) {
        auto found = a.appIds.find(appNamespace);
        if (found != a.appIds.end() && found->second == userId) return &a;
    }
    return nullptr;
}

std::string SocialNetworkStandIn::ownerJson(const Account& account)
{
    std::string json = "{\"networkId\":" + quoted(account.networkId) + ",\"friends\":[";
    for (size_t i = 0; i < account.friends.size(); ++i) {
        if (i) json += ',';
        json += quoted(account.friends[i]);
    }
    return json + "]}";
}

// Lines are gathered by account name, so an account's fields may come in any order.
// "facebook.account.ann.id = 100" sets the networkId of "ann" to "100". A repeated field replaces
// the earlier value, except appIds, which add up.
std::vector<SocialNetworkStandIn::Account> SocialNetworkStandIn::accountsOfSettings(const std::string& file)
{
    std::ifstream in(file);
    std::map<std::string, Account> byName;
    std::string line;
    const std::string prefix = "facebook.account.";
    while (std::getline(in, line)) {
        line = trimmed(line);
        const size_t equals = line.find('=');
        if (line.empty() || line[0] == '#' || equals == std::string::npos) continue;
        const std::string key = trimmed(line.substr(0, equals));
        const std::string value = trimmed(line.substr(equals + 1));
        if (key.rfind(prefix, 0) != 0) continue;
        // The last dot ends the name, so a name may contain dots itself.
        const size_t dot = key.rfind('.');
        // Skips keys without a name: in "facebook.account.id" the last dot is at 16, before the
        // prefix's end at 17.
        if (dot <= prefix.size()) continue;
        Account& account = byName[key.substr(prefix.size(), dot - prefix.size())];
        const std::string field = key.substr(dot + 1);
        if (field == "id") account.networkId = value;
        if (field == "name") account.name = value;
        if (field == "friends") account.friends = listOf(value);
        if (field == "appIds") {
            for (const std::string& pair : listOf(value)) {
                const size_t colon = pair.find(':');
                // Only the first colon splits: "app:5:6" maps "app" to "5:6". A pair without a
                // namespace is skipped.
                if (colon != std::string::npos && colon > 0) account.appIds[pair.substr(0, colon)] = pair.substr(colon + 1);
            }
        }
    }
    std::vector<Account> accounts;
    for (auto& [name, account] : byName)
        if (!account.networkId.empty()) accounts.push_back(account);
    return accounts;
}

std::string SocialNetworkStandIn::pictureOf(const std::string& networkId, int width, int height)
{
    // The low three bytes of the hash give the colour, so an id keeps its picture during a run;
    // std::hash promises no more than that.
    const size_t hash = std::hash<std::string>()(networkId);
    const unsigned char r = static_cast<unsigned char>(hash), g = static_cast<unsigned char>(hash >> 8),
                        b = static_cast<unsigned char>(hash >> 16);
    jpeg_compress_struct info;
    jpeg_error_mgr errors;
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    // With a null buffer libjpeg allocates the memory and may move it as the picture grows.
    // Address and size are final only after jpeg_finish_compress, and the caller frees the memory.
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = static_cast<JDIMENSION>(width);
    info.image_height = static_cast<JDIMENSION>(height);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    // The defaults depend on the input colour space, so that has to be set before.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 85, TRUE);
    jpeg_start_compress(&info, TRUE);
    std::vector<unsigned char> row(static_cast<size_t>(width) * 3);
    // jpeg_write_scanlines advances next_scanline, which ends the loop.
    while (info.next_scanline < info.image_height) {
        for (int x = 0; x < width; ++x) {
            // A lighter band across the middle, so the picture is not one flat colour.
            const bool band = info.next_scanline > info.image_height / 3 && info.next_scanline < 2 * info.image_height / 3;
            row[x * 3] = band ? static_cast<unsigned char>(255 - r) : r;
            row[x * 3 + 1] = g;
            row[x * 3 + 2] = b;
        }
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    std::string bytes(reinterpret_cast<char*>(buffer), size);
    std::free(buffer);
    return bytes;
}
