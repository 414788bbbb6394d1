// ServerManager: the community-SDK requests, the test helper's general-data
// refresh and the dungeon requests (whose completions only log).
#include "Tools/ServerManager.h"

#include <cctype>

#include "Core/GameManager.h"
#include "KTAccountManagerC.h"
#include "base/Log.h"
#include "network/HttpRequest.h"
#include "network/HttpResponse.h"
#include "platform/FileUtils.h"

namespace {

using Value = rapidjson::Value;

// Passes text made only of digits and commas, which dungeon_createNewDungeon pastes unquoted
// between the brackets of a JSON array. "12,7" passes; "12, 7" fails on the space and "a7" on the
// letter. Empty text passes too and gives an empty array.
bool isIdListText(const std::string& text)
{
    // The cast matters: std::isdigit is undefined for negative values, and a char of a non-ASCII
    // text can be negative where char is signed.
    for (char c : text)
        if (!std::isdigit(static_cast<unsigned char>(c)) && c != ',') return false;
    return true;
}

// An empty string stands for "nobody is signed in", so the caller needs one test for both a
// missing account and an account with an empty id.
std::string currentCommunityUser()
{
    const KTUserC* account = KTAccountManagerC::currentAccount();
    return account ? account->userId : "";
}

}  // namespace

// ---- community SDK --------------------------------------------------------------------------

void ServerManager::ktplay_bind(const char* uid)
{
    engine::log("ServerManager::ktplay_bind()");
    const std::string user = uid ? uid : "";
    // Both are needed: a uid to send and a signed-in account. The account only opens the way here;
    // the uid that goes out is the argument, not the account's own userId.
    if (user.empty() || !KTAccountManagerC::currentAccount()) {
        engine::log("no community account: nothing to bind");
        return;
    }
    // The body grows by formatting the old text into a new one. The full result exists before it
    // is assigned back, so reading body.c_str() in the same statement is sound. For uid a1 the
    // text ends as {"uid" : "a1"}.
    std::string body = "{";
    body = engine::formatString("%s\"uid\" : \"%s\"", body.c_str(), escapeJsonText(user).c_str());
    body = engine::formatString("%s}", body.c_str());
    // The request must be set before doHttpAction, which takes no arguments. The answer comes back
    // through the route table, where "ktp_bind" leads to ktplay_bindCompleted.
    setCurrentRequest("ktp_bind", body);
    doHttpAction();
}

void ServerManager::ktplay_submitLog(const char* lbid, const char* score)
{
    engine::log("ServerManager::ktplay_submitLog()");
    // The user is read at the moment of the call, so the score is logged for whoever is signed in
    // now. Without one, nothing is sent.
    const std::string user = currentCommunityUser();
    if (user.empty()) {
        engine::log("no community account: no score to log");
        return;
    }
    std::string body = "{";
    body = engine::formatString("%s\"kt_uid\" : \"%s\"", body.c_str(), escapeJsonText(user).c_str());
    // A null lbid or score becomes an empty string, so the member is still in the body. The score
    // travels as quoted text, not as a number.
    body = engine::formatString("%s, \"lbid\" : \"%s\"", body.c_str(), escapeJsonText(lbid ? lbid : "").c_str());
    body = engine::formatString("%s, \"score\" : \"%s\"", body.c_str(), escapeJsonText(score ? score : "").c_str());
    body = engine::formatString("%s}", body.c_str());
    setCurrentRequest("ktp_submit", body);
    doHttpAction();
}

// Hands the bind result to the community handler. An answer whose resCode is absent or not a
// 32-bit integer still reaches the handler, as code 3, so a listener hears about every answer that
// gets here.
void ServerManager::ktplay_bindCompleted()
{
    engine::log("ServerManager::ktplay_bindCompleted()");
    if (!_ktPlayEventHandler) {
        engine::log("No ktplay event handler found.");
        return;
    }
    // Must outlive the code reference below: parseAnswer and member return references into this
    // document, not copies.
    rapidjson::Document document;
    const Value& code = member(parseAnswer(document), "resCode");
    _ktPlayEventHandler->handleBindKTPlayCompleted(code.IsInt() ? code.GetInt() : 3);
}

void ServerManager::ktplay_submitLogCompleted() { engine::log("ServerManager::ktplay_submitLogCompleted()"); }

// ---- test helper ----------------------------------------------------------------------------

const std::vector<std::string>& ServerManager::testHelperFileNames()
{
    // The order here is the download order, and _generalDataFileIndex counts through it from 0 to
    // 10. The end of the chain is tested against size(), so a new name needs no other change in
    // this file.
    static const std::vector<std::string> names = {
        "DevilGeneralData.plist",  "DungeonGeneralData.plist",
        "ElementCardGeneralData.plist", "LevelGeneralData.plist",
        "PlayerGeneralData.plist", "TutorialGeneralData.plist",
        "GameGeneralData.plist",   "DevilCardAttackSkillGeneralData.plist",
        "DevilCardTalentSkillGeneralData.plist", "RewardSetGeneralData.plist",
        "LanguageChineseData.plist"};
    return names;
}

// Starts the chain of downloads. The files go one at a time: each completion writes its file,
// raises the index and asks for the next. Resetting the index first makes a refresh begin at the
// first file even when an earlier chain stopped halfway.
void ServerManager::testHelper_refreshGeneralData()
{
    engine::log("ServerManager::testHelper_refreshGeneralData()");
    _generalDataFileIndex = 0;
    testHelper_downloadTestFile();
}

// Asks for the one file the index points at. It builds its own POST to /dlFile and does not go
// through setCurrentRequest and doHttpAction, so the answer comes straight to
// testHelper_downloadTestFileCompleted and not to the dispatcher.
void ServerManager::testHelper_downloadTestFile()
{
    engine::log("ServerManager::testHelper_downloadTestFile()");
    const std::string& name = testHelperFileNames().at(static_cast<size_t>(_generalDataFileIndex));
    // The name is cut at its first dot and the extension sent apart: "LevelGeneralData.plist"
    // gives reqFile "/LevelGeneralData" and fileType ".plist". A name with an earlier dot would
    // lose everything after it.
    const std::string body = engine::formatString("{\"reqFile\":\"/%s\", \"fileType\":\".plist\"}",
                                                  name.substr(0, name.find('.')).c_str());
    engine::HttpRequest* request = engine::HttpRequest::create();
    request->setUrl(_baseAddress + "/dlFile");
    request->setRequestType(engine::HttpRequest::Type::POST);
    request->setHeaders({"Content-Type: application/json; charset=utf-8"});
    request->setTag("download test file");
    request->setRequestData(body.data(), body.size());
    // The callback captures this counted reference instead of a bare this, so the manager stays
    // alive until the answer has been handled.
    engine::RefPtr<ServerManager> self(this);
    request->setResponseCallback([self](engine::HttpClient* client, engine::HttpResponse* response) {
        self->testHelper_downloadTestFileCompleted(client, response);
    });
    if (_requestSender) _requestSender(request);
}

// Handles one file and moves the chain on. The index rises only after the file is written, so
// after each early return it still names the file that did not arrive.
void ServerManager::testHelper_downloadTestFileCompleted(engine::HttpClient*, engine::HttpResponse* response)
{
    engine::log("ServerManager::testHelper_downloadTestFileCompleted()");
    if (!response) {
        engine::log("no response");
        showReConnectPopup();
        return;
    }
    // The status comes first: the HTTP client counts every status outside
    // 2xx as a failed response, which would end the chain silently at a
    // missing file with the options panel still waiting.
    const long status = response->getResponseCode();
    if (status == -1 || status == 404 || status == 403) {
        if (status == 403) engine::log("status 403");
        showReConnectPopup();
        return;
    }
    if (!response->isSucceed()) {
        engine::log("response failed");
        engine::log("error buffer: %s", response->getErrorBuffer().c_str());
        return;
    }
    // The answer is matched to its file by the index alone, which has not changed since the
    // request. Two chains running at once would break that match.
    const std::string& name = testHelperFileNames().at(static_cast<size_t>(_generalDataFileIndex));
    const std::string path = engine::FileUtils::getInstance()->getWritablePath() + name;
    const std::vector<char>& bytes = *response->getResponseData();
    if (!writeWholeFile(path, bytes)) {
        engine::log("debug can not create file %s", name.c_str());
        return;
    }
    // After the last file the index goes from 10 to 11, which equals the size, and the broadcast
    // runs in place of another download.
    ++_generalDataFileIndex;
    if (_generalDataFileIndex < static_cast<int>(testHelperFileNames().size()))
        testHelper_downloadTestFile();
    else
        testHelper_boardcastRefreshGeneralDataCompleted();
}

// The reload comes before the handler call, so a listener that reads the general data on being
// told finds the new values.
void ServerManager::testHelper_boardcastRefreshGeneralDataCompleted()
{
    engine::log("ServerManager::testHelper_boardcastRefreshGeneralDataCompleted()");
    GameManager::sharedManager()->reloadGeneralDict();
    if (_testHelperEventHandler) _testHelperEventHandler->refreshGeneralDataCompleted();
}

// ---- dungeon requests (nothing in the game sends them but the result report) ----------------

void ServerManager::dungeon_createNewDungeon(int dLevel, int dDiff, long dInvitationExpireTime,
                                             const char* invitationList)
{
    engine::log("ServerManager::dungeon_createNewDungeon()");
    std::string list = invitationList ? invitationList : "";
    // A list that fails the test does not stop the request: the dungeon is still created, with no
    // invitations.
    if (!isIdListText(list)) {
        engine::log("invitation list is not player ids: sent empty");
        list.clear();
    }
    // The list goes in unquoted, so the ids arrive as numbers. With level 3, difficulty 1, expiry
    // 600 and "12,7" the body ends in "invitationList" : [12,7] }. The %ld must stay paired with
    // the long argument.
    setCurrentRequest("dungeon_createNewDungeon",
                      engine::formatString("{ \"dLevel\" : %d, \"dDiff\" : %d, \"dInvitationExpireTime\" : %ld, "
                                           "\"invitationList\" : [%s] }",
                                           dLevel, dDiff, dInvitationExpireTime, list.c_str()));
    doHttpAction();
}

// The body is an empty object, so the client names no dungeon in this request.
void ServerManager::dungeon_send2ndInvitation()
{
    setCurrentRequest("dungeon_send2ndInvitation", "{}");
    doHttpAction();
}

void ServerManager::dungeon_acceptMemberInvitation(int dungeonId)
{
    setCurrentRequest("dungeon_acceptMemberInvitation", engine::formatString("{ \"dungeonId\" : %d }", dungeonId));
    doHttpAction();
}

void ServerManager::dungeon_acceptSupportInvitation(int dungeonId)
{
    setCurrentRequest("dungeon_acceptSupportInvitation", engine::formatString("{ \"dungeonId\" : %d }", dungeonId));
    doHttpAction();
}

void ServerManager::dungeon_getDetail(int dungeonId)
{
    setCurrentRequest("dungeon_getDetail", engine::formatString("{ \"dungeonId\" : %d }", dungeonId));
    doHttpAction();
}

// The only dungeonGame request with an expiry. expireAt is a long and needs %ld; changing its type
// means changing the format with it.
void ServerManager::dungeonGame_activate(int dungeonId, int bossCurHp, long expireAt)
{
    setCurrentRequest("dungeonGame_activate",
                      engine::formatString("{ \"dungeonId\" : %d, \"bossCurHp\" : %d, \"expireAt\" : %ld }", dungeonId,
                                           bossCurHp, expireAt));
    doHttpAction();
}

void ServerManager::dungeonGame_join(int dungeonId)
{
    setCurrentRequest("dungeonGame_join", engine::formatString("{ \"dungeonId\" : %d }", dungeonId));
    doHttpAction();
}

void ServerManager::dungeonGame_submitResult(int dungeonId, int damage)
{
    engine::log("ServerManager::dungeonGame_submitResult()");
    setCurrentRequest("dungeonGame_submitResult",
                      engine::formatString("{ \"dungeonId\" : %d, \"damage\" : %d }", dungeonId, damage));
    doHttpAction();
}

// A separate action from inGame_revive. A refusal of that one unfreezes the battle through
// notifyRequestFailed, while dungeon keys have no branch there, so a refusal of this request shows
// its popup and calls no handler.
void ServerManager::dungeonGame_revive()
{
    setCurrentRequest("dungeonGame_revive", "{}");
    doHttpAction();
}

void ServerManager::dungeonGame_giveUp(int dungeonId)
{
    setCurrentRequest("dungeonGame_giveUp", engine::formatString("{ \"dungeonId\" : %d }", dungeonId));
    doHttpAction();
}

// By the time a dungeon completion runs, the dispatcher has checked the player id and stored the
// body. None of them reads that body, so these answers change no game data here.
void ServerManager::dungeon_createNewDungeonCompleted()
{
    engine::log("ServerManager::dungeon_createNewDungeonCompleted()");
}
void ServerManager::dungeon_send2ndInvitationCompleted()
{
    engine::log("ServerManager::dungeon_send2ndInvitationCompleted()");
}
void ServerManager::dungeon_acceptMemberInvitationCompleted()
{
    engine::log("ServerManager::dungeon_acceptMemberInvitationCompleted()");
}
void ServerManager::dungeon_acceptSupportInvitationCompleted()
{
    engine::log("ServerManager::dungeon_acceptSupportInvitationCompleted()");
}
void ServerManager::dungeon_getDetailCompleted() { engine::log("ServerManager::dungeon_getDetailCompleted()"); }
void ServerManager::dungeonGame_activateCompleted() { engine::log("ServerManager::dungeonGame_activateCompleted()"); }
void ServerManager::dungeonGame_joinCompleted() { engine::log("ServerManager::dungeonGame_joinCompleted()"); }
void ServerManager::dungeonGame_submitResultCompleted()
{
    engine::log("ServerManager::dungeonGame_submitResultCompleted()");
}
void ServerManager::dungeonGame_reviveCompleted() { engine::log("ServerManager::dungeonGame_reviveCompleted()"); }
void ServerManager::dungeonGame_giveUpCompleted() { engine::log("ServerManager::dungeonGame_giveUpCompleted()"); }
