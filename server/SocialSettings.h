#pragma once

#include <rapidjson/document.h>

#include <cstdint>
#include <string>

namespace gildmarch::server {

// The social members of the settings file; every one optional.
struct SocialSettings {
    int32_t maxFriends = 50;
    int32_t maxInvites = 10;
    // Gems each side of an accepted invitation finds in its mail.
    int32_t inviteRewardGems = 10;
    // Gold a shared battle result pays (a level share pays fbShareProgressReward).
    int32_t battleShareGold = 100;
    // The social network's address ("https://127.0.0.1:port"); empty: no
    // social network, so every per-app id is unknown.
    std::string socialNetworkAddress;
    // The CA file that verifies it; empty: the server's own CA.
    std::string socialNetworkCaFile;
    // How long a peer's verified network id stays good for a registration.
    int32_t verificationSeconds = 600;

    // Reads the members present in `doc`; false with `error` on a bad one.
    static bool read(const rapidjson::Value& doc, SocialSettings& settings, std::string& error);
};

}  // namespace gildmarch::server
