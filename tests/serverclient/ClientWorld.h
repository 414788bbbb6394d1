#pragma once
#include <string>
#include <vector>

#include "../popups/PopupWorld.h"
#include "Core/GameManager.h"
#include "Popup/SimpleNoticePopup.h"
#include "Tools/ServerManager.h"
#include "base/Log.h"
#include "network/HttpRequest.h"

namespace clienttest {

// What the server client handed to its transport, kept until the test answers.
struct SentRequest {
    engine::RefPtr<engine::HttpRequest> request;
    std::string url;
    std::string tag;
    std::string body;
    std::vector<std::string> headers;
    bool isGet = false;
};

// The popup world with the sample general data and texts, fresh records in a
// private writable folder, the host's classes in a JVM (for the cipher) and a
// fresh server client whose requests wait here for canned answers.
class ClientWorld : public popuptest::PopupWorld {
public:
    static constexpr long kRequestTime = 1700000000;
    static constexpr const char* kAnswerKey = "1700000123";

    ClientWorld();
    ~ClientWorld();

    ServerManager* client() const { return ServerManager::sharedManager(); }
    GameManager* game() const { return GameManager::sharedManager(); }
    const std::string& folder() const { return _folder; }

    // The app closes and starts again: a new server client over the saved
    // records (requests still waiting stay answerable).
    void restartClient();

    // ---- what went out
    const std::vector<SentRequest>& sent() const { return _sent; }
    size_t pendingCount() const { return _pending.size(); }
    // The deciphered inner text of a posted envelope ("" when it does not open).
    static std::string innerOf(const SentRequest& request);
    std::string lastInner() const { return _sent.empty() ? "" : innerOf(_sent.back()); }

    // ---- answers to the oldest request still waiting
    // An inner answer text enciphered into an envelope under kAnswerKey.
    void answer(const std::string& inner);
    void answerOuter(const std::string& outerBody);
    void failTransfer(long status = -1, const std::string& error = "Couldn't connect to server");
    void noResponse();
    // A file download: the status and the bytes.
    void answerFile(long status, const std::string& bytes);

    // ---- popups
    RQPopup* top() const { return popups()->topOfStack(); }
    SimpleNoticePopup* topNotice() const { return dynamic_cast<SimpleNoticePopup*>(top()); }
    std::string topBody() const;
    std::string topTitle() const;
    GamePopupManager* popups() const { return GamePopupManager::sharedInstance(); }
    void settle() { clock.advance(0.5f); }
    // Taps the close (OK) button of the popup on top and lets it hide.
    void closeTop();

    // The preference file's and the patch record's bytes, as the disk holds them.
    std::string storedBytes() const;
    static std::string text(MessageKey key);

    engine::LogCapture logs{true};

private:
    void deliver(engine::HttpResponse* response);
    void installTransport();

    std::string _folder;
    std::vector<SentRequest> _sent;
    std::vector<engine::RefPtr<engine::HttpRequest>> _pending;
};

// An inner answer with the members the dispatcher reads.
std::string innerAnswer(const std::string& actionKey, const std::string& resBody, int playerId = 0,
                        int gameLogId = 77);
std::string refusal(const std::string& reason, const std::string& resBody = "{}", int playerId = 0);

}  // namespace clienttest
