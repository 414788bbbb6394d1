#pragma once
#include <string>

namespace engine {
class Sprite;
}

// Waits for social-network profile pictures from the server client. A
// delegate leaves the server client's list when it is destroyed, so a
// closed screen is never told (the list does not keep screens alive).
class FBProfilePicEventDelegate {
public:
    virtual ~FBProfilePicEventDelegate();
    // A download for the id ended; picture is null when it failed. Answer true
    // when done waiting, so the server client drops this delegate.
    virtual bool handleGetProfilePicCompleted(const std::string& fbid, engine::Sprite* picture) = 0;
};
