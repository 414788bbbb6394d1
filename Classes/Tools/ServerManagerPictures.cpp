// ServerManager: the profile-picture cache and its waiting listeners.
#include "Tools/ServerManager.h"

#include <algorithm>
#include <map>
#include <vector>

#include "base/Log.h"
#include "base/RefPtr.h"
#include "sprites/Sprite.h"
#include "Tools/RequestEventHandler/FBProfilePicEventDelegate.h"

namespace {

struct ProfilePics {
    std::map<std::string, engine::RefPtr<engine::Sprite>> byId;
    std::vector<FBProfilePicEventDelegate*> waiting;  // not owned: delegates leave before they die
};

ProfilePics& profilePics()
{
    static ProfilePics pics;
    return pics;
}

}  // namespace

engine::Sprite* ServerManager::getFbProfilePic(const std::string& fbid, FBProfilePicEventDelegate* delegate)
{
    ProfilePics& pics = profilePics();
    auto found = pics.byId.find(fbid);
    if (found != pics.byId.end()) return found->second.get();
    if (delegate && std::find(pics.waiting.begin(), pics.waiting.end(), delegate) == pics.waiting.end())
        pics.waiting.push_back(delegate);
    requestFbProfilePic(fbid);
    return nullptr;
}

void ServerManager::requestFbProfilePic(const std::string& fbid)
{
    if (fbid.empty() || fbid == "0") {
        engine::log("incorect facebookId string, return");
        return;
    }
    // The placeholder marks the download as running; the download itself joins
    // with the server client's requests and ends in fbProfilePicDownloaded.
    profilePics().byId[fbid] = engine::Sprite::createWithSpriteFrameName("common_facebook_profile_pic.png");
}

void ServerManager::removeFbProfileEventDelegate(FBProfilePicEventDelegate* delegate)
{
    auto& waiting = profilePics().waiting;
    waiting.erase(std::remove(waiting.begin(), waiting.end(), delegate), waiting.end());
}

bool ServerManager::isFbProfilePicDelegateWaiting(const FBProfilePicEventDelegate* delegate)
{
    const auto& waiting = profilePics().waiting;
    return std::find(waiting.begin(), waiting.end(), delegate) != waiting.end();
}

void ServerManager::fbProfilePicDownloaded(const std::string& fbid, engine::Sprite* picture)
{
    ProfilePics& pics = profilePics();
    if (picture) pics.byId[fbid] = picture;
    // A copy: a delegate may remove itself (or others) while it is told.
    const std::vector<FBProfilePicEventDelegate*> told = pics.waiting;
    for (FBProfilePicEventDelegate* delegate : told) {
        if (!isFbProfilePicDelegateWaiting(delegate)) continue;
        if (delegate->handleGetProfilePicCompleted(fbid, picture)) removeFbProfileEventDelegate(delegate);
    }
}

void ServerManager::purgeFbProfilePics()
{
    profilePics().byId.clear();
    profilePics().waiting.clear();
}
