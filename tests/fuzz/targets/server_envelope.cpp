// The server's "/Game" body: the outer JSON envelope, its key, base64 and
// cipher (inputs that decipher go on into the inner request). Invariant:
// an accepted request's inner text, read again by the server's JSON reader,
// names the same action and player (one reading of the request).
#include <string>

#include "FuzzCheck.h"
#include "GameRequest.h"
#include "Json.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::InputClock clock;
    auto request = gildmarch::server::GameRequest::parse(std::string(reinterpret_cast<const char*>(data), size));
    if (!request.ok()) return 0;
    rapidjson::Document inner;
    fuzz::require(gildmarch::server::Json::parse(inner, request.innerText(), true) && inner.IsObject(),
                  "an accepted inner text is a JSON object");
    fuzz::require(gildmarch::server::Json::text(inner, "actionKey").value_or("") == request.actionKey() &&
                      gildmarch::server::Json::int32(inner, "playerId").value_or(0) == request.playerId(),
                  "the inner text read again names the same action and player");
    return 0;
}
