/*
 * Plays the game's side of the wire protocol for one player. act() wraps an action in an inner
 * JSON text, enciphers it under a fresh stamp, posts it and deciphers the answer with the key that
 * the answer brings. registerPlayer() goes through act() too and stores the id and secret that
 * later calls send along. Failures end in fail(), which keeps the reason for lastFailure().
 */
#include "LoadClient.h"

#include "WireCipher.h"

#include <httplib.h>

#include <algorithm>
#include <ctime>

using gildmarch::server::WireCipher;

LoadClient::LoadClient(const std::string& host, int port, const std::string& caFile, bool keepAlive)
    : _http(std::make_unique<httplib::SSLClient>(host, port)) {
    // Only this CA file is named for verifying the server. The timeouts are in seconds.
    _http->set_ca_cert_path(caFile.c_str());
    _http->enable_server_certificate_verification(true);
    _http->set_keep_alive(keepAlive);
    // Small requests go out at once instead of being held back to be merged, which would distort
    // the measured times.
    _http->set_tcp_nodelay(true);
    _http->set_connection_timeout(10);
    _http->set_read_timeout(30);
}

// Defined here because the header only declares httplib::SSLClient, and unique_ptr needs the
// complete type to delete it.
LoadClient::~LoadClient() = default;

// The result is false in every case, so callers can write `return fail(...)`. A success does not
// clear the text.
bool LoadClient::fail(std::string why) {
    _lastFailure = std::move(why);
    return false;
}

// `body` is put into the request as it stands, so it must be a complete JSON value.
bool LoadClient::act(int playerId, const std::string& actionKey, const std::string& body, rapidjson::Document* answer) {
    // The inner request as the game writes it, spacing and secret included.
    std::string inner =
        "{ \"playerId\" : " + std::to_string(playerId) +
        " , \"version\" : \"1.0.0\" , \"patchCnt\" : 0, \"platform\" : \"android\", \"actionKey\" : \"" + actionKey +
        "\", \"reqBody\" : " + body + ", \"b_Env\" : 0";
    // Registration runs with player id 0 and so sends no secret.
    if (playerId > 0 && playerId == _playerId) inner += ", \"playerSecret\" : \"" + _secret + "\"";
    inner += " }";
    // Strictly rising even within one second: after stamp 1000 at clock 1000 comes 1001, and at
    // clock 1005 the clock's value is taken.
    _stamp = std::max<long>(_stamp + 1, std::time(nullptr));
    std::string stamp = std::to_string(_stamp);
    std::string envelope = "{ \"key\" : " + stamp + ", \"hashedStr\" : \"" + WireCipher(stamp).encipher(inner) + "\" }";
    auto res = _http->Post("/Game", envelope, "application/json; charset=utf-8");
    if (!res) return fail("no answer");
    if (res->status != 200) return fail("HTTP " + std::to_string(res->status));
    rapidjson::Document outer;
    outer.Parse(res->body.c_str(), res->body.size());
    // The types are tested before GetString(), which requires a string.
    if (outer.HasParseError() || !outer.IsObject() || !outer.HasMember("key") || !outer["key"].IsString() ||
        !outer.HasMember("hashedStr") || !outer["hashedStr"].IsString())
        return fail("bad envelope");
    auto plain = WireCipher(outer["key"].GetString()).decipher(outer["hashedStr"].GetString());
    if (!plain) return fail("bad envelope");
    rapidjson::Document local;
    // A caller's document is filled even when the action is then refused.
    rapidjson::Document& doc = answer ? *answer : local;
    doc.Parse(plain->c_str(), plain->size());
    if (doc.HasParseError() || !doc.IsObject() || !doc.HasMember("actionKey") || !doc["actionKey"].IsString())
        return fail("bad envelope");
    std::string key = doc["actionKey"].GetString();
    if (key == actionKey) return true;
    if (key == "error")
        return fail("refused " + std::string(doc.HasMember("reason") && doc["reason"].IsString() ? doc["reason"].GetString()
                                                                                                 : "?"));
    return fail("other action " + key);
}

int LoadClient::registerPlayer(const std::string& name) {
    rapidjson::Document answer;
    std::string body =
        "{ \"udid\" : \"0000\", \"fbid\" : \"0\", \"playerName\" : \"" + name + "\", \"selectedHero\" : 2 }";
    if (!act(0, "registration_register", body, &answer)) return 0;
    auto res = answer.FindMember("resBody");
    auto secret = answer.FindMember("playerSecret");
    // Id and secret are stored only after all tests, so a failed registration leaves the former
    // ones in place.
    if (res == answer.MemberEnd() || !res->value.IsObject() || secret == answer.MemberEnd() ||
        !secret->value.IsString())
        return fail("bad registration answer"), 0;
    auto id = res->value.FindMember("newPlayerId");
    if (id == res->value.MemberEnd() || !id->value.IsInt()) return fail("bad registration answer"), 0;
    _playerId = id->value.GetInt();
    _secret = secret->value.GetString();
    return _playerId;
}

bool LoadClient::health() {
    auto res = _http->Get("/health");
    if (!res) return fail("no answer");
    // A 200 with another body fails too, as "HTTP 200".
    return res->status == 200 && res->body == "ok" ? true : fail("HTTP " + std::to_string(res->status));
}
