#pragma once
#include <string>

namespace engine {
class Sprite;
}

// Waits for social-network profile pictures from the server client.
class FBProfilePicEventDelegate {
public:
    virtual ~FBProfilePicEventDelegate() = default;
    // A download for the id ended; picture is null when it failed. Answer true
    // when done waiting, so the server client drops this delegate.
    virtual bool handleGetProfilePicCompleted(const std::string& fbid, engine::Sprite* picture) = 0;
};
