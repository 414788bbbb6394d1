// ServerManager: the singleton, its settings, the request envelope and the
// resend slot.
#include "Tools/ServerManager.h"

#include <algorithm>
#include <cstdio>

#include "Core/CCDate.h"
#include "Core/GameManager.h"
#include "Core/SHA256.h"
#include "Core/SHA512.h"
#include "GamePopupManager.h"
#include "Platform/CStringAESCrypt.h"
#include "Platform/FacebookManager.h"
#include "Platform/HostSetting.h"
#include "Platform/VersionManager.h"
#include "base/Log.h"
#include "network/HttpClient.h"
#include "network/HttpRequest.h"
#include "network/HttpResponse.h"
#include "platform/FileUtils.h"

namespace {

ServerManager* s_instance = nullptr;  // owned: the singleton's one reference

const char* const kDefaultBaseAddress = "https://127.0.0.1:8443";
const char* const kDefaultStoreAddress = "https://store.example.invalid/gildmarch";
const char* const kDefaultSupportEmail = "support@gildmarch.example.invalid";
const char* const kDefaultFanPage = "https://social.example.invalid/gildmarch";
const char* const kJsonHeader = "Content-Type: application/json; charset=utf-8";

std::string lastCharactersZeroPadded(const std::string& text, size_t width)
{
    // Putting width zeros in front guarantees enough characters, and the last width of them are
    // kept. With width 4, "ab" becomes "0000ab" and then "00ab", while "abcdef" loses its start
    // and gives "cdef".
    std::string padded = std::string(width, '0') + text;
    return padded.substr(padded.size() - width);
}

}  // namespace

ServerManager* ServerManager::sharedManager()
{
    if (!s_instance) s_instance = new ServerManager();
    return s_instance;
}

// Unlike sharedManager, this never creates the manager: the result is null before first use and
// after a purge.
ServerManager* ServerManager::existingManager() { return s_instance; }

void ServerManager::purgeSharedManager()
{
    if (!s_instance) return;
    ServerManager* instance = s_instance;
    // Cleared before the release, so that handler destructors run by it find no manager in
    // handlerGone. A request still under way holds its own reference, so the old object may live
    // on until its callback is gone.
    s_instance = nullptr;
    instance->release();
}

ServerManager::ServerManager()
{
    engine::log("ServerManager::ServerManager()");
    _fbIdsForBusiness = engine::Dictionary::create();
    // Placeholders keep these texts from being null: buildInnerRequestText reads the current body
    // without a check.
    for (engine::RefPtr<engine::String>* text : {&_curActionKey, &_curReqBodyStr, &_nextActionKey, &_nextReqBodyStr,
                                                  &_previousActionKey, &_previousReqBodyStr, &_resBodyStr})
        *text = engine::String::create("{}");
    VersionManager::sharedManager();
    FacebookManager::sharedManager();
    readSettings();
    _requestSender = [](engine::HttpRequest* request) { engine::HttpClient::getInstance()->send(request); };
}

ServerManager::~ServerManager() { engine::log("ServerManager::~ServerManager()"); }

void ServerManager::readSettings()
{
    _baseAddress = HostSetting::get("server.address", kDefaultBaseAddress);
    _storeAddress = HostSetting::get("store.address", kDefaultStoreAddress);
    _supportEmail = HostSetting::get("support.email", kDefaultSupportEmail);
    _fanPageAddress = HostSetting::get("support.fanPage", kDefaultFanPage);
    // Only the exact text "true" turns body logging on; "1" or "TRUE" leaves it off.
    _logBodies = HostSetting::get("debug.logBodies", "false") == "true";
    setFbPictureServiceAddress(HostSetting::get("social.pictureAddress", "https://127.0.0.1:8444"));
    // A configured file wins; otherwise the path is worked out from the writable folder.
    _caFilePath = HostSetting::caFile();
    if (_caFilePath.empty()) _caFilePath = caFileBesideWritablePath(engine::FileUtils::getInstance()->getWritablePath());
    engine::HttpClient::getInstance()->setCaFile(_caFilePath);
}

std::string ServerManager::caFileBesideWritablePath(const std::string& writable)
{
    // Drops the folder's own name and slash ("files/").
    if (writable.size() < 6) return "";
    // Six characters are cut by count, without looking at them: "/data/app/files/" gives
    // "/data/app/app_data/ca-bundle.crt". A shorter path gives an empty result.
    return writable.substr(0, writable.size() - 6) + "app_data/ca-bundle.crt";
}

// Replaces the way requests leave. With an empty sender doHttpAction still prepares the request
// and fills the resend slot but sends nothing.
void ServerManager::setRequestSender(RequestSender sender) { _requestSender = std::move(sender); }

// ---- the envelope -------------------------------------------------------------------------

std::string ServerManager::getLeadingZeros32(const std::string& text) { return lastCharactersZeroPadded(text, 32); }

std::string ServerManager::getLeadingZeros16(const std::string& text) { return lastCharactersZeroPadded(text, 16); }

std::string ServerManager::escapeJsonText(const std::string& text)
{
    std::string out;
    out.reserve(text.size());
    // Read as unsigned, so the bytes of multi-byte UTF-8 characters count as 128 or more and are
    // copied unchanged. As signed values they could be negative and fall into the
    // control-character branch.
    for (unsigned char c : text) {
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            if (c < 0x20) {
                char code[8];
                std::snprintf(code, sizeof code, "\\u%04x", c);
                out += code;
            } else {
                out += static_cast<char>(c);
            }
        }
    }
    return out;
}

// The full form, which is what gets sent; the form without the secret is for the log.
std::string ServerManager::buildInnerRequestText() const { return buildInnerRequestText(true); }

std::string ServerManager::buildInnerRequestText(bool withSecret) const
{
    GameManager* game = GameManager::sharedManager();
    // Each step formats the text so far with the next member, spacing and all.
    std::string text = "{";
    text = engine::formatString("%s \"playerId\" : %d", text.c_str(), game->getPlayerData()->playerId);
    text = engine::formatString("%s , \"version\" : \"%s\"", text.c_str(),
                               escapeJsonText(VersionManager::sharedManager()->getCurrentVersion()).c_str());
    text = engine::formatString("%s , \"patchCnt\" : %d", text.c_str(), game->getPatchData()->patchCnt);
    text = engine::formatString("%s, \"platform\" : \"%s\"", text.c_str(), "android");
    text = engine::formatString("%s, \"actionKey\" : \"%s\"", text.c_str(), curActionKeyText().c_str());
    // The body goes in without quotes or escaping, so it must already be a complete JSON value,
    // such as the {} that handshake sets.
    text = engine::formatString("%s, \"reqBody\" : %s", text.c_str(), _curReqBodyStr->getCString());
    text = engine::formatString("%s, \"b_Env\" : %d", text.c_str(), 0);
    // The player's secret proves the request is the player's own (hex digits: nothing to escape).
    const std::string& secret = game->getPlayerData()->playerSecret;
    // A player without a secret gets no such member at all, rather than an empty one.
    if (withSecret && !secret.empty())
        text = engine::formatString("%s, \"playerSecret\" : \"%s\"", text.c_str(), secret.c_str());
    text = engine::formatString("%s }", text.c_str());
    return text;
}

std::string ServerManager::hashReqBody(const CCDate& timeStamp, engine::String* innerText) const
{
    // Both key texts come from the time stamp in decimal. doHttpAction sends the same number as
    // "key" beside the cipher, so both must come from one CCDate or the text cannot be decrypted.
    const std::string keyText = std::to_string(static_cast<long>(timeStamp.get_time()));
    const std::string cipher =
        CStringAESCrypt::AES256EncryptWithKey(innerText ? innerText->getString() : "",
                                              getLeadingZeros32(sha256(keyText)), getLeadingZeros16(sha512(keyText)));
    engine::log("ServerManager::hashReqBody()");
    // The quotes are part of the result because the caller inserts it with a bare %s.
    return "\"" + cipher + "\"";
}

engine::String* ServerManager::UnhashResBody(const char* keyText, const char* cipherText) const
{
    // Reverses hashReqBody, so the key text must match the one used for encrypting character for
    // character. Null key or cipher counts as empty text.
    const std::string key = keyText ? keyText : "";
    const std::string plain = CStringAESCrypt::AES256DecryptWithKey(cipherText ? cipherText : "",
                                                                    getLeadingZeros32(sha256(key)),
                                                                    getLeadingZeros16(sha512(key)));
    engine::log("ServerManager::UnhashResBody()");
    return engine::String::create(plain);
}

// ---- posting ------------------------------------------------------------------------------

void ServerManager::doHttpAction() { doHttpAction(nullptr, false); }

void ServerManager::doHttpAction(void* userData) { doHttpAction(userData, false); }

void ServerManager::doHttpAction(void* userData, bool withoutShowing) { doHttpAction(userData, withoutShowing, 0); }

// The other overloads and the background resends end here. It posts whatever action key and body
// are current, so setCurrentRequest has to come first.
void ServerManager::doHttpAction(void* userData, bool withoutShowing, int unusableAnswers)
{
    engine::log("ServerManager::doHttpAction()");
    const std::string address = _baseAddress + "/Game";
    engine::log("Connecting url: %s", address.c_str());
    GamePopupManager* popups = GamePopupManager::sharedInstance();
    if (withoutShowing)
        popups->networkLoadingBeginWithoutShowing();
    else
        popups->networkLoadingBegin();

    // The request's details are copied now, because another request may be current by the time the
    // answer arrives.
    Post post;
    // Tells this post from others with the same action key, so a late answer can be matched with
    // the resend slot.
    post.serial = ++_nextSerial;
    post.actionKey = curActionKeyText();
    post.body = _curReqBodyStr ? _curReqBodyStr->getString() : "{}";
    post.background = isBackgroundRequest(post.actionKey);
    post.withoutShowing = withoutShowing;
    post.unusableAnswers = unusableAnswers;
    // Sending a newer checkpoint or push token makes a remembered older one obsolete, so it is
    // dropped before it can be resent.
    if (post.background) forgetSupersededPosts(post.actionKey);

    engine::HttpRequest* request = engine::HttpRequest::create();
    request->setUrl(address);
    request->setRequestType(engine::HttpRequest::Type::POST);
    request->setHeaders({kJsonHeader});
    request->setTag(post.actionKey);
    request->setUserData(userData);
    engine::log("platformStr : %s", "android");
    const std::string inner = buildInnerRequestText();
    // Built a second time without the secret, so that the log never receives it even when bodies
    // are logged.
    engine::log("reqData: %s", loggableBody(post.actionKey, buildInnerRequestText(false)).c_str());
    // A resend after a lost connection keeps the time stamp of the request it
    // repeats: the server tells it from a new request by that.
    const CCDate timeStamp = _resendStamp > 0 ? CCDate(_resendStamp) : CCDate();
    // The stamp serves one request only; left set, it would make the next new request look like a
    // repeat.
    _resendStamp = 0;
    const std::string outer = engine::formatString("{ \"key\" : %ld, \"hashedStr\" : %s }",
                                                  static_cast<long>(timeStamp.get_time()),
                                                  hashReqBody(timeStamp, engine::String::create(inner)).c_str());
    request->setRequestData(outer.data(), outer.size());
    // Captured by the callback, this reference keeps the manager alive until the answer comes,
    // even if the singleton is purged meanwhile.
    engine::RefPtr<ServerManager> self(this);
    request->setResponseCallback([self, post](engine::HttpClient* client, engine::HttpResponse* response) {
        // Runs before the answer is processed, so the slot or the failed list is already up to
        // date if that processing sends another request.
        self->postEnded(post, response);
        // An answer counts as unusable when handling it raises this counter, that is, when a popup
        // was shown for it.
        const int popupsBefore = self->_popupsShown;
        self->onHttpActionCompleted(client, response);
        const bool transferred = response && response->isSucceed();
        // The transfer must have succeeded: postEnded has already remembered a failed one, and
        // adding it here would send it twice.
        if (post.background && transferred && self->_popupsShown != popupsBefore) self->rememberUnusableAnswer(post);
    });
    if (_requestSender) _requestSender(request);

    // Background requests never take the resend slot: a failed checkpoint
    // must not replace the battle start the player waits for.
    if (!post.background) {
        // From here on the slot holds this request, replacing any earlier one, and stays open
        // until an answer with the same serial arrives.
        setPreviousActionKey(_curActionKey.get());
        setPreviousReqBodyStr(_curReqBodyStr.get());
        _resendSlotSerial = post.serial;
        _resendSlotOpen = true;
        // For a resend this is again the original stamp, so a further attempt still repeats the
        // first one.
        _resendSlotStamp = static_cast<long>(timeStamp.get_time());
    }
}

bool ServerManager::isBackgroundRequest(const std::string& actionKey)
{
    // These requests run beside what the player is doing. They wait in _failedBackground after a
    // failure instead of taking the resend slot, so a new key added here also changes how it is
    // retried.
    return actionKey == "tutorial_updateTutorialStartState" || actionKey == "pushNotification_UpdateToken" ||
           actionKey == "ktp_submit";
}

void ServerManager::postEnded(const Post& post, engine::HttpResponse* response)
{
    const bool transferred = response && response->isSucceed();
    // A failed background post is remembered for later. A failed foreground post needs nothing
    // here, since the slot simply stays open.
    if (!transferred) {
        if (post.background) _failedBackground.push_back(post);
        return;
    }
    // The serial must match. If post 6 has taken the slot from post 5, a late answer to 5 leaves
    // it open, because 6 is still waiting.
    if (!post.background && post.serial == _resendSlotSerial) _resendSlotOpen = false;
}

void ServerManager::rememberUnusableAnswer(const Post& post)
{
    // Allows one repeat. The first unusable answer finds 0 and stores a copy with 1; if that copy
    // is answered unusably too, it finds 1 and stops. Failed transfers do not raise the count.
    if (post.unusableAnswers >= 1) {
        engine::log("ServerManager: %s was answered unusably again; it is not sent once more", post.actionKey.c_str());
        return;
    }
    forgetSupersededPosts(post.actionKey);
    Post again = post;
    again.unusableAnswers += 1;
    _failedBackground.push_back(again);
}

void ServerManager::forgetSupersededPosts(const std::string& actionKey)
{
    // Only the latest checkpoint and push token mean anything to the server;
    // an older one sent after a newer would even undo it.
    if (actionKey != "tutorial_updateTutorialStartState" && actionKey != "pushNotification_UpdateToken") return;
    // Posts with the key ktp_submit never get this far, so several of them can wait side by side.
    _failedBackground.erase(std::remove_if(_failedBackground.begin(), _failedBackground.end(),
                                           [&](const Post& p) { return p.actionKey == actionKey; }),
                            _failedBackground.end());
}

void ServerManager::resendAfterReconnect()
{
    // The slot's request first, and only while its answer has not come; then
    // every remembered background request.
    if (_resendSlotOpen) reConnectHttpAction();
    resendFailedBackground();
}

void ServerManager::resendFailedBackground()
{
    std::vector<Post> failed;
    // Emptied into a local list first, because doHttpAction erases superseded posts from
    // _failedBackground, and a new failure adds to it. Walking the member itself would leave the
    // loop with invalid iterators.
    failed.swap(_failedBackground);
    for (const Post& post : failed) {
        setCurrentRequest(post.actionKey, post.body);
        // The count travels with the post, so the limit on unusable answers outlasts the resend.
        // The original user data is not kept, hence the null.
        doHttpAction(nullptr, post.withoutShowing, post.unusableAnswers);
    }
}

std::string ServerManager::withoutSecret(const std::string& text)
{
    std::string out = text;
    const std::string name = "\"playerSecret\"";
    // Masks the quoted value after each such name: "playerSecret" : "ab12" becomes "playerSecret"
    // : "***". The search goes on behind the name, so it cannot find the same one again.
    for (size_t at = out.find(name); at != std::string::npos; at = out.find(name, at + name.size())) {
        size_t open = out.find('"', out.find(':', at + name.size()));
        size_t close = open == std::string::npos ? open : out.find('"', open + 1);
        // Without a complete quoted value there is nothing to mask, and the text is returned as it
        // stands so far.
        if (close == std::string::npos) break;
        out.replace(open + 1, close - open - 1, "***");
    }
    return out;
}

std::string ServerManager::loggableBody(const std::string& actionKey, const std::string& text) const
{
    // Bodies carry names, ids and tokens: sizes only, unless the debug
    // setting asks, and the push token never.
    if (!_logBodies || actionKey == "pushNotification_UpdateToken")
        return "(" + std::to_string(text.size()) + " bytes)";
    return text;
}

// ---- text forms -------------------------------------------------------------------------

void ServerManager::setCurrentRequest(const std::string& actionKey, const std::string& body)
{
    // Key and body are replaced together, since doHttpAction sends whichever pair is current.
    setCurActionKey(engine::String::create(actionKey));
    setCurReqBodyStr(engine::String::create(body));
}

std::string ServerManager::curActionKeyText() const { return _curActionKey ? _curActionKey->getString() : ""; }

std::string ServerManager::resBodyText() const { return _resBodyStr ? _resBodyStr->getString() : ""; }

// ---- slots --------------------------------------------------------------------------------

namespace {
template <class Handler>
void clearIfHeld(Handler*& slot, Handler* gone)
{
    // A new screen may register before the old one is destroyed. Clearing without the comparison
    // would then cut off the new screen.
    if (slot == gone) slot = nullptr;
}
}  // namespace

void ServerManager::handlerGone(GeneralHelperEventHandler* h)
{
    // ServerManager is a GeneralHelperEventHandler too, so its own destruction also leads here.
    // Its members are gone by then, and the second test keeps them from being touched.
    if (s_instance && h != s_instance) clearIfHeld(s_instance->_generalHelperEventHandler, h);
}
void ServerManager::handlerGone(PatchEventHandler* h)
{
    // Reads s_instance directly, because sharedManager would create a new manager just to clear an
    // empty slot when a handler outlives the purge.
    if (s_instance) clearIfHeld(s_instance->_patchEventHandler, h);
}
void ServerManager::handlerGone(TestHelperEventHandler* h)
{
    if (s_instance) clearIfHeld(s_instance->_testHelperEventHandler, h);
}
void ServerManager::handlerGone(SocialRequestEventHandler* h)
{
    if (s_instance) clearIfHeld(s_instance->_socialRequestEventHandler, h);
}
void ServerManager::handlerGone(ShopRequestEventHandler* h)
{
    if (s_instance) clearIfHeld(s_instance->_shopRequestEventHandler, h);
}
void ServerManager::handlerGone(CardDrawRequestEventHandler* h)
{
    if (s_instance) clearIfHeld(s_instance->_cardDrawRequestEventHandler, h);
}
void ServerManager::handlerGone(KTPlayEventHandler* h)
{
    if (s_instance) clearIfHeld(s_instance->_ktPlayEventHandler, h);
}
void ServerManager::handlerGone(PlayerSettingEventHandler* h)
{
    if (s_instance) clearIfHeld(s_instance->_playerSettingEventHandler, h);
}

// ---- handshake ----------------------------------------------------------------------------

void ServerManager::handshake()
{
    engine::log("ServerManager::handshake()");
    setCurrentRequest("handshake", "{}");
    // A foreground request, so it takes over the resend slot.
    doHttpAction();
}

void ServerManager::takeAction()
{
    setCurrentRequest("testKey", "{}");
    doHttpAction();
    // The first request has already copied its key and body, so handshake can overwrite the
    // current pair. Both are foreground requests, and the handshake, sent last, is the one left in
    // the resend slot.
    handshake();
}
