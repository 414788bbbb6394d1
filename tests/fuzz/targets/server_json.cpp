// The server's JSON reading: a document parsed as requests are, and the
// typed member reads every action uses, on each member of an object.
// Invariant: a document the reader takes, written out, reads back into the
// same document (the reader and the answers' writer agree); numbers with a
// fraction or an exponent to the reader's precision, a few units in the
// last place.
#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>

#include "FuzzCheck.h"
#include "Json.h"

namespace {
bool same(const rapidjson::Value& a, const rapidjson::Value& b)
{
    if (a.IsDouble() || b.IsDouble()) {
        if (!a.IsNumber() || !b.IsNumber()) return false;
        const double x = a.GetDouble(), y = b.GetDouble();
        return std::fabs(x - y) <= 1e-12 * std::max(std::fabs(x), std::fabs(y));
    }
    if (a.GetType() != b.GetType()) return false;
    if (a.IsArray()) {
        if (a.Size() != b.Size()) return false;
        for (rapidjson::SizeType i = 0; i < a.Size(); ++i)
            if (!same(a[i], b[i])) return false;
        return true;
    }
    if (a.IsObject()) {
        if (a.MemberCount() != b.MemberCount()) return false;
        for (auto m = a.MemberBegin(), n = b.MemberBegin(); m != a.MemberEnd(); ++m, ++n)
            if (!(m->name == n->name) || !same(m->value, n->value)) return false;
        return true;
    }
    return a == b;
}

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
    fuzz::require(gildmarch::server::Json::parse(again, once, true) && same(document, again),
                  "a document written out reads back into the same document");
    if (!document.IsObject()) return 0;
    for (auto& member : document.GetObject()) {
        const char* name = member.name.GetString();
        gildmarch::server::Json::int32(document, name);
        gildmarch::server::Json::text(document, name);
        gildmarch::server::Json::member(document, name);
    }
    return 0;
}
