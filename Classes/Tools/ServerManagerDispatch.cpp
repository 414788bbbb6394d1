// ServerManager: the reply dispatcher, the value checks, the refusals and the
// action-key table.
#include "Tools/ServerManager.h"

#include <cstring>
#include <limits>

#include "Core/GameLayerFlowController.h"
#include "InGame/InGameLayer.h"
#include "Core/GameManager.h"
#include "GameMenu/GameMenuLayer.h"
#include "GamePopupManager.h"
#include "PlayerSetting/PlayerSettingLayer.h"
#include "Popup/SimpleNoticePopup.h"
#include "base/JsonText.h"
#include "base/Log.h"
#include "network/HttpResponse.h"
#include "scene/Director.h"
#include "scene/Scene.h"

namespace {

// rapidjson keeps a number written without fraction or exponent as an
// integer when it fits 64 bits, and every other number as a double; one that
// fits only unsigned 64 bits is too large for the signed kinds.
bool isDoubleKind(const rapidjson::Value& v) { return v.IsDouble() || (v.IsUint64() && !v.IsInt64()); }

// rfind with position 0 can only match at the very start, so a long text is not searched through.
// "shop_recoverSta" with "shop_" gives 0; any other text gives npos.
bool startsWith(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }

}  // namespace

// ---- checks ---------------------------------------------------------------------------------

bool ServerManager::validateResponse(const rapidjson::Value& value, ResValueType kind)
{
    // Covers two cases at once: a member sent as null, and a member that is absent, since member()
    // returns a null value for it.
    if (value.IsNull()) {
        engine::log("value is null");
        return false;
    }
    switch (kind) {
    case ResValueType_Bool: return value.IsBool();
    // IsInt means the number fits 32 signed bits. 3000000000 fails here but passes as Int64, and
    // 3.0 fails both because it is held as a double.
    case ResValueType_Int: return value.IsInt();
    case ResValueType_Int64: return value.IsInt64();
    // A whole number such as 5 does not pass as a double. The server has to write 5.0 for a member
    // checked with this kind.
    case ResValueType_Double: return isDoubleKind(value);
    case ResValueType_String: return value.IsString();
    case ResValueType_Array: return value.IsArray();
    case ResValueType_Object: return value.IsObject();
    }
    // Reached for a kind with no case above. checkMembers can bring one here, since it casts a
    // plain number to the enum.
    engine::log("Unknow validate type");
    return false;
}

// Looks up a member without ever failing: a value that is not an object and a missing name both
// give the same shared null value. That lets calls be nested, with one type check at the end. The
// object test must come first, as FindMember may only be called on an object. The result refers
// into the object and is valid only as long as it is.
const rapidjson::Value& ServerManager::member(const rapidjson::Value& object, const char* name)
{
    static const rapidjson::Value none;
    if (!object.IsObject()) return none;
    auto found = object.FindMember(name);
    return found == object.MemberEnd() ? none : found->value;
}

// Passes when each listed member is there with its kind, and stops at the first that is not.
// Members outside the list are ignored. If the value itself is not an object, each lookup gives
// null, so a list with at least one entry fails. Callers rely on this check before using GetInt
// and the other typed getters.
bool ServerManager::checkMembers(const rapidjson::Value& object, std::initializer_list<MemberCheck> members)
{
    // Indexed directly by the kind's number, so the order must follow the enum from bool to
    // object. A new kind needs a name here as well as a case in validateResponse.
    static const char* const kindNames[] = {"a bool", "an int", "an int64", "a double", "a string", "an array",
                                            "an object"};
    for (const MemberCheck& check : members) {
        const rapidjson::Value& value = member(object, check.name);
        // Present accepts a value of whatever type so long as it is not null; the other kinds go
        // to validateResponse.
        const bool ok = check.kind == Present ? !value.IsNull()
                                              : validateResponse(value, static_cast<ResValueType>(check.kind));
        if (ok) continue;
        // Guards the array: a number outside the enum's range would otherwise read past kindNames
        // while the message is built.
        const bool known = check.kind >= ResValueType_Bool && check.kind <= ResValueType_Object;
        engine::log("answer member %s is missing or not %s", check.name,
                    check.kind == Present ? "present" : known ? kindNames[check.kind] : "of a known kind");
        return false;
    }
    return true;
}

// Parses the stored body afresh into the caller's document and returns its resBody, or the null
// value when there is none. The caller must keep the document alive while it uses the result.
// Completions take no arguments, so this is how they reach their answer.
const rapidjson::Value& ServerManager::parseAnswer(rapidjson::Document& document) const
{
    engine::JsonText::parse(document, resBodyText());
    return member(document, "resBody");
}

// ---- the dispatcher ---------------------------------------------------------------------------

void ServerManager::onHttpActionCompleted(engine::HttpClient*, engine::HttpResponse* response)
{
    engine::log("ServerManager::onHttpActionCompleted()");
    // Comes before the first return, so the loading display ends for a missing response and for a
    // failed one as well as for a good one.
    GamePopupManager::sharedInstance()->networkLoadingEnd();
    if (!response) {
        engine::log("no response");
        showReConnectPopup();
        return;
    }
    dispatchAnswer(response);
}

// Peels the answer in layers. First the transport must have succeeded, then the outer JSON must
// hold the strings key and hashedStr. UnhashResBody turns these into the inner text, which
// dispatchPlainAnswer checks and routes.
void ServerManager::dispatchAnswer(engine::HttpResponse* response)
{
    // The tag names the request even when the answer cannot be read, so the failure paths below
    // can still tell the right screen. Without a request it is empty, and notifyRequestFailed then
    // does nothing.
    const std::string tag = response->getHttpRequest() ? response->getHttpRequest()->getTag() : "";
    if (!tag.empty()) engine::log("%s completed", tag.c_str());
    // A transport failure leads to the reconnect popup and does not call notifyRequestFailed; that
    // call is kept for answers that arrived but were refused or unusable.
    if (!response->isSucceed()) {
        engine::log("response failed with error buffer: %s", response->getErrorBuffer().c_str());
        showReConnectPopup();
        return;
    }
    const std::string body = response->getResponseDataString();
    engine::log("===");
    rapidjson::Document outer;
    engine::JsonText::parse(outer, body);
    // These lookups may stand before the outer.IsObject() test because member() gives null for a
    // value that is not an object. The GetString calls further down do depend on the test.
    const rapidjson::Value& key = member(outer, "key");
    const rapidjson::Value& hashed = member(outer, "hashedStr");
    if (!outer.IsObject() || !key.IsString() || !hashed.IsString()) {
        notifyRequestFailed(tag);
        showUnexpectedErrorPopup();
        return;
    }
    dispatchPlainAnswer(tag, UnhashResBody(key.GetString(), hashed.GetString()));
}

// Routes one readable answer. The order of checks matters: action key, maintenance, player id,
// refusal, completion. A completion therefore runs only for an answer that was not refused and,
// but for facebook_startWithFb, carries the local player's id.
void ServerManager::dispatchPlainAnswer(const std::string& tag, engine::String* plain)
{
    engine::log("unhashed str : %s", loggableBody("", plain->getString()).c_str());
    // Has to happen before callCompletion: completions are called without arguments and read the
    // answer again through parseAnswer.
    setResBodyStr(plain);

    rapidjson::Document inner;
    engine::JsonText::parse(inner, plain->getString());
    const rapidjson::Value& actionKey = member(inner, "actionKey");
    if (!inner.IsObject() || !actionKey.IsString()) {
        engine::log("resDataBody.acitonKey not found");
        notifyRequestFailed(tag);
        showUnexpectedErrorPopup();
        return;
    }
    // The completion is chosen by the key inside the answer, not by the request's tag. The two can
    // differ: "reDownloadPatch" is answered under "patchUpdate". The tag is used for telling the
    // sender of a failure.
    const std::string answerKey = actionKey.GetString();
    const bool refused = answerKey == "error";
    if (refused) {
        // Maintenance is looked for before the player id, so such a refusal shows its popup even
        // when it carries no id. It returns without notifyRequestFailed and without touching any
        // values.
        const rapidjson::Value& reason = member(inner, "reason");
        if (reason.IsString() && std::strcmp(reason.GetString(), "ServerInMaintain") == 0) {
            showServerInMaintainPopup();
            return;
        }
    }
    const rapidjson::Value& playerId = member(inner, "playerId");
    const int localId = GameManager::sharedManager()->getPlayerData()->playerId;
    // The kind check stands left of GetInt, so GetInt never runs on a value that is not an int.
    // The exemption goes by the answer's key: a refused facebook_startWithFb arrives as "error"
    // and still has to match the local id.
    if (answerKey != "facebook_startWithFb" && (!validateResponse(playerId, ResValueType_Int) || playerId.GetInt() != localId)) {
        engine::log("player id incorrect");
        notifyRequestFailed(tag);
        showUnexpectedErrorPopup();
        return;
    }
    // Runs for refusals too, since they have passed the same id check by this point.
    GameManager::sharedManager()->setEnableFriendCode(true);
    if (refused) {
        engine::log("Error, check with server");
        // The waiting screen hears first, so it can leave its wait before the
        // corrected values reach the bars it shows.
        notifyRequestFailed(tag);
        applyRefusal(inner);
        return;
    }
    callCompletion(answerKey);
}

// Shows one popup chosen by the reason, then applies the values the server sent along, whatever
// the reason was. A reason that is missing, not a string or not in the list gets the general error
// popup. A new reason only needs a branch here, before the final else.
void ServerManager::applyRefusal(const rapidjson::Value& inner)
{
    const rapidjson::Value& reasonValue = member(inner, "reason");
    const std::string reason = reasonValue.IsString() ? reasonValue.GetString() : "";
    const rapidjson::Value& resBody = member(inner, "resBody");
    if (reason == "PlayerStatusIncorrect") {
        showLargeUnexpectedErrorPopup(MessageKey_SorryTitle, MessageKey_ErrorType_PlayerStatusIncorrect_Body);
    } else if (reason == "NotEnoughGem") {
        showInsufficientGemPopup();
    } else if (reason == "NotEnoughGold") {
        // The gold is stored before the popup opens, so the popup comes up with the server's
        // figure already in the game data. If resBody also holds correctGold, that value is
        // applied later and wins.
        const rapidjson::Value& gold = member(resBody, "curGold");
        if (gold.IsInt()) GameManager::sharedManager()->getGameData()->gold = gold.GetInt();
        showInsufficientGoldPopup();
    } else if (reason == "NotEnoughFriendPoint") {
        showInsufficientFriendPointPopup();
    } else if (reason == "NotEnoughSTA") {
        showRestoreEnergyPopup();
    } else if (reason == "DevilCardIsMax") {
        showUnexpectedErrorPopup(MessageKey_SorryTitle, MessageKey_ErrorType_DevilCardIsMax);
    } else if (reason == "HeroCardLocked") {
        showUnexpectedErrorPopup(MessageKey_SorryTitle, MessageKey_ErrorType_HeroCardLocked);
    } else if (reason == "HeroCardUnLocked") {
        showUnexpectedErrorPopup(MessageKey_SorryTitle, MessageKey_ErrorType_HeroCardUnLocked);
    } else if (reason == "HeroCardIsMax") {
        showUnexpectedErrorPopup(MessageKey_SorryTitle, MessageKey_Upgrade_Maxlevel_Warn_Body);
    } else if (reason == "ApiNotReady") {
        showUnexpectedErrorPopup(MessageKey_SorryTitle, MessageKey_ErrorType_ApiNotReady);
    } else {
        showUnexpectedErrorPopup();
    }
    applyCorrectedValues(resBody);
}

void ServerManager::applyCorrectedValues(const rapidjson::Value& resBody)
{
    // Applied in this order, unsaved: the next save or login settles them.
    if (!resBody.IsObject()) return;
    GameManager* game = GameManager::sharedManager();
    // Each value stands alone: a missing one, or one that is not an int, leaves the current value
    // as it is, with no message. With "curGem" : 20 and "playerSta" : "5" the gems become 20 and
    // the stamina is untouched. A zero is a valid value and is stored.
    auto apply = [&](const char* name, auto&& store) {
        const rapidjson::Value& value = member(resBody, name);
        if (value.IsInt()) store(value.GetInt());
    };
    apply("playerSta", [&](int v) { game->setPlayerSTA(v); });
    apply("playerCurMaxSta", [&](int v) { game->setPlayerMaxSTA(v); });
    apply("curGem", [&](int v) { game->setMagicGem(v); });
    apply("backpackSlot", [&](int v) { game->setBackpackSize(v); });
    // Gold is written straight into the game data, while the other five values go through setters
    // of GameManager.
    apply("correctGold", [&](int v) { game->getGameData()->gold = v; });
    apply("correctFriendPoint", [&](int v) { game->setFriendPoint(v); });
}

// Tells whoever waits for a request that it will not complete. Two battle keys and two patch keys
// are matched whole, the rest by the prefix of their family, and at most one handler is called.
// Keys outside these families, such as the twitter_ ones, reach nobody. Each pointer is tested,
// since a screen may not have registered.
void ServerManager::notifyRequestFailed(const std::string& actionKey)
{
    if (actionKey.empty()) return;
    if (actionKey == "inGame_startSinglePlayBattle") {
        // The one-shot slot: cleared before the call, which may register again.
        GeneralHelperEventHandler* waiting = _generalHelperEventHandler;
        _generalHelperEventHandler = nullptr;
        if (waiting) waiting->singleBattleRequestCompleted(false);
        return;
    }
    if (actionKey == "inGame_revive") {
        // The lose popup closed as the gems were paid: without this the battle would stay frozen.
        if (InGameLayer* battle = GameLayerFlowController::sharedManager()->_inGameLayer) battle->reviveFailed();
        return;
    }
    if (actionKey == "reDownloadPatch") {
        // Unlike the battle start above, this leaves the general helper registered, so it can hear
        // about a later request as well.
        if (_generalHelperEventHandler) _generalHelperEventHandler->handleRequestFailed(actionKey);
    } else if (actionKey == "downloadPatch") {
        if (_patchEventHandler) _patchEventHandler->handleRequestFailed(actionKey);
    } else if (startsWith(actionKey, "playerSetting_")) {
        // The card room waits for its own requests; it is reached through the hub.
        GameMenuLayer* hub = GameLayerFlowController::sharedManager()->_gameMenuLayer;
        // The room found through the hub is preferred. Only when there is no hub, or the hub has
        // no room, does the registered handler get the call.
        PlayerSettingEventHandler* room = hub ? hub->getPlayerSettingLayer() : nullptr;
        if (!room) room = _playerSettingEventHandler;
        if (room) room->handleRequestFailed(actionKey);
    } else if (startsWith(actionKey, "luckyDraw_")) {
        if (_cardDrawRequestEventHandler) _cardDrawRequestEventHandler->handleRequestFailed(actionKey);
    } else if (startsWith(actionKey, "shop_")) {
        if (_shopRequestEventHandler) _shopRequestEventHandler->handleRequestFailed(actionKey);
    } else if (startsWith(actionKey, "option_") || startsWith(actionKey, "friend_") ||
               startsWith(actionKey, "inbox_") || startsWith(actionKey, "invitation_") ||
               startsWith(actionKey, "facebook_")) {
        // Five families share this handler, so it has to tell them apart by the action key it is
        // given.
        if (_socialRequestEventHandler) _socialRequestEventHandler->handleRequestFailed(actionKey);
    } else if (startsWith(actionKey, "ktp_")) {
        if (_ktPlayEventHandler) _ktPlayEventHandler->handleRequestFailed(actionKey);
    }
}

// ---- the action-key table ---------------------------------------------------------------------

const ServerManager::Route* ServerManager::routes(size_t& count)
{
    // Every key is distinct; keys of one family stand together.
    static const Route table[] = {
        {"handshake", &ServerManager::handshakeCompleted},
        {"system_save", &ServerManager::system_saveCompleted},
        {"system_checkUpdate", &ServerManager::system_checkUpdateCompleted},
        {"registration_register", &ServerManager::registration_registerCompleted},
        {"tutorial_updateTutorialStartState", &ServerManager::tutorial_updateTutorialStartStateCompleted},
        {"gameLogin_login", &ServerManager::gameLogin_loginCompleted},
        {"inGame_revive", &ServerManager::inGame_reviveCompleted},
        {"inGame_startSinglePlayBattle", &ServerManager::inGame_startSinglePlayBattleCompleted},
        {"inGame_submitBattleResult", &ServerManager::inGame_submitBattleResultCompleted},
        {"playerSetting_upgradeDevilCard", &ServerManager::playerSetting_upgradeDevilCardCompleted},
        {"playerSetting_heroEvolution", &ServerManager::playerSetting_heroEvolutionCompleted},
        {"playerSetting_devilEvolution", &ServerManager::playerSetting_devilEvolutionCompleted},
        {"playerSetting_sellItem", &ServerManager::playerSetting_sellItemCompleted},
        {"playerSetting_synchronizePlayerDevilData", &ServerManager::playerSetting_synchronizePlayerDevilDataCompleted},
        {"playerSetting_unlockHero", &ServerManager::playerSetting_unlockHeroCompleted},
        {"playerSetting_levelUpHero", &ServerManager::playerSetting_levelUpHeroCompleted},
        {"dungeon_createNewDungeon", &ServerManager::dungeon_createNewDungeonCompleted},
        {"dungeon_send2ndInvitation", &ServerManager::dungeon_send2ndInvitationCompleted},
        {"dungeon_acceptMemberInvitation", &ServerManager::dungeon_acceptMemberInvitationCompleted},
        {"dungeon_acceptSupportInvitation", &ServerManager::dungeon_acceptSupportInvitationCompleted},
        {"dungeon_getDetail", &ServerManager::dungeon_getDetailCompleted},
        {"dungeonGame_activate", &ServerManager::dungeonGame_activateCompleted},
        {"dungeonGame_join", &ServerManager::dungeonGame_joinCompleted},
        {"dungeonGame_submitResult", &ServerManager::dungeonGame_submitResultCompleted},
        {"dungeonGame_revive", &ServerManager::dungeonGame_reviveCompleted},
        {"dungeonGame_giveUp", &ServerManager::dungeonGame_giveUpCompleted},
        {"shop_extendBag", &ServerManager::shop_extendBagCompleted},
        {"shop_recoverSta", &ServerManager::shop_recoverStaCompleted},
        {"shop_getExchangeItemList", &ServerManager::shop_getExchangeItemListCompleted},
        {"shop_makeExchange", &ServerManager::shop_makeExchangeCompleted},
        {"luckyDraw_makeLuckyDraw", &ServerManager::luckyDraw_makeLuckyDrawCompleted},
        {"luckyDraw_refreshDrawResult", &ServerManager::luckyDraw_refreshDrawResultCompleted},
        {"luckyDraw_acceptDrawResult", &ServerManager::luckyDraw_acceptDrawResultCompleted},
        {"luckyDraw_finishLuckyDraw", &ServerManager::luckyDraw_finishLuckyDrawCompleted},
        {"luckyDraw_getIsResume", &ServerManager::luckyDraw_getIsResumeCompleted},
        {"luckyDraw_fdptDraw", &ServerManager::luckyDraw_oldDrawCompleted},
        {"luckyDraw_multFdptDraw", &ServerManager::luckyDraw_oldDrawCompleted},
        {"luckyDraw_gemDraw", &ServerManager::luckyDraw_oldDrawCompleted},
        {"luckyDraw_multGemDraw", &ServerManager::luckyDraw_oldDrawCompleted},
        {"option_searchId", &ServerManager::option_searchIdCompleted},
        {"option_updatePlayerName", &ServerManager::option_updatePlayerNameCompleted},
        {"option_updatePlayerQuote", &ServerManager::option_updatePlayerQuoteCompleted},
        {"option_getCommunityList", &ServerManager::option_getCommunityListCompleted},
        {"friend_refreshFdList", &ServerManager::friend_refreshFdListCompleted},
        {"friend_sendFdReq", &ServerManager::friend_sendFdReqCompleted},
        {"friend_acceptFdReq", &ServerManager::friend_acceptFdReqCompleted},
        {"friend_acceptMultiFdReq", &ServerManager::friend_acceptMultiFdReqCompleted},
        {"friend_removeFd", &ServerManager::friend_removeFdCompleted},
        {"inbox_getUnreadMsg", &ServerManager::inbox_getUnreadMsgCompleted},
        {"inbox_sendMsg", &ServerManager::inbox_sendMsgCompleted},
        {"inbox_getMsgReward", &ServerManager::inbox_getMsgRewardCompleted},
        {"pushNotification_UpdateToken", &ServerManager::pushNotification_UpdateTokenComplete},
        {"facebook_startWithFb", &ServerManager::facebook_startWithFbCompleted},
        {"facebook_fbRestore", &ServerManager::facebook_fbRestoreCompleted},
        {"facebook_bindFb", &ServerManager::facebook_bindFbCompleted},
        {"facebook_fbImportFds", &ServerManager::facebook_fbImportFdsCompleted},
        {"facebook_fbReqItem", &ServerManager::facebook_fbReqItemCompleted},
        {"facebook_fbShare", &ServerManager::facebook_fbShareCompleted},
        {"facebook_fbShare_inGameBattleResult", &ServerManager::facebook_fbShareCompleted},
        {"twitter_bind", &ServerManager::twitter_bindCompleted},
        {"twitter_share", &ServerManager::twitter_shareCompleted},
        {"sinaWeibo_bind", &ServerManager::sinaWeibo_bindCompleted},
        {"sinaWeibo_share", &ServerManager::sinaWeibo_shareCompleted},
        {"weChat_bind", &ServerManager::weChat_bindCompleted},
        {"weChat_share", &ServerManager::weChat_shareCompleted},
        {"versionUpdate", &ServerManager::showVersionUpdatePopUp},
        {"patchUpdate", &ServerManager::patchUpdate_start},
        {"invitation_getInviteInfo", &ServerManager::invitation_getInviteInfoCompleted},
        {"invitation_acceptInvitation", &ServerManager::invitation_acceptInvitationCompleted},
        {"downloadPatch", &ServerManager::downloadPatchCompleted},
        {"ktp_bind", &ServerManager::ktplay_bindCompleted},
        {"ktp_submit", &ServerManager::ktplay_submitLogCompleted},
    };
    // Counted from the table itself, so a new row is found by callCompletion with no number to
    // update.
    count = sizeof table / sizeof table[0];
    // The table is static, so the pointer stays valid after the return.
    return table;
}

// Walks the table from the top and runs the completion of the matching row. It returns nothing, so
// the dispatcher does not learn whether a row was found.
void ServerManager::callCompletion(const std::string& actionKey)
{
    // "reDownloadPatch" (answered under "patchUpdate"), "Unknown" and any key
    // not in the table do nothing.
    size_t count = 0;
    const Route* table = routes(count);
    for (size_t i = 0; i < count; ++i) {
        // Compares the whole key, so "facebook_fbShare_inGameBattleResult" does not stop at the
        // "facebook_fbShare" row and needs its own.
        if (actionKey == table[i].actionKey) {
            (this->*table[i].completion)();
            return;
        }
    }
}

void ServerManager::handshakeCompleted()
{
    engine::log("ServerManager::handshakeCompleted()");
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    // One above the running scene's order, so a scene at 0 gets the notice at 1. The same 1 is
    // used when no scene is running.
    showNotice(SimpleNoticeType_Gear, "Handshake", "Handshake Completed.", scene ? scene->getZOrder() + 1 : 1);
}
