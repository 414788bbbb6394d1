// The server's JSON reading: a document parsed as requests are, and the
// typed member reads every action uses, on each member of an object.
// Invariant: a document the reader takes, written out, reads back into the
// same text (the reader and the answers' writer agree).
#include <string>
#include <string_view>

#include "FuzzCheck.h"
#include "Json.h"

namespace {
std::string written(const rapidjson::Document& document)
{
    rapidjson::StringBuffer buffer;
    gildmarch::server::JsonWriter writer(buffer);
    document.Accept(writer);
    return gildmarch::server::Json::finish(buffer);
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::InputClock clock;
    rapidjson::Document document;
    std::string_view text(reinterpret_cast<const char*>(data), size);
    if (!gildmarch::server::Json::parse(document, text, true)) return 0;
    const std::string once = written(document);
    rapidjson::Document again;
    fuzz::require(gildmarch::server::Json::parse(again, once, true) && written(again) == once,
                  "a document written out reads back into the same text");
    if (!document.IsObject()) return 0;
    for (auto& member : document.GetObject()) {
        const char* name = member.name.GetString();
        gildmarch::server::Json::int32(document, name);
        gildmarch::server::Json::text(document, name);
        gildmarch::server::Json::member(document, name);
    }
    return 0;
}
