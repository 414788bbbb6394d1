// Deeply nested JSON from a peer: refused with the ordinary refusal, and the
// server goes on serving. The inputs in data/ once overflowed the stack of
// the recursive parse and took the whole process down.
#include "Json.h"
#include "TestData.h"
#include "TestServer.h"

#include <gtest/gtest.h>

using namespace gildmarch::testing;
using gildmarch::server::Json;

namespace {

std::string sealedInner(const std::string& inner) {
    return "{ \"key\" : 1700000000, \"hashedStr\" : \"" + ProtocolClient::encipher(inner, "1700000000") + "\" }";
}

std::string nested(int depth, const std::string& core = "1") {
    return std::string(static_cast<size_t>(depth), '[') + core + std::string(static_cast<size_t>(depth), ']');
}

}  // namespace

TEST(Nesting, TheParserRefusesPastItsLimitAndCountsOnlyStructure) {
    rapidjson::Document doc;
    EXPECT_TRUE(Json::parse(doc, nested(Json::kMaxDepth)));
    EXPECT_FALSE(Json::parse(doc, nested(Json::kMaxDepth + 1)));
    // Brackets inside strings, escaped quotes included, are text.
    EXPECT_TRUE(Json::parse(doc, "[\"" + std::string(500, '[') + "\\\"" + std::string(500, '{') + "\"]"));
    EXPECT_FALSE(Json::parse(doc, readGzip("server_json-deep-array-stack-overflow.gz")));
}

TEST(Nesting, DeepBodiesAreRefusedAndTheServerGoesOnServing) {
    TestServer server;
    auto client = server.client();

    auto game = client.postGame(readGzip("server-http-body-game-deep-nesting.json.gz"));
    EXPECT_EQ(game.status, 200);
    EXPECT_EQ(game.reason(), "UnExpectedError");

    auto inner = client.postGame(sealedInner(readGzip("server_request-inner-json-stack-overflow.gz")));
    EXPECT_EQ(inner.reason(), "UnExpectedError");
    EXPECT_TRUE(server.logContains("fault=inner request is not a JSON object"));

    EXPECT_EQ(client.post("/dlFile", readGzip("server-http-body-dlfile-deep-nesting.json.gz")).first, 400);

    EXPECT_EQ(client.send(0, "handshake", "{}").actionKey(), "handshake");
}
