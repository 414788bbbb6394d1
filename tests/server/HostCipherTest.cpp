// The host app's Java cipher and the server read each other's texts: the
// Java side enciphers requests the server answers, and deciphers the answers.
#include "ProtocolHelpers.h"
#include "TestServer.h"
#include "WireCipher.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>

using namespace gildmarch::testing;
using gildmarch::server::WireCipher;

namespace {

// Runs the Java peer over the given request lines and answers its output lines.
std::vector<std::string> runJavaPeer(const std::string& dir, const std::vector<std::string>& lines) {
    std::string input = dir + "/cipher-peer.txt";
    {
        // The inner block closes the stream, which flushes the file before the Java process opens
        // it.
        std::ofstream out(input);
        for (const auto& line : lines) out << line << "\n";
    }
    // The paths are quoted so that spaces in them survive the shell.
    std::string command = std::string("\"") + GILDMARCH_JAVA + "\" -cp \"" + GILDMARCH_CIPHER_PEER_CLASSPATH +
                          "\" CipherPeer \"" + input + "\"";
    std::vector<std::string> output;
    FILE* pipe = popen(command.c_str(), "r");
    // An empty result makes the callers' size checks fail, so a peer that could not be started
    // doesn't pass unnoticed.
    if (!pipe) return output;
    std::string line;
    // The character is held in an int so that EOF stays distinct from the byte 0xFF. Only lines
    // ended by a newline are kept.
    for (int c; (c = std::fgetc(pipe)) != EOF;) {
        if (c == '\n') {
            output.push_back(line);
            line.clear();
        } else {
            line.push_back(static_cast<char>(c));
        }
    }
    pclose(pipe);
    return output;
}

// Builds one request line for the peer: the mode, the IV, the key and the text, separated by
// spaces. IV and key are both derived from the same key text.
std::string line(char mode, const std::string& keyText, const std::string& text) {
    return std::string(1, mode) + " " + ProtocolClient::ivFor(keyText) + " " + ProtocolClient::keyFor(keyText) + " " +
           text;
}

// Runs in two rounds: Java enciphers the requests and the server answers them, then Java deciphers
// the answers and the result is compared with what the C++ client read.
TEST(HostCipher, JavaAndServerDecipherEachOther) {
    TestServer server;
    auto client = server.client();
    struct Request {
        const char* key;
        const char* body;
        std::string keyText;
    } requests[] = {
        {"system_checkUpdate", R"({ "gameScene" : "mainMenu" })", "1700000000"},
        {"registration_register", R"({ "udid" : "0000", "fbid" : "0", "playerName" : "魔王 Zed", "selectedHero" : 1 })",
         "1712345678"},
    };
    std::vector<std::string> encipher;
    for (const auto& r : requests)
        encipher.push_back(
            line('E', r.keyText, WireCipher::base64Encode(ProtocolClient::innerText(0, "1.0.0", 0, r.key, r.body))));
    auto ciphers = runJavaPeer(server.dataDir(), encipher);
    ASSERT_EQ(ciphers.size(), std::size(requests));

    std::vector<std::string> decipher;
    std::vector<std::string> serverPlain;
    // Output lines match input lines by position, so ciphers[i] belongs to requests[i].
    for (size_t i = 0; i < ciphers.size(); ++i) {
        // The key goes out as a bare JSON number, while the answer's key is read as a string
        // further down.
        auto answer =
            client.postGame("{ \"key\" : " + requests[i].keyText + ", \"hashedStr\" : \"" + ciphers[i] + "\" }");
        ASSERT_EQ(answer.actionKey(), requests[i].key) << answer.innerText;
        rapidjson::Document outer;
        outer.Parse(answer.outerText.c_str());
        // The answer is deciphered with the key text it carries itself, not with the one from the
        // request.
        decipher.push_back(line('D', outer["key"].GetString(), outer["hashedStr"].GetString()));
        serverPlain.push_back(answer.innerText);
    }
    // This overwrites the first round's input file, which is no longer needed because that peer
    // has already finished.
    auto plains = runJavaPeer(server.dataDir(), decipher);
    ASSERT_EQ(plains.size(), serverPlain.size());
    // Text that is not valid base64 becomes "?", which shows up as a mismatch instead of an
    // exception.
    for (size_t i = 0; i < plains.size(); ++i)
        EXPECT_EQ(WireCipher::base64Decode(plains[i]).value_or("?"), serverPlain[i]);
}

// Needs no server: for the same key text and inner text, the Java peer and WireCipher must produce
// exactly the same cipher text.
TEST(HostCipher, JavaMatchesTheGoldenVector) {
    std::string inner =
        ProtocolClient::innerText(0, "1.0.0", 0, "system_checkUpdate", R"({ "gameScene" : "mainMenu" })");
    auto out = runJavaPeer(GILDMARCH_BINARY_DIR, {line('E', "1700000000", WireCipher::base64Encode(inner))});
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0], WireCipher("1700000000").encipher(inner));
}

}  // namespace
