// The server's JSON reading: a document parsed as requests are, and the
// typed member reads every action uses, on each member of an object.
#include <string>
#include <string_view>

#include "Json.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    rapidjson::Document document;
    std::string_view text(reinterpret_cast<const char*>(data), size);
    if (!gildmarch::server::Json::parse(document, text, true) || !document.IsObject()) return 0;
    for (auto& member : document.GetObject()) {
        const char* name = member.name.GetString();
        gildmarch::server::Json::int32(document, name);
        gildmarch::server::Json::text(document, name);
        gildmarch::server::Json::member(document, name);
    }
    return 0;
}
