/*
 * Opens a request in two stages. The outer JSON object gives a time stamp and a cipher text, and
 * the stamp, as text, is the key that deciphers the inner JSON, which is then read into the
 * fields. The second stage runs only when the first succeeds, and each stops at its first fault,
 * whose text makes ok() false.
 */
#include "GameRequest.h"

#include "Json.h"
#include "WireCipher.h"

namespace gildmarch::server {

GameRequest GameRequest::parse(const std::string& httpBody) {
    GameRequest request;
    if (request.readEnvelope(httpBody)) request.readInner();
    return request;
}

// Returns false so that a check can record its fault and leave in one statement. The text must not
// be empty, because ok() tests for an empty fault.
bool GameRequest::fail(std::string fault) {
    _fault = std::move(fault);
    return false;
}

bool GameRequest::readEnvelope(const std::string& httpBody) {
    rapidjson::Document outer;
    if (!Json::parse(outer, httpBody) || !outer.IsObject()) return fail("body is not a JSON object");
    const rapidjson::Value* key = Json::member(outer, "key");
    const rapidjson::Value* hashed = Json::member(outer, "hashedStr");
    // The client sends the time stamp as a plain decimal number.
    if (!key || !(key->IsInt64() || key->IsUint64()) || key->IsDouble()) return fail("envelope key is not an integer");
    if (!hashed || !hashed->IsString()) return fail("envelope hashedStr is not a string");
    // The unsigned form is needed for stamps above the signed 64-bit maximum, such as
    // 9223372036854775808.
    _keyText = key->IsInt64() ? std::to_string(key->GetInt64()) : std::to_string(key->GetUint64());
    WireCipher cipher(_keyText);
    std::string_view cipherText(hashed->GetString(), hashed->GetStringLength());
    // The decoded bytes are dropped here: the check only gives bad base64 a fault of its own,
    // apart from a failed decipher.
    if (!WireCipher::base64Decode(cipherText)) return fail("hashedStr is not base64");
    auto plain = cipher.decipher(cipherText);
    if (!plain) return fail("hashedStr does not decipher with the key (wrong key or padding)");
    _innerText = std::move(*plain);
    return true;
}

bool GameRequest::readInner() {
    if (!Json::parse(_inner, _innerText, true) || !_inner.IsObject()) return fail("inner request is not a JSON object");
    // Keep what identifies the request even when a later member is bad.
    if (auto id = Json::int32(_inner, "playerId")) _playerId = *id;
    if (auto key = Json::text(_inner, "actionKey")) _actionKey = *key;
    // Required only after both fields were tried, so a request without playerId is still refused
    // under its own actionKey, with player 0.
    if (!Json::int32(_inner, "playerId")) return fail("playerId is missing or not an int");
    if (!Json::text(_inner, "actionKey")) return fail("actionKey is missing or not a string");
    auto version = Json::text(_inner, "version");
    if (!version) return fail("version is missing or not a string");
    _version = *version;
    auto patchCnt = Json::int32(_inner, "patchCnt");
    if (!patchCnt) return fail("patchCnt is missing or not an int");
    _patchCnt = *patchCnt;
    // Must be present, but its value is not kept.
    if (!Json::text(_inner, "platform")) return fail("platform is missing or not a string");
    // body() looks up reqBody without a check of its own and relies on this one.
    const rapidjson::Value* body = Json::member(_inner, "reqBody");
    if (!body || !body->IsObject()) return fail("reqBody is missing or not an object");
    // Requests sent before registration, and by clients from before secrets, have none.
    if (const rapidjson::Value* secret = Json::member(_inner, "playerSecret")) {
        if (!secret->IsString()) return fail("playerSecret is not a string");
        _secret.assign(secret->GetString(), secret->GetStringLength());
    }
    return true;
}

// Rebuilds the text from the parsed members, so spacing and escapes can differ from what was sent.
// Only a top-level playerSecret is left out.
std::string GameRequest::loggableText() const {
    if (!_inner.IsObject()) return _innerText;
    rapidjson::StringBuffer buffer;
    JsonWriter w(buffer);
    w.StartObject();
    for (const auto& m : _inner.GetObject()) {
        if (std::string_view(m.name.GetString(), m.name.GetStringLength()) == "playerSecret") continue;
        m.name.Accept(w);
        m.value.Accept(w);
    }
    w.EndObject();
    return std::string(buffer.GetString(), buffer.GetSize());
}

}  // namespace gildmarch::server
