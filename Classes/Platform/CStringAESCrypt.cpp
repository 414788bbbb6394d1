/*
 * Hands encryption and decryption to a static Java class, with one helper making the call and
 * turning its status into a string. Results and failures share the return value, so callers have
 * to tell "0" and "" from real text.
 */
#include "Platform/CStringAESCrypt.h"

#include "base/Log.h"
#include "jni/JniBridge.h"

namespace {

const char* const cipherClass = "com/tarnwick/gildmarchapp/AES256Crypt";
const char* const threeTextsToText = "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)Ljava/lang/String;";

std::string callCipher(const char* method, const std::string& text, const std::string& key, const std::string& iv)
{
    std::string out;
    // The Java methods take iv, key, text, the reverse of this helper's order. All three are
    // strings, so a swap would still compile and match the signature.
    engine::JniStatus status =
        engine::JniBridge::callStaticStringMethod(out, cipherClass, method, threeTextsToText, iv, key, text);
    if (status == engine::JniStatus::Missing) return "0";
    if (status != engine::JniStatus::Ok) return "";
    return out;
}

}  // namespace

std::string CStringAESCrypt::AES256EncryptWithKey(const std::string& text, const std::string& key,
                                                  const std::string& iv)
{
    return callCipher("encrypt", text, key, iv);
}

std::string CStringAESCrypt::AES256DecryptWithKey(const std::string& text, const std::string& key,
                                                  const std::string& iv)
{
    engine::log("AES256DecryptWithKey: Start");
    return callCipher("decrypt", text, key, iv);
}

// Leaving out the iv selects these overloads, which ignore both arguments and never reach the
// host.
std::string CStringAESCrypt::AES256EncryptWithKey(const std::string&, const std::string&) { return "dummy"; }

std::string CStringAESCrypt::AES256DecryptWithKey(const std::string&, const std::string&) { return "dummy"; }
