#pragma once
#include <string>

// The host app's AES-256 cipher (the Java class AES256Crypt), reached
// through the engine's JNI bridge.
class CStringAESCrypt {
public:
    // Cipher text as base64; "0" when the host's cipher is missing, "" when
    // it could not encipher.
    static std::string AES256EncryptWithKey(const std::string& text, const std::string& key, const std::string& iv);
    // Logs "AES256DecryptWithKey: Start". Plain text; "0" when the host's
    // cipher is missing, "" when the text does not decipher.
    static std::string AES256DecryptWithKey(const std::string& text, const std::string& key, const std::string& iv);
    // Uncalled forms kept for their callers' sake: always "dummy".
    static std::string AES256EncryptWithKey(const std::string& text, const std::string& key);
    static std::string AES256DecryptWithKey(const std::string& text, const std::string& key);
};
