// ServerManager: the social-network requests, the glue between the
// social-network bridge and the game server, the player restore and sharing.
// The network identity is never taken on the client's word: the server
// checks every per-app id with the social network before it answers.
#include "Tools/ServerManager.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "Core/GameLayerFlowController.h"
#include "Core/GameManager.h"
#include "Core/HeroCard.h"
#include "Core/LanguageManager.h"
#include "Core/RecordStoreManager.h"
#include "Platform/FacebookManager.h"
#include "Register/RegisterLayer.h"
#include "base/Dictionary.h"
#include "base/JsonText.h"
#include "base/Log.h"
#include "base/Number.h"
#include "effects/RenderTexture.h"
#include "scene/Director.h"
#include "scene/Scene.h"

namespace {

using Value = rapidjson::Value;

// Local value of the tutorial checkpoint once the tutorial is over. The server sends the same
// state as -1, so code that stores a checkpoint from an answer has to pass it through checkpointOf
// first.
constexpr int kTutorialFinished = 102;
// These values are kept in GameManager::_fbShareType while a share runs. Zero means that no share
// is running, and facebook_fbShare_sdkCallback ignores a result that arrives in that state, so a
// new kind of share needs a value other than zero.
constexpr int kShareNone = 0;
constexpr int kShareWorldMapProgress = 1;
constexpr int kShareInGameBattleResult = 2;
constexpr int kShareItemDetailImage = 3;

// Turns the server's checkpoint into the local one: -1 becomes 102, and a value such as 5 passes
// through unchanged.
int checkpointOf(int sent) { return sent == -1 ? kTutorialFinished : sent; }

// The member must already have been checked as an int, because GetInt on another kind of value
// breaks rapidjson's precondition. The validation lists below exist to guarantee this before any
// apply step runs.
int intOf(const Value& object, const char* name) { return ServerManager::member(object, name).GetInt(); }

// Needs a member already checked as text. The length is passed along with the pointer, so a text
// holding an embedded zero character is not cut short at it.
engine::String* textOf(const Value& object, const char* name)
{
    const Value& value = ServerManager::member(object, name);
    return engine::String::create(std::string(value.GetString(), value.GetStringLength()));
}

// Decides who hears about a finished step: during registration it is the register layer or the
// next step of the login chain, otherwise the social request event handler.
bool inRegistration() { return GameManager::sharedManager()->_curGameState == GameState_Register; }

// Members that must be present with these types before the restore looks at the heroes. The array
// type of heroCardData matters most here, since holdsHeroCard walks it with GetArray without
// testing it again.
const std::initializer_list<ServerManager::MemberCheck> kRestoreFirst = {
    {"playerId", ResValueType_Int},        {"facebookId", ResValueType_String},
    {"playerName", ResValueType_String},   {"playerTitle", ResValueType_String},
    {"playerQuote", ResValueType_String},  {"playerLevel", ResValueType_Int},
    {"playerExp", ResValueType_Int},       {"playerSta", ResValueType_Int},
    {"playerCurMaxSta", ResValueType_Int}, {"playerProgress", ResValueType_Int},
    {"tutorialStartState", ResValueType_Int}, {"selectedHero", ResValueType_Int},
    {"heroCardData", ResValueType_Array},  {"devilCardData", ResValueType_Array}};
// The second group covers what applyBalances reads, along with the backpack size and the unlocked
// cards. A member newly read through intOf or textOf in applyRestore or applyBalances has to be
// added to one of the lists, or tested on the spot as secretCode is.
const std::initializer_list<ServerManager::MemberCheck> kRestoreSecond = {
    {"newItemUid", ResValueType_Int},       {"curGold", ResValueType_Int},
    {"curGem", ResValueType_Int},           {"curBackpackSlotRowCnt", ResValueType_Int},
    {"playerProgress", ResValueType_Int},   {"tutorialStartState", ResValueType_Int},
    {"curFriendPoint", ResValueType_Int},   {"friendPointBuffA", ResValueType_Int},
    {"friendPointBuffB", ResValueType_Int}, {"curLoginRow", ResValueType_Int},
    {"totalLoginDays", ResValueType_Int},   {"unlockedItem", ResValueType_Array}};

// The language text with its one "%d" filled in. The text comes from
// downloadable general data, so it is never used as a format of its own.
std::string fillCaption(const std::string& text, const int* number)
{
    std::string out;
    bool filled = false;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 1 < text.size()) {
            // Tested before "%d" and consumed as a pair, so "%%d" gives the plain text "%d" and
            // not a number.
            if (text[i + 1] == '%') {
                out += '%';
                ++i;
                continue;
            }
            if (text[i + 1] == 'd' && number && !filled) {
                out += std::to_string(*number);
                filled = true;
                ++i;
                continue;
            }
        }
        out += text[i];
    }
    return out;
}

// A key without a text gives an empty string, so callers can build captions without a null test.
std::string language(MessageKey key)
{
    engine::String* text = LanguageManager::sharedManager()->getLocalizedStringByKey(key);
    return text ? text->getString() : "";
}

}  // namespace

// ---- the login glue ---------------------------------------------------------------------------

void ServerManager::FBSDK_Login()
{
    engine::log("ServerManager::FBSDK_Login()");
    FacebookManager::sharedManager()->FB_Login();
}

void ServerManager::FBSDK_Logout()
{
    engine::log("ServerManager::FBSDK_Logout()");
    FacebookManager::sharedManager()->FB_Logout();
}

void ServerManager::FBSDK_GetIdsForBussiness()
{
    engine::log("ServerManger::FBSDK_GetIdsForBussiness()");
    FacebookManager::sharedManager()->FB_GetIdsForBussiness();
}

// Takes the bridge's current id into the player data whatever the result, then reports to one
// listener only. During registration that is the register layer, if there is one; at other times
// it is the social request event handler, if one is set.
void ServerManager::FBSDK_LoginCompleted(bool success)
{
    engine::log("ServerManager::FBSDK_LoginCompleted()");
    GameManager::sharedManager()->getPlayerData()->setFacebookId(FacebookManager::sharedManager()->getFbid());
    if (inRegistration()) {
        engine::log("gameState = GameState_Register");
        // The id is written to the store only for a successful login during registration. Outside
        // registration this method changes the id in memory and leaves saving to later steps.
        if (success) RecordStoreManager::sharedManager()->save();
        if (RegisterLayer* layer = GameLayerFlowController::sharedManager()->_registerLayer)
            layer->loginWithFacebookCompleted(success);
        return;
    }
    engine::log("social request event handler callback");
    if (_socialRequestEventHandler) _socialRequestEventHandler->handleLoginFacebookCompleted(success);
}

void ServerManager::FBSDK_SentRequest() { engine::log("ServerManager::FBSDK_SentRequest()"); }
void ServerManager::FBSDK_SentRequestCompleted() { engine::log("ServerManager::FBSDK_SentRequestCompleted()"); }
void ServerManager::FBSDK_ConfirmRequest() { engine::log("ServerManager::FBSDK_ConfirmRequest()"); }
void ServerManager::FBSDK_ConfirmRequestCompleted() { engine::log("ServerManager::FBSDK_ConfirmRequestCompleted()"); }
void ServerManager::FBSDK_GetFDsFBIDCompleted() { engine::log("ServerManager::FBSDK_GetFDsFBIDCompleted()"); }
void ServerManager::FBSDK_GetIdsForBussinessCompleted()
{
    engine::log("ServerManager::FBSDK_GetIdsForBussinessCompleted()");
}

// Opens the same gate as facebook_fbImportFds(): the ids are accepted by facebook_fbImportFds(ids)
// only while _fbImportWaiting is true. The flag is set before the bridge is asked, so an answer
// that came at once would still be taken.
void ServerManager::FBSDK_GetFDsFBID()
{
    engine::log("ServerManager::FBSDK_GetFDsFBID()");
    _fbImportWaiting = true;
    FacebookManager::sharedManager()->FB_GetAllFriendID();
}

engine::String* ServerManager::getFbid() const
{
    engine::log("ServerManger::getFbid()");
    return FacebookManager::sharedManager()->getFbid();
}

engine::String* ServerManager::getFbName() const { return FacebookManager::sharedManager()->getFbName(); }

// ---- start, restore and bind ----------------------------------------------------------------

// The namespaces and ids come from the social network: they are escaped, so
// none can change the request around them, and logged only when debugging.
std::string ServerManager::fbIdsForBusinessList() const
{
    std::string list = "[ ";
    engine::Dictionary* ids = getFbIdsForBusiness();
    const std::vector<std::string> keys = ids ? ids->textKeys() : std::vector<std::string>();
    for (size_t index = 0; index < keys.size(); ++index) {
        // A value that is not a String gives null from the cast. The entry is still sent, with an
        // empty userid, so the list keeps one object for each key.
        auto* id = dynamic_cast<engine::String*>(ids->objectForKey(keys[index]));
        const std::string userId = id ? id->getString() : "";
        engine::log("appNamespace: %s", loggableBody("", keys[index]).c_str());
        engine::log("userid: %s", loggableBody("", userId).c_str());
        list += engine::formatString("%s { \"appNamespace\": \"%s\", \"userid\": \"%s\"}", "",
                                     escapeJsonText(keys[index]).c_str(), escapeJsonText(userId).c_str());
        // The comma is added only between entries, because JSON does not allow one after the last.
        // With two keys it follows index 0 and not index 1.
        if (index + 1 < keys.size()) list += ", ";
    }
    return list + " ]";
}

// Asks the server whether these ids belong to a player it knows. The answer is handled in
// facebook_startWithFbCompleted, which passes the yes or no to the register layer and changes no
// record.
void ServerManager::facebook_startWithFb()
{
    engine::log("ServerManager::facebook_startWithFb()");
    setCurrentRequest("facebook_startWithFb",
                      engine::formatString("{ \"fb_ids_for_business\" : %s }", fbIdsForBusinessList().c_str()));
    doHttpAction();
}

void ServerManager::facebook_startWithFbCompleted()
{
    engine::log("ServerManager::facebook_startWithFbCompleted()");
    // The document is declared here because the values read below live inside it. A reference from
    // parseAnswer or member must not be kept after this method returns.
    rapidjson::Document document;
    const Value& resBody = parseAnswer(document);
    if (!checkMembers(resBody, {{"isPlayerFound", ResValueType_Bool}})) {
        showUnexpectedErrorPopup();
        return;
    }
    const bool found = member(resBody, "isPlayerFound").GetBool();
    if (RegisterLayer* layer = GameLayerFlowController::sharedManager()->_registerLayer)
        layer->startWithFacebookCompleted(found);
    else
        engine::log("no registration layer to tell");
}

// Requests the stored player for the current network id. Without an id the text "0" is sent, the
// same mark for "no id" that the bind and registration code test for.
void ServerManager::facebook_fbRestore()
{
    engine::log("ServerManager::facebook_fbResotre()");
    engine::String* fbid = getFbid();
    setCurrentRequest("facebook_fbRestore", engine::formatString("{ \"pFbid\" : \"%s\" }",
                                                                 escapeJsonText(fbid ? fbid->getString() : "0").c_str()));
    doHttpAction();
}

// Checks without changing anything, which is what lets applyCheckedAnswer reject an answer and
// leave the player untouched. The order counts: the && chain stops at the first failure, so
// heroCardData is walked only after kRestoreFirst has shown it to be an array. One readable hero
// card is enough here, while registration and login demand that every entry be valid.
bool ServerManager::validRestore(const Value& resBody) const
{
    const Value& body = member(resBody, "playerBody");
    if (body.IsNull()) {
        engine::log("no player body");
        return false;
    }
    return checkMembers(body, kRestoreFirst) && checkHeroType(body, "selectedHero") &&
           holdsHeroCard(member(body, "heroCardData")) && checkMembers(body, kRestoreSecond);
}

// Runs only after validRestore has accepted the same answer, so most members are read without a
// further test. It is meant to be called through applyCheckedAnswer, which also holds back
// intermediate saves and stores the result at the end.
void ServerManager::applyRestore(const Value& resBody)
{
    GameManager* game = GameManager::sharedManager();
    PlayerData* player = game->getPlayerData();
    GameData* record = game->getGameData();
    const Value& body = member(resBody, "playerBody");
    player->playerId = intOf(body, "playerId");
    applyProfile(body);
    record->playerProgress = intOf(body, "playerProgress");
    // The restored progress goes to the record and to both level fields of the running game, so
    // all three agree. With playerProgress 12, each of them becomes 12.
    game->_progressLevel = record->playerProgress;
    game->_curLevel = record->playerProgress;
    record->tutorialStartState = checkpointOf(intOf(body, "tutorialStartState"));
    player->selectedHeroCardType = intOf(body, "selectedHero");

    // A hero card that cannot be read is skipped; the others stay.
    rebuildHeroCards(member(body, "heroCardData"));
    refreshPlayerItemArrayByResData();
    // Not part of either validation list, so the type is tested here and the present code stays
    // when the member is absent or not an int.
    if (member(body, "secretCode").IsInt()) player->secretCode = intOf(body, "secretCode");

    applyBalances(body);
    record->backpackSize = intOf(body, "curBackpackSlotRowCnt");  // stored directly
    // True makes a null entry end the list: from [5, null, 7] only card 5 is added. Registration
    // passes false and would add both 5 and 7.
    appendObtainedCards(member(body, "unlockedItem"), true);
}

// Both groups are checked before anything changes, so a bad answer keeps
// the local player whole; then the restore is applied and saved once.
void ServerManager::facebook_fbRestoreCompleted()
{
    engine::log("ServerManager::facebook_fbRestoreCompleted()");
    if (!applyCheckedAnswer(&ServerManager::validRestore, &ServerManager::applyRestore)) return;
    // Reached only when the restore was applied and saved. Friends are imported next, and during
    // registration the completed import goes on to gameLogin_login, so this call is a link in the
    // chain that leads to the login.
    facebook_fbImportFds();
}

// Binds the current player to the network account. The stored id decides the path: a null id or
// "0" starts a network login and returns without sending a bind, and any other id sends the full
// list of ids at once.
void ServerManager::facebook_bindFb()
{
    engine::log("ServerManager::facebook_bindFb()");
    engine::String* fbid = GameManager::sharedManager()->getPlayerData()->getFacebookId();
    if (!fbid || fbid->getString() == "0") {
        // The result of this login arrives in FBSDK_LoginCompleted, which stores the id and tells
        // the listener but does not send the bind request itself.
        FacebookManager::sharedManager()->FB_Login();
        return;
    }
    setCurrentRequest("facebook_bindFb",
                      engine::formatString("{ \"fb_ids_for_business\" : %s }", fbIdsForBusinessList().c_str()));
    doHttpAction();
}

// The bind counts as successful when isPlayerFound is false, the reverse of what the flag means in
// facebook_startWithFbCompleted. The handler receives the playerFbid of the answer in both cases.
void ServerManager::facebook_bindFbCompleted()
{
    engine::log("ServerManager::facebook_bindFbCompleted()");
    rapidjson::Document document;
    const Value& resBody = parseAnswer(document);
    if (!checkMembers(resBody, {{"isPlayerFound", ResValueType_Bool}, {"playerFbid", ResValueType_String}})) {
        // The waiting side is told of the failure as well as the user, since the event handler's
        // bind callback is not called on this path.
        notifyRequestFailed("facebook_bindFb");
        showUnexpectedErrorPopup();
        return;
    }
    const std::string playerFbid = textOf(resBody, "playerFbid")->getString();
    if (member(resBody, "isPlayerFound").GetBool()) {
        // The account belongs to another player: the next try logs in again.
        FacebookManager::sharedManager()->FB_Logout();
        // The id goes back to "0" and is saved, because facebook_bindFb starts a new login only
        // for a null or "0" id. With the old id left in place, the next try would send the same
        // bind again.
        GameManager::sharedManager()->getPlayerData()->setFacebookId(engine::String::create("0"));
        RecordStoreManager::sharedManager()->save();
        if (_socialRequestEventHandler) _socialRequestEventHandler->handleBindFacebookCompleted(false, playerFbid);
        return;
    }
    if (_socialRequestEventHandler) _socialRequestEventHandler->handleBindFacebookCompleted(true, playerFbid);
}

// ---- friend import ----------------------------------------------------------------------------

void ServerManager::facebook_fbImportFds()
{
    engine::log("ServerManager::facebook_fbImportFds()");
    _fbImportWaiting = true;
    FacebookManager::sharedManager()->FB_GetAllFriendID();
}

// Returns a JSON array of texts that can be placed in a request body without further escaping. The
// input is parsed and written out again, not copied, so only well-formed JSON gets through: [ "1",
// "2" ] becomes ["1","2"]. Null, broken text, a value that is not an array, or an array with a
// single entry that is not text, such as ["1", 2], gives "[]".
std::string ServerManager::friendIdArrayText(const char* ids)
{
    rapidjson::Document document;
    if (!engine::JsonText::parse(document, ids ? ids : "") || !document.IsArray()) return "[]";
    for (const Value& id : document.GetArray())
        if (!id.IsString()) return "[]";
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    document.Accept(writer);
    return std::string(buffer.GetString(), buffer.GetSize());
}

// Second half of the import. It takes one delivery of ids for each time the flag is raised and
// turns it into a server request.
void ServerManager::facebook_fbImportFds(const char* ids)
{
    engine::log("ServerManager::facebook_fbImportFds(ids)");
    if (!_fbImportWaiting) {
        engine::log("friend ids came with no import waiting: ignored");
        return;
    }
    // Cleared before the request is set up, so a repeated delivery is dropped and does not replace
    // the current request.
    _fbImportWaiting = false;
    // An unreadable list is still sent, as "[]". This keeps the chain going, because during
    // registration the login starts only from the completion of this request.
    setCurrentRequest("facebook_fbImportFds",
                      engine::formatString("{ \"fbfdsIdAry\" : %s }", friendIdArrayText(ids).c_str()));
    doHttpAction();
}

// Refreshes the friend list from the answer, then either continues to the login or reports to the
// handler. During registration the handler is not told, as gameLogin_login is the next step there.
void ServerManager::facebook_fbImportFdsCompleted()
{
    engine::log("ServerManager::facebook_fbImportFdsCompleted()");
    refreshFdListByResData();
    if (inRegistration()) {
        gameLogin_login();
        return;
    }
    if (_socialRequestEventHandler) _socialRequestEventHandler->handleImportFacebookFriendCompleted(true);
}

// ---- sharing ----------------------------------------------------------------------------------

std::string ServerManager::shareCaption(int type)
{
    if (type == kShareWorldMapProgress) {
        const int level = GameManager::sharedManager()->_curLevel;
        return fillCaption(language(MessageKey_FBShareDialog_Caption), &level);
    }
    return fillCaption(language(MessageKey_FBShareDialog_NormalCaption), nullptr);
}

// Draws the running scene a second time into a texture of the window's size and writes it to the
// path the bridge shares from. Returns false when there is no texture or no scene, or when
// saveToFile reports failure; facebook_fbShare then shares without a picture.
bool ServerManager::saveSharePicture()
{
    engine::Director* director = engine::Director::getInstance();
    const engine::Size size = director->getWinSize();
    engine::RenderTexture* target =
        engine::RenderTexture::create(static_cast<int>(size.width), static_cast<int>(size.height));
    engine::Scene* scene = director->getRunningScene();
    if (!target || !scene) return false;
    target->setPosition(engine::Vec2(size.width / 2, size.height / 2));
    // Drawing goes to the texture only between begin and end, so the visit has to stand between
    // them, and end has to come before the texture is saved.
    target->begin();
    scene->visit();
    target->end();
    return target->saveToFile(FacebookManager::sharePicturePath());
}

void ServerManager::facebook_fbShare(int type)
{
    engine::log("ServerManager::facebook_fbShare()");
    // Stored before the bridge is called, because the result callback carries no type and reads it
    // from here to choose what follows.
    GameManager::sharedManager()->_fbShareType = type;
    FacebookManager* bridge = FacebookManager::sharedManager();
    // Caption, description and link have to be set before FB_Share or FB_ShareImage, which take no
    // arguments and work from what the bridge holds.
    bridge->setFbShareDialogCaption(engine::String::create(shareCaption(type)));
    bridge->setFbShareDialogDes(engine::String::create(language(MessageKey_FbShareDialog_Description)));
    bridge->setFbShareDialogLink(engine::String::create(_storeAddress));
    if (type != kShareItemDetailImage) {
        bridge->FB_Share();
        return;
    }
    if (saveSharePicture()) {
        bridge->FB_ShareImage();
        return;
    }
    engine::log("Save this file failed");
    bridge->setFbShareDialogCaption(engine::String::create(shareCaption(kShareNone)));
    // The share goes on without the picture. The stored type stays kShareItemDetailImage, so a
    // success still ends in the callback's last branch, with no reward request to the server.
    bridge->FB_Share();
}

// Receives the network's verdict on a share. A world map or battle share leads to a server request
// first, and the handler hears of the success only in facebook_fbShareCompleted; other types
// finish here.
void ServerManager::facebook_fbShare_sdkCallback(bool success, engine::String* postId)
{
    engine::log("ServerManager::facebook_fbShare_sdkCallback()");
    GameManager* game = GameManager::sharedManager();
    const int type = game->_fbShareType;
    if (type == kShareNone) {
        engine::log("a share result came with no share running: ignored");
        return;
    }
    if (!success) {
        if (_socialRequestEventHandler) _socialRequestEventHandler->handleFBShareCompleted(false);
        return;
    }
    // The stored type is left set for the two shares that ask the server, and
    // facebook_fbShareCompleted clears it when the answer comes. Types without a request have no
    // later step, so the last branch clears it itself.
    if (type == kShareWorldMapProgress) {
        facebook_fbShare_worldMapProgress(postId ? postId->getCString() : "");
    } else if (type == kShareInGameBattleResult) {
        facebook_fbShare_inGameBattleResult();
    } else {
        game->_fbShareType = kShareNone;
        if (_socialRequestEventHandler) _socialRequestEventHandler->handleFBShareCompleted(true);
    }
}

// Sends the id of the post along with the request. A null id is sent as an empty text, so the body
// remains valid JSON.
void ServerManager::facebook_fbShare_worldMapProgress(const char* postId)
{
    engine::log("ServerManager::facebook_fbShare_worldMapProgress()");
    setCurrentRequest("facebook_fbShare",
                      engine::formatString("{ \"post_id\" : \"%s\" }", escapeJsonText(postId ? postId : "").c_str()));
    doHttpAction();
}

void ServerManager::facebook_fbShare_inGameBattleResult()
{
    engine::log("ServerManager::facebook_fbShare_inGameBattleResult()");
    setCurrentRequest("facebook_fbShare_inGameBattleResult",
                      engine::formatString("{ \"battleId\" : %d }", GameManager::sharedManager()->getGameData()->battleId));
    doHttpAction();
}

// Takes the server's answer to a share, adds the paid amounts to the balances and fills the reward
// dictionary. The share type is cleared first, so it is reset even when the answer holds no
// reward.
void ServerManager::facebook_fbShareCompleted()
{
    engine::log("ServerManager::facebook_fbShareCompleted()");
    GameManager* game = GameManager::sharedManager();
    game->_fbShareType = kShareNone;
    game->initfbShareRewardDict();
    engine::Dictionary* rewards = game->getFbShareRewardDict();
    // All three keys exist from the start, so a reward the answer leaves out reads as zero and
    // nothing from an earlier share remains.
    for (const char* key : {"Gem", "Gold", "FriendPoint"}) rewards->setObject(engine::Integer::create(0), key);

    rapidjson::Document document;
    const Value& reward = member(parseAnswer(document), "rewardValue");
    if (!reward.IsObject()) {
        engine::log("no reward value");
        if (_socialRequestEventHandler) _socialRequestEventHandler->handleFBShareCompleted(false);
        return;
    }
    GameData* record = game->getGameData();
    // Each row ties the answer's member to its dictionary key and to the balance it raises. The
    // balance is a reference, so adding to it changes the game record directly, even through a
    // const row.
    const struct {
        const char* member;
        const char* key;
        int& balance;
    } paid[] = {{"friendPoint", "FriendPoint", record->friendPoint},
                {"goldReward", "Gold", record->gold},
                {"gemReward", "Gem", record->magicGem}};
    for (const auto& entry : paid) {
        const Value& amount = member(reward, entry.member);
        // A missing or non-int amount is skipped by itself and does not fail the others. With gold
        // at 200 and an answer holding only goldReward 50, gold becomes 250, "Gold" reads 50, and
        // "Gem" and "FriendPoint" stay at zero.
        if (!amount.IsInt()) continue;
        entry.balance += amount.GetInt();
        rewards->setObject(engine::String::createWithFormat("%d", amount.GetInt()), entry.key);
    }
    // The server has paid: the balances reach the store now.
    RecordStoreManager::sharedManager()->save();
    if (_socialRequestEventHandler) _socialRequestEventHandler->handleFBShareCompleted(true);
}

// ---- requests nothing sends -----------------------------------------------------------------

void ServerManager::facebook_fbReqItem()
{
    setCurrentRequest("facebook_fbReqItem", "{}");
    doHttpAction();
}

void ServerManager::facebook_fbReqItemCompleted() { engine::log("ServerManager::facebook_fbReqItemCompleted()"); }

void ServerManager::twitter_bind() { sendSocialNetworkReport("twitter_bind", "{}"); }
void ServerManager::twitter_share() { sendSocialNetworkReport("twitter_share", "{}"); }
void ServerManager::sinaWeibo_bind() { sendSocialNetworkReport("sinaWeibo_bind", "{}"); }
void ServerManager::sinaWeibo_share() { sendSocialNetworkReport("sinaWeibo_share", "{}"); }
void ServerManager::weChat_bind() { sendSocialNetworkReport("weChat_bind", "{}"); }
void ServerManager::weChat_share() { sendSocialNetworkReport("weChat_share", "{}"); }

// Common path of the bind and share requests above. The action and body must be set before
// doHttpAction, which takes no arguments and sends what setCurrentRequest has prepared.
void ServerManager::sendSocialNetworkReport(const std::string& actionKey, const std::string& body)
{
    setCurrentRequest(actionKey, body);
    doHttpAction();
}

void ServerManager::twitter_bindCompleted() { engine::log("ServerManager::twitter_bindCompleted()"); }
void ServerManager::twitter_shareCompleted() { engine::log("ServerManager::twitter_shareCompleted()"); }
void ServerManager::sinaWeibo_bindCompleted() { engine::log("ServerManager::sinaWeibo_bindCompleted()"); }
void ServerManager::sinaWeibo_shareCompleted() { engine::log("ServerManager::sinaWeibo_shareCompleted()"); }
void ServerManager::weChat_bindCompleted() { engine::log("ServerManager::weChat_bindCompleted()"); }
void ServerManager::weChat_shareCompleted() { engine::log("ServerManager::weChat_shareCompleted()"); }
