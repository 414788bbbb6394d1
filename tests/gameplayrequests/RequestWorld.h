#pragma once
#include <string>
#include <vector>

#include "../popups/PopupWorld.h"
#include "Core/GameManager.h"
#include "Tools/ServerManager.h"
#include "base/Log.h"

namespace requesttest {

// The popup world with the sample general data, fresh records in a private
// writable folder and a fresh server client whose requests are only noted:
// a test reads the bodies sent and hands answers straight to completions.
class RequestWorld : public popuptest::PopupWorld {
public:
    RequestWorld();
    ~RequestWorld();

    ServerManager* client() const { return ServerManager::sharedManager(); }
    GameManager* game() const { return GameManager::sharedManager(); }

    struct Sent {
        std::string actionKey;
        std::string body;
    };
    const std::vector<Sent>& sent() const { return _sent; }
    std::string lastBody() const { return _sent.empty() ? "" : _sent.back().body; }

    // Makes the inner answer of `resBody` the answer being handled.
    void answer(const std::string& actionKey, const std::string& resBody);
    // The records as the preference store holds them, loaded afresh.
    void reloadRecords();
    int unexpectedPopups() const { return logs.count("ServerManager::showUnexpectedErrorPopup()"); }

    // An owned card of the album, with a unique id of its own.
    Item* own(int devilId, int level = 1);
    Item* ownElement(int elementId);

    engine::LogCapture logs{true};

private:
    std::string _folder;
    std::vector<Sent> _sent;
};

}  // namespace requesttest
