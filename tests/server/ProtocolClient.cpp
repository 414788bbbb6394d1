/*
 * Speaks the game protocol from the client's side, with OpenSSL for the cipher and httplib for
 * HTTPS. send() and sendAs() advance the stamp, build the inner text and pass it to sendInner(),
 * which enciphers it for postGame(); postGame() opens the answer the same way in reverse and files
 * any secret it carries. Those secrets sit in one map shared by all clients in the process, under
 * a mutex. Transport and cipher failures are not thrown but come back as status 0 or empty text.
 */
#include <httplib.h>

#include "ProtocolClient.h"

#include <openssl/evp.h>

#include <cstdio>
#include <map>
#include <mutex>
#include <vector>

namespace gildmarch::testing {

namespace {

// Gives lowercase hex, two characters per byte: 64 for SHA-256 and 128 for SHA-512. keyFor() and
// ivFor() cut their parts by these lengths.
std::string hexDigest(const EVP_MD* md, const std::string& text) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_Digest(text.data(), text.size(), digest, &length, md, nullptr);
    std::string hex;
    char two[3];
    for (unsigned int i = 0; i < length; ++i) {
        std::snprintf(two, sizeof two, "%02x", digest[i]);
        hex += two;
    }
    return hex;
}

// Runs AES-256-CBC with the default padding in either direction. Any failing step gives an empty
// string, which a caller cannot tell from an empty plaintext.
std::string crypt(bool encrypt, const std::string& input, const std::string& keyText) {
    // The hex characters themselves serve as key bytes: 32 characters make the 256-bit key and 16
    // make the IV of one block.
    std::string key = ProtocolClient::keyFor(keyText);
    std::string iv = ProtocolClient::ivFor(keyText);
    EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
    // Padding adds 1 to 16 bytes, so 16 bytes of input become 32; the extra 32 leave room for
    // that.
    std::vector<unsigned char> out(input.size() + 32);
    int n = 0, tail = 0;
    bool ok = EVP_CipherInit_ex(ctx, EVP_aes_256_cbc(), nullptr, reinterpret_cast<const unsigned char*>(key.data()),
                                reinterpret_cast<const unsigned char*>(iv.data()), encrypt) == 1 &&
              EVP_CipherUpdate(ctx, out.data(), &n, reinterpret_cast<const unsigned char*>(input.data()),
                               static_cast<int>(input.size())) == 1 &&
              EVP_CipherFinal_ex(ctx, out.data() + n, &tail) == 1;
    EVP_CIPHER_CTX_free(ctx);
    return ok ? std::string(reinterpret_cast<char*>(out.data()), static_cast<size_t>(n + tail)) : std::string();
}

// Secrets by server (its CA file, which a restart keeps) and player id.
std::mutex secretsMutex;
// Returns the shared map itself, so callers must hold secretsMutex for as long as they use the
// reference. The CA file is part of the key because two servers can hand out the same player id.
std::map<std::pair<std::string, int>, std::string>& secrets() {
    static std::map<std::pair<std::string, int>, std::string> filed;
    return filed;
}

}  // namespace

std::string ProtocolClient::sha256Hex(const std::string& bytes) {
    return hexDigest(EVP_sha256(), bytes);
}

// The last 32 of the digest's 64 hex characters.
std::string ProtocolClient::keyFor(const std::string& keyText) {
    return hexDigest(EVP_sha256(), keyText).substr(32);
}

// The last 16 of the digest's 128 hex characters, from offset 112.
std::string ProtocolClient::ivFor(const std::string& keyText) {
    return hexDigest(EVP_sha512(), keyText).substr(128 - 16);
}

std::string ProtocolClient::encipher(const std::string& plain, const std::string& keyText) {
    std::string bytes = crypt(true, plain, keyText);
    // Base64 turns every started group of 3 bytes into 4 characters, and EVP_EncodeBlock adds a
    // terminating NUL. For 16 bytes that is 4 * 6 + 1 = 25; the returned length of 24 leaves the
    // NUL out.
    std::vector<unsigned char> b64(4 * ((bytes.size() + 2) / 3) + 1);
    int n = EVP_EncodeBlock(b64.data(), reinterpret_cast<const unsigned char*>(bytes.data()),
                            static_cast<int>(bytes.size()));
    return std::string(reinterpret_cast<char*>(b64.data()), static_cast<size_t>(n));
}

std::string ProtocolClient::decipher(const std::string& base64, const std::string& keyText) {
    std::vector<unsigned char> raw(base64.size() + 4);
    int n = EVP_DecodeBlock(raw.data(), reinterpret_cast<const unsigned char*>(base64.data()),
                            static_cast<int>(base64.size()));
    if (n < 0) return std::string();
    // EVP_DecodeBlock counts padding as zero bytes: 24 characters ending in "==" give 18 bytes, of
    // which 16 are real. Without the cut the length would not be a multiple of the cipher block
    // and deciphering would fail.
    size_t pad =
        base64.size() >= 2 && base64[base64.size() - 1] == '=' ? (base64[base64.size() - 2] == '=' ? 2 : 1) : 0;
    return crypt(false, std::string(reinterpret_cast<char*>(raw.data()), static_cast<size_t>(n) - pad), keyText);
}

std::string ProtocolClient::Answer::actionKey() const {
    auto it = opened() ? inner.FindMember("actionKey") : inner.MemberEnd();
    return opened() && it != inner.MemberEnd() && it->value.IsString() ? it->value.GetString() : "";
}

std::string ProtocolClient::Answer::reason() const {
    auto it = opened() ? inner.FindMember("reason") : inner.MemberEnd();
    return opened() && it != inner.MemberEnd() && it->value.IsString() ? it->value.GetString() : "";
}

// In an opened answer, a missing or non-integer id reads as -1.
int ProtocolClient::Answer::gameLogId() const {
    auto it = opened() ? inner.FindMember("gameLogId") : inner.MemberEnd();
    return opened() && it != inner.MemberEnd() && it->value.IsInt() ? it->value.GetInt() : -1;
}

int ProtocolClient::Answer::playerId() const {
    auto it = opened() ? inner.FindMember("playerId") : inner.MemberEnd();
    return opened() && it != inner.MemberEnd() && it->value.IsInt() ? it->value.GetInt() : -1;
}

// The reference points into this Answer, so it must not outlive it. An opened answer without the
// member gives a shared null value.
const rapidjson::Value& ProtocolClient::Answer::resBody() const {
    static const rapidjson::Value none;
    auto it = opened() ? inner.FindMember("resBody") : inner.MemberEnd();
    return opened() && it != inner.MemberEnd() ? it->value : none;
}

ProtocolClient::ProtocolClient(int port, const std::string& caFile)
    : _caFile(caFile), _http(std::make_unique<httplib::SSLClient>("localhost", port)) {
    _http->set_ca_cert_path(caFile.c_str());
    // The server's certificate must chain to the given CA file and be valid for localhost, or
    // requests get no response.
    _http->enable_server_certificate_verification(true);
    _http->set_keep_alive(true);
    _http->set_tcp_nodelay(true);
    _http->set_connection_timeout(10);
    _http->set_read_timeout(30);
}

// Defined here because the header only forward-declares SSLClient, and unique_ptr needs the
// complete type to delete it.
ProtocolClient::~ProtocolClient() = default;

// Strings are pasted in without escaping and reqBody goes in as raw JSON, so callers must pass
// text that is already valid there.
std::string ProtocolClient::innerText(int playerId, const std::string& version, int patchCnt,
                                      const std::string& actionKey, const std::string& reqBody,
                                      const std::string& secret) {
    // The game's format steps, spacing included.
    std::string text = "{ \"playerId\" : " + std::to_string(playerId) + " , \"version\" : \"" + version +
                       "\" , \"patchCnt\" : " + std::to_string(patchCnt) +
                       ", \"platform\" : \"android\", \"actionKey\" : \"" + actionKey + "\", \"reqBody\" : " +
                       reqBody + ", \"b_Env\" : 0";
    // Without a secret the member is left out altogether, not sent empty.
    if (!secret.empty()) text += ", \"playerSecret\" : \"" + secret + "\"";
    return text + " }";
}

std::string ProtocolClient::innerFor(int playerId, const std::string& actionKey, const std::string& reqBody) const {
    return innerText(playerId, version, patchCnt, actionKey, reqBody, secretOf(playerId));
}

ProtocolClient::Answer ProtocolClient::send(int playerId, const std::string& actionKey, const std::string& reqBody) {
    ++keySeconds;  // a new request: the server tells resends by their time stamp
    return sendInner(innerFor(playerId, actionKey, reqBody));
}

ProtocolClient::Answer ProtocolClient::sendAs(int playerId, const std::string& secret, const std::string& actionKey,
                                              const std::string& reqBody) {
    ++keySeconds;
    return sendInner(innerText(playerId, version, patchCnt, actionKey, reqBody, secret));
}

// Ids of 0 and below stand for no player, as in registration and handshake. The secret is returned
// as a copy made under the lock.
std::string ProtocolClient::secretOf(int playerId) const {
    if (playerId <= 0) return "";
    std::lock_guard lock(secretsMutex);
    auto it = secrets().find({_caFile, playerId});
    return it == secrets().end() ? "" : it->second;
}

// Can be const because the map lives outside the object; a later secret replaces the earlier one.
void ProtocolClient::setSecret(int playerId, const std::string& secret) const {
    std::lock_guard lock(secretsMutex);
    secrets()[{_caFile, playerId}] = secret;
}

void ProtocolClient::keepSecret(const Answer& answer) const {
    if (!answer.opened() || !answer.inner.HasMember("playerSecret") || !answer.inner["playerSecret"].IsString()) return;
    // The secret belongs to the new player, the restored one, or the sender.
    const rapidjson::Value& body = answer.resBody();
    // The sender's id is only the fallback. A registration is sent as player 0, so its secret has
    // to be filed under newPlayerId, or no later request would find it.
    int owner = answer.playerId();
    if (body.IsObject() && body.HasMember("newPlayerId") && body["newPlayerId"].IsInt())
        owner = body["newPlayerId"].GetInt();
    else if (body.IsObject() && body.HasMember("playerBody") && body["playerBody"].IsObject() &&
             body["playerBody"].HasMember("playerId") && body["playerBody"]["playerId"].IsInt())
        owner = body["playerBody"]["playerId"].GetInt();
    if (owner > 0) setSecret(owner, answer.inner["playerSecret"].GetString());
}

ProtocolClient::Answer ProtocolClient::sendInner(const std::string& inner) {
    // The same digits go into the envelope and into the key derivation; the receiver can only open
    // the text if both agree.
    std::string keyText = std::to_string(keySeconds);
    return postGame("{ \"key\" : " + keyText + ", \"hashedStr\" : \"" + encipher(inner, keyText) + "\" }");
}

// Sends the body untouched, so tests can also post malformed envelopes. If the answer is no
// envelope, status and outerText are still filled in and inner stays null.
ProtocolClient::Answer ProtocolClient::postGame(const std::string& rawBody) {
    Answer answer;
    auto [status, body] = post("/Game", rawBody);
    answer.status = status;
    answer.outerText = body;
    rapidjson::Document outer;
    outer.Parse(body.c_str(), body.size());
    if (outer.HasParseError() || !outer.IsObject() || !outer.HasMember("key") || !outer["key"].IsString() ||
        !outer.HasMember("hashedStr") || !outer["hashedStr"].IsString())
        return answer;
    // The key comes from the answer's own envelope, where it is a string, and not from keySeconds.
    answer.innerText = decipher(outer["hashedStr"].GetString(), outer["key"].GetString());
    answer.inner.Parse(answer.innerText.c_str(), answer.innerText.size());
    keepSecret(answer);
    return answer;
}

std::pair<int, std::string> ProtocolClient::post(const std::string& path, const std::string& body) {
    auto res = _http->Post(path.c_str(), body, "application/json; charset=utf-8");
    // httplib gives an empty result when no response arrived, which becomes status 0.
    if (!res) return {0, ""};
    return {res->status, res->body};
}

std::pair<int, std::string> ProtocolClient::get(const std::string& path) {
    auto res = _http->Get(path.c_str());
    if (!res) return {0, ""};
    return {res->status, res->body};
}

}  // namespace gildmarch::testing
