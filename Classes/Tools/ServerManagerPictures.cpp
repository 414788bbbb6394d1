// ServerManager: the profile-picture cache and its waiting listeners. Each
// id is downloaded at most once per run: the placeholder is cached before
// the request goes out, and a failed or refused download leaves it there.
// Pictures are decoded on the decoder's worker thread, not in a frame.
#include "Tools/ServerManager.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <vector>

#include "base/Log.h"
#include "base/RefPtr.h"
#include "network/HttpClient.h"
#include "network/HttpRequest.h"
#include "network/HttpResponse.h"
#include "sprites/Sprite.h"
#include "textures/Image.h"
#include "textures/ImageDecoder.h"
#include "textures/Texture2D.h"
#include "Tools/RequestEventHandler/FBProfilePicEventDelegate.h"

namespace {

const char* const kPlaceholderFrame = "common_facebook_profile_pic.png";
constexpr int kPictureSide = 128;

struct ProfilePics {
    std::map<std::string, engine::RefPtr<engine::Sprite>> byId;
    // Not owned: a delegate leaves the list in its destructor.
    std::vector<FBProfilePicEventDelegate*> waiting;
    std::string serviceAddress;
    ServerManager::RequestSender sender;
};

ProfilePics& profilePics()
{
    static ProfilePics pics;
    return pics;
}

// The id becomes a path segment of the picture's address: an id that is not
// a plain network id (letters, digits, ".", "_", "-") could name another
// path or a query, so it is never asked for.
bool isUsableId(const std::string& fbid)
{
    if (fbid.empty() || fbid == "0" || fbid.size() > 64 || fbid == "." || fbid == "..") return false;
    return std::all_of(fbid.begin(), fbid.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '_' || c == '-';
    });
}

engine::Sprite* spriteOf(engine::Image* image)
{
    engine::Texture2D* texture = image ? engine::Texture2D::createWithImage(image) : nullptr;
    return texture ? engine::Sprite::createWithTexture(texture) : nullptr;
}

// Decoded off the main thread within the limits of a profile picture; the
// texture is made on the main thread when the picture comes back.
void decodePicture(const std::string& fbid, const std::vector<char>& bytes)
{
    engine::ImageDecoder::getInstance()->decode(
        std::vector<unsigned char>(bytes.begin(), bytes.end()), "profile picture " + fbid,
        engine::ImageLimits::profilePicture(), [fbid](engine::Image* image) {
            if (!image) engine::log("profile picture of %s refused; the placeholder stays", fbid.c_str());
            ServerManager::fbProfilePicDownloaded(fbid, spriteOf(image));
        });
}

}  // namespace

engine::Sprite* ServerManager::getFbProfilePic(const std::string& fbid, FBProfilePicEventDelegate* delegate)
{
    engine::log("ServerManager::getFbProfilePic()");
    ProfilePics& pics = profilePics();
    auto found = pics.byId.find(fbid);
    if (found != pics.byId.end()) return found->second.get();
    // "0" is no account: its picture is the default one.
    if (fbid == "0") return (pics.byId["0"] = engine::Sprite::createWithSpriteFrameName(kPlaceholderFrame)).get();
    // An id that is never downloaded would keep its listener waiting forever.
    if (delegate && isUsableId(fbid)) addFbProfileEventDelegate(delegate);
    facebook_getProfilePicById(fbid);
    return nullptr;
}

void ServerManager::facebook_getProfilePicById(const std::string& fbid)
{
    engine::log("ServerManager::facebook_getProfilePicById()");
    if (!isUsableId(fbid)) {
        engine::log("incorect facebookId string, return");
        return;
    }
    ProfilePics& pics = profilePics();
    pics.byId[fbid] = engine::Sprite::createWithSpriteFrameName(kPlaceholderFrame);

    engine::HttpRequest* request = engine::HttpRequest::create();
    request->setUrl(pics.serviceAddress +
                    engine::formatString("%s/picture?width=%d&height=%d", fbid.c_str(), kPictureSide, kPictureSide));
    request->setRequestType(engine::HttpRequest::Type::GET);
    request->setHeaders({"Content-Type: image/jpeg;"});
    request->setTag(engine::formatString("%s", fbid.c_str()));
    request->setResponseCallback(&ServerManager::facebook_getProfilePicByIdCompleted);
    if (pics.sender)
        pics.sender(request);
    else
        engine::HttpClient::getInstance()->sendLowPriority(request);
}

void ServerManager::facebook_getProfilePicByIdCompleted(engine::HttpClient*, engine::HttpResponse* response)
{
    engine::log("ServerManager::facebook_getProfilePicByIdCompleted()");
    if (!response) {
        engine::log("no response");
        return;
    }
    const std::string tag = response->getHttpRequest() ? response->getHttpRequest()->getTag() : "";
    if (!tag.empty()) engine::log("get fb profile by id: %s completed", tag.c_str());
    const long status = response->getResponseCode();
    engine::log("status code: %d", static_cast<int>(status));
    bool failed = false;
    if (status == 404) {
        engine::log("file not found");
        failed = true;
    }
    if (!response->isSucceed()) {
        engine::log("response failed");
        engine::log("error buffer: %s", response->getErrorBuffer().c_str());
        failed = true;
    }
    const std::vector<char>& bytes = *response->getResponseData();
    if (failed || bytes.empty()) {
        fbProfilePicDownloaded(tag, nullptr);
        return;
    }
    decodePicture(tag, bytes);
}

void ServerManager::fbProfilePicDownloaded(const std::string& fbid, engine::Sprite* picture)
{
    if (picture) profilePics().byId[fbid] = picture;
    boardcastFbProfileEvent(fbid, picture);
}

void ServerManager::addFbProfileEventDelegate(FBProfilePicEventDelegate* delegate)
{
    auto& waiting = profilePics().waiting;
    if (delegate && std::find(waiting.begin(), waiting.end(), delegate) == waiting.end()) waiting.push_back(delegate);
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

void ServerManager::boardcastFbProfileEvent(const std::string& fbid, engine::Sprite* picture)
{
    // A snapshot: a delegate may leave (or be destroyed) while others are told.
    const std::vector<FBProfilePicEventDelegate*> told = profilePics().waiting;
    for (FBProfilePicEventDelegate* delegate : told) {
        if (!isFbProfilePicDelegateWaiting(delegate)) continue;
        if (delegate->handleGetProfilePicCompleted(fbid, picture)) removeFbProfileEventDelegate(delegate);
    }
}

void ServerManager::setFbPictureServiceAddress(const std::string& address)
{
    std::string trimmed = address;
    if (!trimmed.empty() && trimmed.back() != '/') trimmed += '/';
    profilePics().serviceAddress = trimmed;
}

const std::string& ServerManager::getFbPictureServiceAddress() { return profilePics().serviceAddress; }

void ServerManager::setPictureRequestSender(RequestSender sender) { profilePics().sender = std::move(sender); }

void ServerManager::purgeFbProfilePics()
{
    profilePics().byId.clear();
    profilePics().waiting.clear();
}
