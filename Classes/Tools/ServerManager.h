#pragma once
#include <rapidjson/document.h>

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "Battle/Item.h"
#include "Core/MessageKey.h"
#include "Tools/Popup/RQPopupDelegate.h"
#include "Tools/RequestEventHandler/CardDrawRequestEventHandler.h"
#include "Tools/RequestEventHandler/GeneralHelperEventHandler.h"
#include "Tools/RequestEventHandler/KTPlayEventHandler.h"
#include "Tools/RequestEventHandler/PatchEventHandler.h"
#include "Tools/RequestEventHandler/PlayerSettingEventHandler.h"
#include "Tools/RequestEventHandler/ShopRequestEventHandler.h"
#include "Tools/RequestEventHandler/SocialRequestEventHandler.h"
#include "Tools/RequestEventHandler/TestHelperEventHandler.h"
#include "base/Dictionary.h"
#include "base/Ref.h"
#include "base/RefPtr.h"
#include "base/String.h"

class CCDate;
class FriendBattleState;
class FriendData;
class Item;
class FBProfilePicEventDelegate;
class RewardItemObject;
namespace engine {
class HttpClient;
class HttpRequest;
class HttpResponse;
class Sprite;
}  // namespace engine

// The kinds validateResponse tells apart. Int: a number without fraction or
// exponent that fits 32 bits; Int64: one that fits 64 bits; Double: one with
// a fraction or an exponent, or too large for 64 bits.
enum ResValueType {
    ResValueType_Bool,
    ResValueType_Int,
    ResValueType_Int64,
    ResValueType_Double,
    ResValueType_String,
    ResValueType_Array,
    ResValueType_Object,
};

// The game's one road to the game server. A request operation stores its
// action key and JSON body as the current request and calls doHttpAction(),
// which posts them in the enciphered envelope; onHttpActionCompleted checks
// the answer, keeps its text and calls the completion its action key names.
// The completions check every member they use, write the records, save and
// report through the handler slots or straight to the screen.
//
// Resending: one resend slot holds the last request a screen waits for. The
// background requests (checkpoint, push token, score log) never take it;
// when their transfer fails they are remembered and sent once more when the
// reconnect popup closes, after the slot's request (which goes again only
// while its answer has not come). A background answer that arrives but
// cannot be used (refused, malformed, failing its checks) is remembered the
// same way and sent once more when the popup that told of it closes; a
// second unusable answer to it is only logged. A newer checkpoint or push
// token replaces one still waiting to be sent again.
//
// Main thread only. Never destroyed during a run.
class ServerManager : public engine::Ref, public RQPopupDelegate, public GeneralHelperEventHandler {
public:
    // What the next closing server-client popup does.
    enum PendingPopupAction { PendingPopupAction_None = 0, PendingPopupAction_Resend = 1, PendingPopupAction_Store = 2 };

    static ServerManager* sharedManager();
    // The instance when one was made, else null (never creates one).
    static ServerManager* existingManager();
    // Tests: forgets the instance so the next sharedManager() starts afresh.
    static void purgeSharedManager();
    ~ServerManager() override;

    // ---- the request road --------------------------------------------------------------
    // Posts the current request with the network-wait popup.
    void doHttpAction();
    void doHttpAction(void* userData);
    // withoutShowing: counts the request for the network-wait popup without
    // showing it (the push-token upload).
    void doHttpAction(void* userData, bool withoutShowing);
    // The inner text of the current request, built by the envelope's format
    // steps; the player's secret rides last (left out for the log).
    std::string buildInnerRequestText() const;
    std::string buildInnerRequestText(bool withSecret) const;
    // Files the player's secret from the answer being handled, when it hands one out.
    void keepPlayerSecret(const rapidjson::Document& answer);
    // The text with the value of its "playerSecret" masked, for a log.
    static std::string withoutSecret(const std::string& text);
    // The cipher text of the inner text keyed from the time stamp, in quotes.
    std::string hashReqBody(const CCDate& timeStamp, engine::String* innerText) const;
    // The plain text of an answer's cipher text; auto-released. "0" when the
    // host's cipher is missing, "" when the text does not decipher.
    engine::String* UnhashResBody(const char* keyText, const char* cipherText) const;
    // The last 32 characters of 32 "0" followed by the text.
    static std::string getLeadingZeros32(const std::string& text);
    // The last 16 characters of 16 "0" followed by the text.
    static std::string getLeadingZeros16(const std::string& text);
    // A text as the inside of a JSON string (quotes, backslashes and control
    // characters escaped).
    static std::string escapeJsonText(const std::string& text);

    // Where requests go; the default queues them on the engine's HTTP client
    // at its normal priority. Tests hand in their own transport.
    using RequestSender = std::function<void(engine::HttpRequest*)>;
    void setRequestSender(RequestSender sender);
    const std::string& getBaseAddress() const { return _baseAddress; }
    void setBaseAddress(const std::string& address) { _baseAddress = address; }
    const std::string& getCaFilePath() const { return _caFilePath; }
    // The CA file beside a writable folder: the folder's parent +
    // "app_data/ca-bundle.crt"; "" for a path too short to have one, which
    // leaves no CA file and fails every transfer.
    static std::string caFileBesideWritablePath(const std::string& writablePath);
    void setLogBodies(bool on) { _logBodies = on; }

    void handshake();
    void takeAction();
    int getNetworkStatus() const { return 1; }

    // ---- answers ---------------------------------------------------------------------
    void onHttpActionCompleted(engine::HttpClient* client, engine::HttpResponse* response);
    // The dispatch from the deciphered answer text on (the answer text is
    // kept, the action key checked, the player tested, the refusal or the
    // completion run); `tag` is the request's. The envelope's road ends here.
    void dispatchPlainAnswer(const std::string& tag, engine::String* plain);
    // False for a null value (logs "value is null"), a value of another kind,
    // or a kind outside the table (logs "Unknow validate type").
    static bool validateResponse(const rapidjson::Value& value, ResValueType kind);
    // The member of an object; a null value when absent or when the value is
    // not an object.
    static const rapidjson::Value& member(const rapidjson::Value& object, const char* name);
    // A member an answer must carry and the kind it must have (a
    // ResValueType, or Present for anything but null).
    struct MemberCheck {
        const char* name;
        int kind;
    };
    static constexpr int Present = -1;
    // True when every member passes; else logs the first one that does not
    // and answers false.
    static bool checkMembers(const rapidjson::Value& object, std::initializer_list<MemberCheck> members);
    // Parses the answer text being handled into the document and answers its
    // resBody (a null value when there is none).
    const rapidjson::Value& parseAnswer(rapidjson::Document& document) const;
    // Tells the screen waiting for a request of this action key's family that
    // it was refused or answered unusably. A start battle gets
    // singleBattleRequestCompleted(false) and its slot is cleared.
    void notifyRequestFailed(const std::string& actionKey);

    // ---- popups and the resend ---------------------------------------------------------
    void showReConnectPopup();
    void showUnexpectedErrorPopup();
    void showUnexpectedErrorPopup(MessageKey title, MessageKey body);
    void showLargeUnexpectedErrorPopup(MessageKey title, MessageKey body);
    void showServerInMaintainPopup();
    void showInsufficientGoldPopup();
    void showInsufficientFriendPointPopup();
    void showInsufficientGemPopup();
    void showRestoreEnergyPopup();
    // "%s\n\n我的ID: %09d\nRef: %09d" with the text, the player id and the
    // last answer's gameLogId (0 when it has none).
    std::string referenceBody(const std::string& text) const;
    // The customer-service sentence with the support addresses.
    std::string customerServiceText() const;
    void reConnectHttpAction();
    void redirectToAppStore();

    void popupTriggerClose(RQPopup* popup) override;
    void popupStartShow(RQPopup* popup) override;
    void popupFinishShow(RQPopup* popup) override;
    void popupStartHide(RQPopup* popup) override;
    void popupFinishHide(RQPopup* popup) override;

    // ---- update check, version and patches ------------------------------------------------
    void system_checkUpdate(const char* gameScene);
    void system_checkUpdateCompleted();
    void showVersionUpdatePopUp();
    void patchUpdate_start();
    void patchUpdate_processNext();
    void showPatchUpdatePopUp();
    // The patch step after a file was saved: counts it, saves the position and
    // asks for the next file or ends the run.
    void patchUpdate_fileSaved();
    void patchUpdate_completed();
    void patchUpdate_fileNotFound();
    void downloadPatch();
    void downloadPatchCompleted();
    void reDownloadPatch();
    void reDownloadPatchCompleted() override;
    void system_save(const char* gameScene);
    void system_save(const char* gameScene, bool withPlayer, bool withGame, bool withSystem);
    void system_saveCompleted();
    void doDownloadFile(const char* address, const char* fileType);
    void doDownloadFile(const char* address, const char* fileType, engine::String* body);
    void onDownloadFileCompleted(engine::HttpClient* client, engine::HttpResponse* response);
    // The name a downloaded file is saved under, or "" when the name or type
    // is not one the game accepts (see ServerManagerPatch.cpp).
    static std::string downloadedFileName(const std::string& fileName, const std::string& fileType);
    // Writes the bytes beside the path and moves them over it, so a full disk
    // never leaves half a file under the name; false when it cannot.
    static bool writeWholeFile(const std::string& path, const std::vector<char>& bytes);
    // True for https addresses on the configured server's host and port.
    bool isTrustedPatchAddress(const std::string& address) const;

    // ---- registration, login and the tutorial checkpoint ------------------------------------
    void registration_register(const char* name, int selectedHero);
    void registration_registerCompleted();
    // 102 (finished) is sent as -1.
    void tutorial_updateTutorialStartState(int state);
    void tutorial_updateTutorialStartStateCompleted();
    void gameLogin_login();
    void gameLogin_loginCompleted();
    void saveNotices();

    // ---- list parsers of the answer now handled ----------------------------------------
    void refreshPlayerItemArrayByResData();
    void refreshInboxByResData();
    void refreshFdListByResData();
    void refreshRandomPlayerArrayByResData();
    void refreshDungeonsControllerByResData();
    void refreshSpecialDrawsControllerByResData();
    void refreshBattleBoostersByResData();
    void refreshLuckyDrawBoostersByResData();
    void refreshUpgradeBoostersByResData();
    // A new auto-released friend of the eleven members, or null.
    FriendData* getFriendDataByRes(const rapidjson::Value& value);
    // The last-seen state for a friend: unavailable when the old state exists,
    // is unavailable and has exactly this login time; available otherwise.
    // Auto-released.
    static FriendBattleState* checkState(int playerId, engine::Dictionary* oldStates, long lastseen);

    // ---- battle requests (ServerManagerBattle.cpp) ------------------------------------------
    // The key member is dungeonKey in a dungeon battle, else tutorialKey in the
    // tutorial, else levelKey; then the chosen partner's player id.
    void inGame_startSinglePlayBattle(const char* key);
    void inGame_startSinglePlayBattleCompleted();
    // A new auto-released list of DevilData; elements lacking a member or of
    // another kind are left out, the order kept.
    engine::Array* inGame_getDevilDataFromRapidJsonArray(const rapidjson::Value& list);
    void inGame_revive();
    void inGame_reviveCompleted();
    // The battle id and the result's name; its completion opens the result screen.
    void inGame_submitBattleResult();
    void inGame_submitBattleResultCompleted();
    void applyBattleResult(const rapidjson::Value& resBody);
    void applyWinnings(const rapidjson::Value& resBody);
    // The result board after a win; the title (in the tutorial) or the hub
    // (on the dungeon list after a dungeon battle) after a loss or give-up.
    void showBattleEnd();

    // ---- card-room requests (ServerManagerCardRoom.cpp) --------------------------------------
    // Sends nothing when no card is being upgraded; the card is kept until
    // the answer comes.
    void playerSetting_upgradeDevilCard();
    void playerSetting_upgradeDevilCardCompleted();
    // Sends nothing for no card; the card is kept until its answer.
    void playerSetting_devilEvolution(Item* item);
    void playerSetting_devilEvolutionCompleted();
    void playerSetting_sellItem();
    void playerSetting_sellItemCompleted();
    void playerSetting_synchronizePlayerDevilData();
    void playerSetting_synchronizePlayerDevilDataCompleted();
    void playerSetting_unlockHero(int heroCardType);
    void playerSetting_unlockHeroCompleted();
    void playerSetting_levelUpHero(int heroCardType);
    void playerSetting_levelUpHeroCompleted();
    void playerSetting_heroEvolution();
    void playerSetting_heroEvolutionCompleted();
    // The uids of the owned cards the test picks, in owned-card order: the
    // first "%d", each further one ",%d".
    static std::string joinedUniqueIds(const std::function<bool(Item*)>& picks);
    // "[" + {"itemUid": %d, "selectedPos": %d} per team card, each ending in a
    // blank and those after the first led by ", ", + "]".
    static std::string equipmentArrayText();

    // ---- card-draw requests (ServerManagerDraw.cpp) ------------------------------------------
    static const char* drawKeyOf(int luckyDrawType);
    void luckyDraw_makeLuckyDraw(int luckyDrawType, int drawCnt);
    void luckyDraw_makeLuckyDraw(const char* drawKey, int drawCnt);
    void luckyDraw_makeLuckyDrawCompleted();
    void luckyDraw_refreshDrawResult(int luckyDrawType);
    void luckyDraw_refreshDrawResult(const char* drawKey);
    void luckyDraw_refreshDrawResultCompleted();
    void luckyDraw_acceptDrawResult(int luckyDrawType);
    void luckyDraw_acceptDrawResult(const char* drawKey);
    void luckyDraw_acceptDrawResultCompleted();
    void luckyDraw_finishLuckyDraw(int luckyDrawType);
    void luckyDraw_finishLuckyDraw(const char* drawKey);
    void luckyDraw_finishLuckyDrawCompleted();
    void luckyDraw_getIsResume(int luckyDrawType);
    void luckyDraw_getIsResume(const char* drawKey);
    void luckyDraw_getIsResumeCompleted();
    void luckyDraw_oldDraw();
    void luckyDraw_oldDrawCompleted();
    // The drawn cards of a result list, as new auto-released Items (not owned).
    engine::Array* parseLuckyDrawResultArray(const rapidjson::Value& list);

    // ---- shop and exchange-centre requests (ServerManagerShop.cpp) ---------------------------
    void shop_extendBag();
    void shop_extendBagCompleted();
    void shop_recoverSta();
    void shop_recoverStaCompleted();
    void shop_getExchangeItemList();
    void shop_getExchangeItemListCompleted();
    void shop_makeExchange(int itemId);
    void shop_makeExchangeCompleted();

    // Makes the next closing server-client popup send the last request again,
    // as a reconnect would (a malformed battle result is asked for again).
    void resendOnNextPopupClose();

    // ---- completions of the later request families -----------------------------------------
    // Each lives in its family's file and checks, applies and reports its answer
    // there; those of requests the game never sends (the dungeon, the other
    // networks', the score log's) log their name and change nothing.
    void handshakeCompleted();
    void dungeon_createNewDungeonCompleted();
    void dungeon_send2ndInvitationCompleted();
    void dungeon_acceptMemberInvitationCompleted();
    void dungeon_acceptSupportInvitationCompleted();
    void dungeon_getDetailCompleted();
    // A dungeon battle's damage to the boss.
    void dungeonGame_submitResult(int dungeonId, int damage);
    void dungeonGame_activateCompleted();
    void dungeonGame_joinCompleted();
    void dungeonGame_submitResultCompleted();
    void dungeonGame_reviveCompleted();
    void dungeonGame_giveUpCompleted();
    void option_searchIdCompleted();
    void option_updatePlayerNameCompleted();
    void option_updatePlayerQuoteCompleted();
    void option_getCommunityListCompleted();
    void friend_refreshFdListCompleted();
    void friend_sendFdReqCompleted();
    void friend_acceptFdReqCompleted();
    void friend_acceptMultiFdReqCompleted();
    void friend_removeFdCompleted();
    void inbox_getUnreadMsgCompleted();
    void inbox_sendMsgCompleted();
    void inbox_getMsgRewardCompleted();
    void pushNotification_UpdateTokenComplete();
    void facebook_startWithFbCompleted();
    void facebook_fbRestoreCompleted();
    void facebook_bindFbCompleted();
    void facebook_fbImportFdsCompleted();
    void facebook_fbReqItemCompleted();
    void facebook_fbShareCompleted();
    void twitter_bindCompleted();
    void twitter_shareCompleted();
    void sinaWeibo_bindCompleted();
    void sinaWeibo_shareCompleted();
    void weChat_bindCompleted();
    void weChat_shareCompleted();
    void invitation_getInviteInfoCompleted();
    void invitation_acceptInvitationCompleted();
    void ktplay_bindCompleted();
    void ktplay_submitLogCompleted();

    // ---- friends, mail, options, push token and invitations (ServerManagerSocial.cpp) ----
    void option_searchId(int targetPlayerId);
    void friend_sendFdReq(int targetPlayerId);
    void friend_acceptFdReq(int targetPlayerId);
    // Message ids (integer objects; others are skipped): {"msgIdAry":[4,9,12]}.
    void friend_acceptMultiFdReq(engine::Array* msgIds);
    void friend_removeFd(int targetId);
    void inbox_getMsgReward(int messageId);
    // The gift messages' ids under the one-message key: {"messageId":[1,2,3]}.
    void inbox_getMultiMsgReward(engine::Array* messageIds);
    void invitation_getInviteInfo();
    void invitation_acceptInvitation(const char* code);
    // Sends the stored device token without the network-wait popup; the
    // argument is not used.
    void pushNotification_UpdateToken(engine::String* token);
    // Plain texts, sent as JSON strings.
    void option_updatePlayerName(const char* newName);
    void option_updatePlayerQuote(const char* newQuote);
    void option_getCommunityList();
    void friend_refreshFdList();
    void inbox_getUnreadMsg();
    void inbox_sendMsg();
    // "{" + "%s%d" for the first id, "%s,%d" for each further one, "%s]}";
    // logs "reqBody: %s".
    static std::string joinedIdBody(const char* opening, engine::Array* ids);

    // ---- community SDK, test helper and dungeon requests (ServerManagerCommunity.cpp) ----
    // Nothing is sent (and a line is logged) without a community account.
    void ktplay_bind(const char* uid);
    void ktplay_submitLog(const char* lbid, const char* score);
    void testHelper_refreshGeneralData();
    void testHelper_downloadTestFile();
    void testHelper_downloadTestFileCompleted(engine::HttpClient* client, engine::HttpResponse* response);
    void testHelper_boardcastRefreshGeneralDataCompleted();
    int getGeneralDataFileIndex() const { return _generalDataFileIndex; }
    // The eleven general-data files the test helper fetches, in order.
    static const std::vector<std::string>& testHelperFileNames();
    // The list text goes between the brackets only when it is digits and
    // commas; anything else sends an empty list.
    void dungeon_createNewDungeon(int dLevel, int dDiff, long dInvitationExpireTime, const char* invitationList);
    void dungeon_send2ndInvitation();
    void dungeon_acceptMemberInvitation(int dungeonId);
    void dungeon_acceptSupportInvitation(int dungeonId);
    void dungeon_getDetail(int dungeonId);
    void dungeonGame_activate(int dungeonId, int bossCurHp, long expireAt);
    void dungeonGame_join(int dungeonId);
    void dungeonGame_revive();
    void dungeonGame_giveUp(int dungeonId);

    // ---- social network and player restore (ServerManagerFacebook.cpp) ----
    // The social-network login: the bridge logs in; its result reaches the
    // registration layer (game state 5) or the social handler.
    void FBSDK_Login();
    void FBSDK_Logout();
    void FBSDK_GetIdsForBussiness();
    void FBSDK_LoginCompleted(bool success);
    void FBSDK_SentRequest();
    void FBSDK_SentRequestCompleted();
    void FBSDK_ConfirmRequest();
    void FBSDK_ConfirmRequestCompleted();
    void FBSDK_GetFDsFBID();
    void FBSDK_GetFDsFBIDCompleted();
    void FBSDK_GetIdsForBussinessCompleted();
    // The bridge's network id and name ("0" before any login).
    engine::String* getFbid() const;
    engine::String* getFbName() const;
    // Asks whether a player exists for the logged-in account's per-app ids.
    void facebook_startWithFb();
    // Without a social-network id it logs in first; the popup binds again.
    void facebook_bindFb();
    // Asks the bridge for the account's friend ids; they come back into the
    // next operation.
    void facebook_fbImportFds();
    // The host's friend ids: re-sent as an array of strings (else []); a text
    // with no import waiting is only logged.
    void facebook_fbImportFds(const char* ids);
    void facebook_fbShare(int type);  // FBShareType
    // The host's share result; a result with no share running is only logged.
    void facebook_fbShare_sdkCallback(bool success, engine::String* postId);
    void facebook_fbShare_worldMapProgress(const char* postId);
    void facebook_fbShare_inGameBattleResult();
    void facebook_fbRestore();
    void facebook_fbReqItem();
    void twitter_bind();
    void twitter_share();
    void sinaWeibo_bind();
    void sinaWeibo_share();
    void weChat_bind();
    void weChat_share();
    // "[  { ... },  { ... } ]": the per-app id list of the start and bind requests.
    std::string fbIdsForBusinessList() const;
    // The host's friend-id text as a JSON array of escaped strings; "[]"
    // when it is not an array of strings.
    static std::string friendIdArrayText(const char* ids);
    bool isFbImportWaiting() const { return _fbImportWaiting; }
    bool isLoggingBodies() const { return _logBodies; }

    // ---- profile pictures (ServerManagerPictures.cpp) ------------------------------------
    // The cached picture of the id: a placeholder while its download runs, the
    // picture afterwards. Null when nothing is cached yet: the delegate then
    // waits in the list (once; never for an empty or "0" id) and the picture
    // is asked for.
    static engine::Sprite* getFbProfilePic(const std::string& fbid, FBProfilePicEventDelegate* delegate);
    // Caches the placeholder under the id and sends the low-priority GET of
    // its 128 x 128 picture; an empty or "0" id is refused with a log line.
    static void facebook_getProfilePicById(const std::string& fbid);
    static void facebook_getProfilePicByIdCompleted(engine::HttpClient* client, engine::HttpResponse* response);
    static void addFbProfileEventDelegate(FBProfilePicEventDelegate* delegate);
    // Nothing happens for a delegate that is not waiting. A delegate's
    // destructor calls it, so the list never holds a screen that is gone.
    static void removeFbProfileEventDelegate(FBProfilePicEventDelegate* delegate);
    // Where a download ends: a picture replaces the placeholder; every waiting
    // delegate is told, and those answering true leave the list.
    static void boardcastFbProfileEvent(const std::string& fbid, engine::Sprite* picture);
    // A finished download: the picture (when any) is cached, then broadcast.
    static void fbProfilePicDownloaded(const std::string& fbid, engine::Sprite* picture);
    static bool isFbProfilePicDelegateWaiting(const FBProfilePicEventDelegate* delegate);
    // The picture service's address (a host setting); the id and the query follow it.
    static void setFbPictureServiceAddress(const std::string& address);
    static const std::string& getFbPictureServiceAddress();
    // Where picture downloads go; the default queues them at the HTTP
    // client's low priority. Tests hand in their own transport.
    static void setPictureRequestSender(RequestSender sender);
    // Forgets every cached picture and waiting delegate.
    static void purgeFbProfilePics();

    // ---- handler slots (plain pointers: the slots do not own the screens) -----------------
    GeneralHelperEventHandler* getGeneralHelperEventHandler() const { return _generalHelperEventHandler; }
    void setGeneralHelperEventHandler(GeneralHelperEventHandler* h) { _generalHelperEventHandler = h; }
    PatchEventHandler* getPatchEventHandler() const { return _patchEventHandler; }
    void setPatchEventHandler(PatchEventHandler* h) { _patchEventHandler = h; }
    TestHelperEventHandler* getTestHelperEventHandler() const { return _testHelperEventHandler; }
    void setTestHelperEventHandler(TestHelperEventHandler* h) { _testHelperEventHandler = h; }
    SocialRequestEventHandler* getSocialRequestEventHandler() const { return _socialRequestEventHandler; }
    void setSocialRequestEventHandler(SocialRequestEventHandler* h) { _socialRequestEventHandler = h; }
    ShopRequestEventHandler* getShopRequestEventHandler() const { return _shopRequestEventHandler; }
    void setShopRequestEventHandler(ShopRequestEventHandler* h) { _shopRequestEventHandler = h; }
    CardDrawRequestEventHandler* getCardDrawRequestEventHandler() const { return _cardDrawRequestEventHandler; }
    void setCardDrawRequestEventHandler(CardDrawRequestEventHandler* h) { _cardDrawRequestEventHandler = h; }
    KTPlayEventHandler* getKTPlayEventHandler() const { return _ktPlayEventHandler; }
    void setKTPlayEventHandler(KTPlayEventHandler* h) { _ktPlayEventHandler = h; }
    virtual PlayerSettingEventHandler* getPlayerSettingEventHandler() const { return _playerSettingEventHandler; }
    virtual void setPlayerSettingEventHandler(PlayerSettingEventHandler* h) { _playerSettingEventHandler = h; }
    // Called by each interface's destructor: the slot that holds the handler
    // is cleared.
    static void handlerGone(GeneralHelperEventHandler* h);
    static void handlerGone(PatchEventHandler* h);
    static void handlerGone(TestHelperEventHandler* h);
    static void handlerGone(SocialRequestEventHandler* h);
    static void handlerGone(ShopRequestEventHandler* h);
    static void handlerGone(CardDrawRequestEventHandler* h);
    static void handlerGone(KTPlayEventHandler* h);
    static void handlerGone(PlayerSettingEventHandler* h);

    // ---- accessors ---------------------------------------------------------------------
    virtual int getFbShareProgressReward() const { return _fbShareProgressReward; }
    virtual void setFbShareProgressReward(int reward) { _fbShareProgressReward = reward; }
    virtual engine::String* getCurPatchStr() const { return _curPatchStr.get(); }
    virtual void setCurPatchStr(engine::String* text) { _curPatchStr = text; }
    virtual engine::String* getCurActionKey() const { return _curActionKey.get(); }
    virtual void setCurActionKey(engine::String* key) { _curActionKey = key; }
    virtual engine::String* getCurReqBodyStr() const { return _curReqBodyStr.get(); }
    virtual void setCurReqBodyStr(engine::String* body) { _curReqBodyStr = body; }
    virtual engine::String* getNextActionKey() const { return _nextActionKey.get(); }
    virtual void setNextActionKey(engine::String* key) { _nextActionKey = key; }
    virtual engine::String* getNextReqBodyStr() const { return _nextReqBodyStr.get(); }
    virtual void setNextReqBodyStr(engine::String* body) { _nextReqBodyStr = body; }
    virtual engine::String* getPreviousActionKey() const { return _previousActionKey.get(); }
    virtual void setPreviousActionKey(engine::String* key) { _previousActionKey = key; }
    virtual engine::String* getPreviousReqBodyStr() const { return _previousReqBodyStr.get(); }
    virtual void setPreviousReqBodyStr(engine::String* body) { _previousReqBodyStr = body; }
    virtual engine::String* getResBodyStr() const { return _resBodyStr.get(); }
    virtual void setResBodyStr(engine::String* text) { _resBodyStr = text; }
    virtual engine::Dictionary* getFbIdsForBusiness() const { return _fbIdsForBusiness.get(); }
    virtual void setFbIdsForBusiness(engine::Dictionary* ids) { _fbIdsForBusiness = ids; }
    virtual Item* getCurEvolveItem() const { return _curEvolveItem.get(); }
    virtual void setCurEvolveItem(Item* item) { _curEvolveItem = item; }
    int getPendingPopupAction() const { return _pendingPopupAction; }
    bool isPatchUpdating() const { return _isPatchUpdating; }
    int getDownloadedFileCount() const { return _downloadedFileCount; }
    int getProgressFileTotal() const { return _progressFileTotal; }
    // Text forms of the current request (the setters above take text objects).
    void setCurrentRequest(const std::string& actionKey, const std::string& body);
    std::string curActionKeyText() const;
    std::string resBodyText() const;
    // Background requests waiting for the reconnect popup to close.
    size_t getFailedBackgroundRequestCount() const { return _failedBackground.size(); }
    // True while the resend slot's request has no answer yet.
    bool isResendSlotOpen() const { return _resendSlotOpen; }

private:
    ServerManager();

    struct Post {
        int serial = 0;
        bool background = false;
        bool withoutShowing = false;
        int unusableAnswers = 0;  // answers to this request that could not be used
        std::string actionKey;
        std::string body;
    };
    struct Route {
        const char* actionKey;
        void (ServerManager::*completion)();
    };
    static void requestFbProfilePic(const std::string& fbid);
    static bool isBackgroundRequest(const std::string& actionKey);
    static const Route* routes(size_t& count);
    void readSettings();
    // Posts the current request; a resend carries how many of its answers were unusable.
    void doHttpAction(void* userData, bool withoutShowing, int unusableAnswers);
    void postEnded(const Post& post, engine::HttpResponse* response);
    void rememberUnusableAnswer(const Post& post);
    // Drops remembered posts that a newer one of the same key makes pointless.
    void forgetSupersededPosts(const std::string& actionKey);
    void resendAfterReconnect();
    void resendFailedBackground();
    std::string loggableBody(const std::string& actionKey, const std::string& text) const;
    void showNotice(int type, const std::string& title, const std::string& body, int z);
    void dispatchAnswer(engine::HttpResponse* response);
    void applyRefusal(const rapidjson::Value& inner);
    void applyCorrectedValues(const rapidjson::Value& resBody);
    void callCompletion(const std::string& actionKey);
    void endPatchRun();
    void finishLastFile();
    void closePatchProgress();
    void downloadFailed();
    // RecordStoreManager::save(), unless a completion that saves once at its
    // end is applying an answer.
    void saveRecords();
    // The profile members a registration and a restore both carry (network id,
    // name, title, quote, level, EXP, stamina and its maximum), and the game
    // record's balances and counters of their second groups; checked before.
    static void applyProfile(const rapidjson::Value& body);
    static void applyBalances(const rapidjson::Value& body);
    // Appends each int of the checked array to the obtained-card list as its
    // decimal text; with `stopAtNull` the first null ends the list.
    static void appendObtainedCards(const rapidjson::Value& ids, bool stopAtNull);
    void applyRegistration(const rapidjson::Value& resBody);
    // Checks the whole answer being handled, then applies it and saves once;
    // false (the unexpected-error popup shown, nothing changed) when it fails.
    bool applyCheckedAnswer(bool (ServerManager::*valid)(const rapidjson::Value&) const,
                            void (ServerManager::*apply)(const rapidjson::Value&));
    bool validRegistration(const rapidjson::Value& resBody) const;
    bool validLogin(const rapidjson::Value& resBody) const;
    void applyLogin(const rapidjson::Value& resBody);
    // The save keeps hero types 1 to 4 only and never an empty hero list
    // (another type is dropped on loading, an empty list comes back as the
    // default heroes), so answers are held to the same: a save and a reload
    // give the state the answer gave.
    // Every entry good, at least one (failures logged).
    static bool validHeroCards(const rapidjson::Value& list);
    // At least one good entry (the others are skipped); logged when none.
    static bool holdsHeroCard(const rapidjson::Value& list);
    // The member is an int from 1 to 4; logged when not.
    static bool checkHeroType(const rapidjson::Value& object, const char* name);
    static bool isHeroCardEntry(const rapidjson::Value& element);
    // The player's hero cards become the good entries of the list.
    static void rebuildHeroCards(const rapidjson::Value& list);

    int _pendingPopupAction = PendingPopupAction_None;
    int _fbShareProgressReward = 500;
    engine::RefPtr<engine::String> _curPatchStr;
    bool _isPatchUpdating = false;
    bool _hasPlistPatch = false;
    int _curPatchIndex = 0;
    int _curFileIndex = 0;
    int _curPatchFileCount = 0;
    int _curPatchId = 0;
    int _downloadedFileCount = 0;
    int _patchCount = 0;
    int _totalFileCount = 0;
    int _progressFileTotal = 0;
    std::string _curPatchFileUrl;
    std::string _curDLFileName;
    std::string _curDLFileType;
    std::string _curDLFileKey;
    engine::RefPtr<engine::String> _curActionKey;
    engine::RefPtr<engine::String> _curReqBodyStr;
    engine::RefPtr<engine::String> _nextActionKey;
    engine::RefPtr<engine::String> _nextReqBodyStr;
    engine::RefPtr<engine::String> _previousActionKey;
    engine::RefPtr<engine::String> _previousReqBodyStr;
    engine::RefPtr<engine::String> _resBodyStr;
    engine::RefPtr<engine::Dictionary> _fbIdsForBusiness;
    TestHelperEventHandler* _testHelperEventHandler = nullptr;  // not owned
    int _generalDataFileIndex = 0;
    ShopRequestEventHandler* _shopRequestEventHandler = nullptr;              // not owned
    CardDrawRequestEventHandler* _cardDrawRequestEventHandler = nullptr;      // not owned
    SocialRequestEventHandler* _socialRequestEventHandler = nullptr;          // not owned
    PatchEventHandler* _patchEventHandler = nullptr;                          // not owned
    PlayerSettingEventHandler* _playerSettingEventHandler = nullptr;          // not owned
    // Kept until their answers come, so an answer never reaches a card gone meanwhile.
    engine::RefPtr<Item> _curEvolveItem;
    engine::RefPtr<Item> _upgradingItemInFlight;
    GeneralHelperEventHandler* _generalHelperEventHandler = nullptr;          // not owned
    KTPlayEventHandler* _ktPlayEventHandler = nullptr;                        // not owned

    // Settings read once at construction.
    std::string _baseAddress;
    std::string _caFilePath;
    std::string _storeAddress;
    std::string _supportEmail;
    std::string _fanPageAddress;
    bool _logBodies = false;
    bool _savesDeferred = false;

    RequestSender _requestSender;
    int _nextSerial = 0;
    int _resendSlotSerial = 0;
    bool _resendSlotOpen = false;
    long _resendSlotStamp = 0;  // the envelope time stamp of the slot's request
    long _resendStamp = 0;      // set for the next post when it is a resend
    std::vector<Post> _failedBackground;
    // The popups shown so far: a background answer that opens one was not usable.
    int _popupsShown = 0;
    // Social network: an import asked of the host and not answered yet.
    bool _fbImportWaiting = false;

    // Social, mail, community and social-network helpers.
    SocialRequestEventHandler* takeSocialHandler();
    void completeFriendChange(void (SocialRequestEventHandler::*call)(bool, FriendData*));
    void completeInvitation(bool accept);
    static RewardItemObject* earnedRewardOf(const rapidjson::Value& reward);
    void sendSocialNetworkReport(const std::string& actionKey, const std::string& body);
    bool validRestore(const rapidjson::Value& resBody) const;
    void applyRestore(const rapidjson::Value& resBody);
    static std::string shareCaption(int type);
    static bool saveSharePicture();
    void writeTestFile(engine::HttpResponse* response);
};
