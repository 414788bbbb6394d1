/*
 * Builds registration requests and reads members out of answers without tripping rapidjson's
 * assertions on absent members or wrong types.
 */
#pragma once

#include "ProtocolClient.h"

#include <rapidjson/document.h>

#include <string>

namespace gildmarch::testing {

inline std::string registrationBody(const std::string& name, int hero = 2) {
    return "{ \"udid\" : \"0000\", \"fbid\" : \"0\", \"playerName\" : \"" + name +
           "\", \"selectedHero\" : " + std::to_string(hero) + " }";
}

// Registers as player 0, since no id exists yet, and returns the new id or -1. The client has
// filed the secret by then, so tests can send as that player at once.
inline int registerPlayer(ProtocolClient& client, const std::string& name, int hero = 2) {
    auto answer = client.send(0, "registration_register", registrationBody(name, hero));
    const auto& body = answer.resBody();
    return body.IsObject() && body.HasMember("newPlayerId") && body["newPlayerId"].IsInt()
               ? body["newPlayerId"].GetInt()
               : -1;
}

// Member of an answer value, or a null value when absent.
inline const rapidjson::Value& at(const rapidjson::Value& object, const char* name) {
    static const rapidjson::Value none;
    if (!object.IsObject()) return none;
    auto it = object.FindMember(name);
    return it == object.MemberEnd() ? none : it->value;
}

// A missing or non-integer member gives -999999, which stands out in a failed check.
inline int intAt(const rapidjson::Value& object, const char* name) {
    const rapidjson::Value& v = at(object, name);
    return v.IsInt() ? v.GetInt() : -999999;
}

}  // namespace gildmarch::testing
