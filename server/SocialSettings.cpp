/*
 * Fills the social settings from a JSON object, checking each member's type and the range of the
 * numbers. An absent member keeps its default; the first bad one stops the reading and is named in
 * the error.
 */
#include "SocialSettings.h"

namespace gildmarch::server {

namespace {

// Both bounds are themselves allowed. IsInt also turns down 10.0 and numbers beyond 32 bits. A
// maxFriends of 0 gives "maxFriends must be an integer from 1 to 1000".
bool readInt(const rapidjson::Value& doc, const char* name, int32_t& out, int32_t low, int32_t high,
             std::string& error) {
    auto found = doc.FindMember(name);
    if (found == doc.MemberEnd()) return true;
    if (!found->value.IsInt() || found->value.GetInt() < low || found->value.GetInt() > high) {
        error = std::string(name) + " must be an integer from " + std::to_string(low) + " to " + std::to_string(high);
        return false;
    }
    out = found->value.GetInt();
    return true;
}

bool readText(const rapidjson::Value& doc, const char* name, std::string& out, std::string& error) {
    auto found = doc.FindMember(name);
    if (found == doc.MemberEnd()) return true;
    if (!found->value.IsString()) {
        error = std::string(name) + " must be a string";
        return false;
    }
    out = found->value.GetString();
    return true;
}

}  // namespace

// The chain stops at the first failure, and the settings then already hold the members read before
// it. FindMember needs doc to be an object.
bool SocialSettings::read(const rapidjson::Value& doc, SocialSettings& s, std::string& error) {
    return readInt(doc, "maxFriends", s.maxFriends, 1, 1000, error) &&
           readInt(doc, "maxInvites", s.maxInvites, 0, 1000, error) &&
           readInt(doc, "inviteRewardGems", s.inviteRewardGems, 0, 100000, error) &&
           readInt(doc, "battleShareGold", s.battleShareGold, 0, 1000000, error) &&
           readText(doc, "socialNetworkAddress", s.socialNetworkAddress, error) &&
           readText(doc, "socialNetworkCaFile", s.socialNetworkCaFile, error) &&
           readInt(doc, "verificationSeconds", s.verificationSeconds, 0, 86400, error);
}

}  // namespace gildmarch::server
