/*
 * Sends broken or disallowed requests to a running test server and checks how it refuses them. The
 * helpers build a request from the inside out: inner writes the request text, sealed enciphers it
 * and envelope wraps the result, so a case can spoil one layer and keep the others well formed.
 * The parameterised suite runs its table through a single test body that looks at the answer, the
 * log and the player count. The separate tests cover what a table row cannot show, such as a
 * storage fault halfway through a registration. Each test builds its own TestServer.
 */
#include "ProtocolHelpers.h"
#include "TestServer.h"
#include "WireCipher.h"

#include <gtest/gtest.h>

using namespace gildmarch::testing;

namespace {

// Both arguments are pasted in as raw JSON, so the caller adds the quotes of a string. That is how
// a case can send the key as "1700000000" in quotes, or hashedStr as the bare number 5.
std::string envelope(const std::string& keyJson, const std::string& hashedJson) {
    return "{ \"key\" : " + keyJson + ", \"hashedStr\" : " + hashedJson + " }";
}

// The same keyText enciphers the request and goes into the envelope, so the server can open it and
// the refusal must come from what is inside. The wrong-key case calls envelope directly to make
// the two differ.
std::string sealed(const std::string& inner, const std::string& keyText = "1700000000") {
    return envelope(keyText, "\"" + ProtocolClient::encipher(inner, keyText) + "\"");
}

// body and playerId are raw JSON, so a case can pass "\"7\"" to send a string where a number
// belongs. actionKey is put between quotes without escaping.
std::string inner(const std::string& actionKey, const std::string& body, const std::string& playerId = "0") {
    return "{ \"playerId\" : " + playerId +
           " , \"version\" : \"1.0.0\" , \"patchCnt\" : 0, \"platform\" : "
           "\"android\", \"actionKey\" : \"" +
           actionKey + "\", \"reqBody\" : " + body + ", \"b_Env\" : 0 }";
}

struct BadInput {
    const char* what;
    std::string body;
    const char* reason;
    const char* logged;  // part of the fault the log line names
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name when it fails,
// instead of the bytes of the struct.
void PrintTo(const BadInput& input, std::ostream* os) {
    *os << input.what;
}

class Refusals : public ::testing::TestWithParam<BadInput> {};

TEST_P(Refusals, EveryBadInputGetsItsRefusalAndChangesNothing) {
    TestServer server;
    auto client = server.client();
    // Read before the request, because the last count is compared with it: a refused registration
    // must not leave a row behind.
    long long playersBefore = server.count("SELECT COUNT(*) FROM players");
    const BadInput& c = GetParam();
    auto answer = client.postGame(c.body);
    // A refusal is still HTTP 200. The error shows in the enciphered answer, as the action key
    // "error" with a reason.
    EXPECT_EQ(answer.status, 200);
    // Stops the test here if the answer did not open, since the checks below read fields from
    // inside it.
    ASSERT_TRUE(answer.opened()) << answer.outerText;
    EXPECT_EQ(answer.actionKey(), "error");
    EXPECT_EQ(answer.reason(), c.reason);
    EXPECT_GT(answer.gameLogId(), 0);
    EXPECT_TRUE(answer.resBody().IsObject());
    // The client sees the general reason, while the log also has to name the exact fault. Many
    // cases share "UnExpectedError", so c.logged is what shows that the intended check refused
    // them.
    EXPECT_TRUE(server.logContains(std::string("reason=") + c.reason)) << c.what;
    EXPECT_TRUE(server.logContains(c.logged)) << c.what;
    EXPECT_EQ(server.count("SELECT COUNT(*) FROM players"), playersBefore);
    // The server is still there for the next request.
    EXPECT_EQ(client.send(0, "handshake", "{}").actionKey(), "handshake");
}

const std::string kRegister = "registration_register";

// The cases go from the outer layer inwards: envelope, cipher, inner request, then the body of a
// single action. Each spoils one thing. The wrong-key case enciphers with 1700000000 but announces
// 1700000001, and the cut text keeps 24 base64 characters, which is 18 bytes. Limits are tried one
// step over: 2147483648 is the largest 32-bit integer plus one, and "sixteen-chars-xx" has 16
// characters where 15 are allowed.
INSTANTIATE_TEST_SUITE_P(
    Inputs, Refusals,
    ::testing::Values(
        BadInput{"not JSON", "hello", "UnExpectedError", "not a JSON object"},
        BadInput{"JSON array", "[1,2]", "UnExpectedError", "not a JSON object"},
        BadInput{"key as a string", envelope("\"1700000000\"", "\"abc=\""), "UnExpectedError", "key is not an integer"},
        BadInput{"key with a fraction", envelope("1700000000.5", "\"abc=\""), "UnExpectedError",
                 "key is not an integer"},
        BadInput{"hashedStr a number", envelope("1700000000", "5"), "UnExpectedError", "hashedStr is not a string"},
        BadInput{"bad base64", envelope("1700000000", "\"%%%%\""), "UnExpectedError", "not base64"},
        BadInput{"cipher unreachable on the client", envelope("1700000000", "\"0\""), "UnExpectedError", "not base64"},
        BadInput{"wrong key",
                 envelope("1700000001", "\"" + ProtocolClient::encipher(inner("handshake", "{}"), "1700000000") + "\""),
                 "UnExpectedError", "wrong key or padding"},
        BadInput{"cut cipher text",
                 envelope("1700000000",
                          "\"" + ProtocolClient::encipher(inner("handshake", "{}"), "1700000000").substr(0, 24) + "\""),
                 "UnExpectedError", "wrong key or padding"},
        BadInput{"inner not an object", sealed("[\"handshake\"]"), "UnExpectedError",
                 "inner request is not a JSON object"},
        BadInput{"inner not JSON", sealed("handshake"), "UnExpectedError", "inner request is not a JSON object"},
        BadInput{"playerId a string", sealed(inner("handshake", "{}", "\"7\"")), "UnExpectedError", "playerId"},
        BadInput{"playerId beyond 32 bits", sealed(inner("handshake", "{}", "2147483648")), "UnExpectedError",
                 "playerId"},
        BadInput{
            "actionKey missing",
            sealed(
                R"({ "playerId" : 0 , "version" : "1.0.0" , "patchCnt" : 0, "platform" : "android", "reqBody" : {} })"),
            "UnExpectedError", "actionKey"},
        BadInput{"reqBody a string", sealed(inner("handshake", "\"{}\"")), "UnExpectedError", "reqBody"},
        BadInput{
            "version missing",
            sealed(
                R"({ "playerId" : 0 , "patchCnt" : 0, "platform" : "android", "actionKey" : "handshake", "reqBody" : {} })"),
            "UnExpectedError", "version"},
        BadInput{"name too long", sealed(inner(kRegister, registrationBody("sixteen-chars-xx"))), "UnExpectedError",
                 "longer than 15"},
        BadInput{"name with a control character", sealed(inner(kRegister, registrationBody("bad\\u0007name"))),
                 "UnExpectedError", "control characters"},
        BadInput{"empty name", sealed(inner(kRegister, registrationBody(""))), "UnExpectedError",
                 "playerName is empty"},
        BadInput{"hero out of range", sealed(inner(kRegister, registrationBody("Mira", 5))), "UnExpectedError",
                 "selectedHero"},
        BadInput{"hero a string",
                 sealed(inner(kRegister,
                              R"({ "udid" : "0000", "fbid" : "0", "playerName" : "Mira", "selectedHero" : "2" })")),
                 "UnExpectedError", "mistyped"},
        BadInput{"scene missing", sealed(inner("system_checkUpdate", "{}")), "UnExpectedError", "gameScene"},
        BadInput{"unknown player", sealed(inner("gameLogin_login", "{}", "4242")), "PlayerStatusIncorrect",
                 "unknown player"},
        BadInput{"negative player id", sealed(inner("system_checkUpdate", R"({ "gameScene" : "mainMenu" })", "-3")),
                 "PlayerStatusIncorrect", "unknown player"},
        BadInput{"login before registration", sealed(inner("gameLogin_login", "{}", "0")), "PlayerStatusIncorrect",
                 "unknown player"},
        BadInput{"token for an unknown player",
                 sealed(inner("pushNotification_UpdateToken", R"({"token" : "t" })", "77")), "PlayerStatusIncorrect",
                 "unknown player"},
        BadInput{"token missing", sealed(inner("pushNotification_UpdateToken", "{}")), "UnExpectedError", "token"}),
    [](const auto& info) {
        // GoogleTest wants test names of letters, digits and underscores, without duplicates. "key
        // as a string" becomes "key_as_a_string", so two cases must not differ in punctuation
        // alone.
        std::string name;
        // The cast matters because isalnum is undefined for a negative char.
        for (char ch : std::string(info.param.what)) name += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
        return name;
    });

TEST(RefusalEcho, RefusalEchoesThePlayerAndCarriesTheActionInTheLog) {
    TestServer server;
    auto client = server.client();
    int id = registerPlayer(client, "Quill");
    auto answer = client.send(id, "tutorial_updateTutorialStartState", R"({ "newTutorialState" : "14" })");
    EXPECT_EQ(answer.reason(), "UnExpectedError");
    EXPECT_EQ(answer.playerId(), id);
    EXPECT_TRUE(server.logContains("refused action=tutorial_updateTutorialStartState player=" + std::to_string(id)));
    // The refused update must leave the stored state at 1, the value the player still has after
    // registering.
    EXPECT_EQ(server.count("SELECT tutorial_state FROM players WHERE player_id = " + std::to_string(id)), 1);
}

// Makes a registration fail in the database after the server has started on it, and checks that
// neither the player nor any cards of theirs stay behind.
TEST(RefusalEcho, AStorageFaultMidRegistrationLeavesNoHalfPlayer) {
    TestServer server;
    auto client = server.client();
    registerPlayer(client, "First");  // the companion exists from here on
    // Without this table a storage call inside the next registration fails. It is dropped after
    // the first one, which needs the table to succeed.
    server.sql("DROP TABLE friends");
    long long players = server.count("SELECT COUNT(*) FROM players");
    auto answer = client.send(0, "registration_register", registrationBody("Second"));
    EXPECT_EQ(answer.reason(), "UnExpectedError");
    EXPECT_GT(answer.gameLogId(), 0);
    EXPECT_TRUE(server.logContains("fault=storage:"));
    EXPECT_EQ(server.count("SELECT COUNT(*) FROM players"), players);
    // Three cards and one make 4. Any card kept from the failed registration would raise the
    // count.
    EXPECT_EQ(server.count("SELECT COUNT(*) FROM owned_cards"), 4);  // First's three and the companion's
}

TEST(RefusalEcho, ActionKeysFromTheClientCannotForgeLogLines) {
    TestServer server;
    auto client = server.client();
    // The doubled backslash puts the two characters \n into the JSON, and the server's parser
    // turns them into a real line feed. Written to the log unchanged, the rest of the key would
    // look like a log line of its own.
    client.send(0, "x\\nrefused action=fake", "{}");  // a JSON-escaped line break
    EXPECT_FALSE(server.logContains("fake"));
    // The log shows a question mark in place of such a key, so the refusal is still recorded.
    EXPECT_TRUE(server.logContains("refused action=? player=0 reason="));
}

TEST(RefusalEcho, NotAnEnvelopeOverPlainHttpPathsToo) {
    TestServer server;
    auto client = server.client();
    EXPECT_EQ(client.get("/Game").first, 404);  // only POST speaks the protocol
    // The parentheses around the pair keep its commas from splitting the macro's arguments.
    EXPECT_EQ(client.get("/health"), (std::pair<int, std::string>{200, "ok"}));
}

}  // namespace
