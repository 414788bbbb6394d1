#pragma once
#include <string>

#include "base/Ref.h"
#include "base/RefPtr.h"
#include "base/String.h"

namespace engine {
class Sprite;
}
class FBProfilePicEventDelegate;

// The game-server client. This far it holds the key-text helpers that the
// general-data loader shares with the request cipher, the profile-picture
// cache the player cells read, and the battle's requests: each stores its
// action key and body as the current request and posts it.
class ServerManager : public engine::Ref {
public:
    static ServerManager* sharedManager();

    virtual engine::String* getCurActionKey() const { return _curActionKey.get(); }
    virtual void setCurActionKey(engine::String* key);
    virtual engine::String* getCurReqBodyStr() const { return _curReqBodyStr.get(); }
    virtual void setCurReqBodyStr(engine::String* body);
    // Posts the current request.
    void doHttpAction();

    // The battle's requests (ServerManagerInGame.cpp).
    void inGame_submitBattleResult();
    void inGame_revive();

    // The last 32 characters of 32 "0" followed by the text.
    static std::string getLeadingZeros32(const std::string& text);
    // The last 16 characters of 16 "0" followed by the text.
    static std::string getLeadingZeros16(const std::string& text);

    // The cached picture of the id: a placeholder while its download runs, the
    // picture afterwards. Null when nothing is cached yet: the delegate then
    // waits in the list (once, never null) and the picture is asked for.
    static engine::Sprite* getFbProfilePic(const std::string& fbid, FBProfilePicEventDelegate* delegate);
    // Nothing happens for a delegate that is not waiting.
    static void removeFbProfileEventDelegate(FBProfilePicEventDelegate* delegate);
    // Where a download ends: a picture replaces the placeholder; every waiting
    // delegate is told, and those answering true leave the list.
    static void fbProfilePicDownloaded(const std::string& fbid, engine::Sprite* picture);
    static bool isFbProfilePicDelegateWaiting(const FBProfilePicEventDelegate* delegate);
    // Forgets every cached picture and waiting delegate.
    static void purgeFbProfilePics();

private:
    ServerManager();
    void setCurrentRequest(const char* actionKey, const std::string& body);
    static void requestFbProfilePic(const std::string& fbid);

    engine::RefPtr<engine::String> _curActionKey;
    engine::RefPtr<engine::String> _curReqBodyStr;
};
