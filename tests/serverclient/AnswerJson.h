/*
 * Edits one value inside a JSON text: the text is parsed into a tree, a dotted path is walked down
 * to the value, and the changed tree is written out as compact text. At each step the value
 * reached so far, not the path, decides whether a name is read as an array index or as a member
 * name.
 */
#pragma once
#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <string>

namespace clienttest {

// A JSON text with one member replaced, added or (value nullptr) removed.
// The path names nested members with dots ("loginRowRewards.gemReward") and
// array elements by their index ("heroCardData.1.isHeroCardUnlocked").
inline std::string withMember(const std::string& json, const std::string& path, const char* valueJson)
{
    rapidjson::Document doc;
    doc.Parse(json.c_str(), json.size());
    rapidjson::Value* at = &doc;
    std::string rest = path;
    while (true) {
        const size_t dot = rest.find('.');
        const std::string name = rest.substr(0, dot);
        const bool last = dot == std::string::npos;
        if (at->IsArray()) {
            rapidjson::Value& element = (*at)[static_cast<rapidjson::SizeType>(std::stoi(name))];
            if (last) {
                rapidjson::Document value(&doc.GetAllocator());
                // An array element is never taken out: a null valueJson writes null in its place,
                // so later elements keep their index.
                value.Parse(valueJson ? valueJson : "null");
                element.CopyFrom(value, doc.GetAllocator());
                break;
            }
            at = &element;
        } else if (last) {
            // Without the removal the name would occur twice. RemoveMember fills the gap with the
            // last member and AddMember appends, so setting a to 9 in {"a":1,"b":2,"c":3} gives c,
            // b, a.
            at->RemoveMember(name.c_str());
            if (valueJson) {
                rapidjson::Document value(&doc.GetAllocator());
                value.Parse(valueJson);
                rapidjson::Value copy(value, doc.GetAllocator());
                at->AddMember(rapidjson::Value(name.c_str(), doc.GetAllocator()), copy, doc.GetAllocator());
            }
            break;
        } else {
            at = &(*at)[name.c_str()];
        }
        rest = rest.substr(dot + 1);
    }
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    doc.Accept(writer);
    return buffer.GetString();
}

}  // namespace clienttest
