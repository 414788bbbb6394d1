// ServerManager: the card-draw requests: the resume question, the start, the
// re-roll, the picks and the close. The server keeps the open draw; the
// answers go to the card-draw handler.
#include "Tools/ServerManager.h"

#include "Core/GameConstants.h"
#include "Core/GameManager.h"
#include "Core/RecordStoreManager.h"
#include "base/Log.h"

namespace {

using Value = rapidjson::Value;

// The most entries an answer may hold, tested on the raw list before any card is made. It has
// rapidjson's own size type so that it compares with Size() without a change of sign.
constexpr rapidjson::SizeType kBoardSize = 16;

// The array behind an initializer_list made like this lives as long as the list, here the whole
// program, so the lists can be handed to checkMembers at any time. Returning such a list from a
// function would leave it dangling.
const std::initializer_list<ServerManager::MemberCheck> kBalances = {
    {"curGold", ResValueType_Int}, {"curGem", ResValueType_Int}, {"curFriendPoint", ResValueType_Int}};
// What both the start and the re-roll must carry. isResume is left out because only the start
// needs it; boardAnswered checks it separately.
const std::initializer_list<ServerManager::MemberCheck> kBoard = {
    {"drawState", ResValueType_Int},          {"drawKey", ResValueType_String},
    {"resultAry", ResValueType_Array},        {"nextDrawIndex", ResValueType_Int},
    {"availableDrawCount", ResValueType_Int}, {"refreshCost", ResValueType_Int},
    {"additionDrawCost", ResValueType_Int}};
// The three counters that change with a pick. All are also part of the board, so the handler gets
// the same figures after a pick as with a new board.
const std::initializer_list<ServerManager::MemberCheck> kPick = {
    {"nextDrawIndex", ResValueType_Int}, {"availableDrawCount", ResValueType_Int}, {"additionDrawCost", ResValueType_Int}};

// Only for members already proved to be ints by checkMembers or validateResponse: GetInt on the
// null value of a missing member breaks rapidjson's precondition.
int intOf(const Value& object, const char* name) { return ServerManager::member(object, name).GetInt(); }

}  // namespace

// The request overloads that take a draw type turn it into its text here and then call the
// overload that takes text, so both forms send the same body.
const char* ServerManager::drawKeyOf(int luckyDrawType) { return LuckyDrawTypeNames.at(luckyDrawType); }

// ---- requests ------------------------------------------------------------------------------

void ServerManager::luckyDraw_makeLuckyDraw(int luckyDrawType, int drawCnt)
{
    luckyDraw_makeLuckyDraw(drawKeyOf(luckyDrawType), drawCnt);
}

// The key goes between the quotes as it stands, without escapeJsonText, so it must hold no quote
// or backslash. The same is true of the other requests here that take a drawKey. The answer
// arrives in luckyDraw_makeLuckyDrawCompleted.
void ServerManager::luckyDraw_makeLuckyDraw(const char* drawKey, int drawCnt)
{
    engine::log("ServerManager::luckyDraw_makeLuckyDraw()");
    setCurrentRequest("luckyDraw_makeLuckyDraw",
                      engine::formatString("{ \"drawKey\" : \"%s\", \"drawCnt\" : %d}", drawKey, drawCnt));
    doHttpAction();
}

void ServerManager::luckyDraw_refreshDrawResult(int luckyDrawType) { luckyDraw_refreshDrawResult(drawKeyOf(luckyDrawType)); }

// The re-roll sends no cost. The price was given as refreshCost with the board, and the answer
// brings the new balances and a whole new board.
void ServerManager::luckyDraw_refreshDrawResult(const char* drawKey)
{
    engine::log("ServerManager::luckyDraw_refreshDrawResult()");
    setCurrentRequest("luckyDraw_refreshDrawResult", engine::formatString("{\"drawKey\" : \"%s\"}", drawKey));
    doHttpAction();
}

void ServerManager::luckyDraw_acceptDrawResult(int luckyDrawType) { luckyDraw_acceptDrawResult(drawKeyOf(luckyDrawType)); }

// The body names the draw but no card, so the client does not choose the pick here. The answer's
// nextDrawIndex goes on to the handler.
void ServerManager::luckyDraw_acceptDrawResult(const char* drawKey)
{
    engine::log("ServerManager::luckyDraw_acceptDrawResult()");
    setCurrentRequest("luckyDraw_acceptDrawResult", engine::formatString("{\"drawKey\": \"%s\"}", drawKey));
    doHttpAction();
}

void ServerManager::luckyDraw_finishLuckyDraw(int luckyDrawType) { luckyDraw_finishLuckyDraw(drawKeyOf(luckyDrawType)); }

void ServerManager::luckyDraw_finishLuckyDraw(const char* drawKey)
{
    engine::log("ServerManager::luckyDraw_finishLuckyDraw()");
    setCurrentRequest("luckyDraw_finishLuckyDraw", engine::formatString("{\"drawKey\" : \"%s\"}", drawKey));
    doHttpAction();
}

void ServerManager::luckyDraw_getIsResume(int luckyDrawType) { luckyDraw_getIsResume(drawKeyOf(luckyDrawType)); }

// Asks a yes or no question: its answer is read for isResume alone and touches neither the
// balances nor the board.
void ServerManager::luckyDraw_getIsResume(const char* drawKey)
{
    engine::log("ServerManager::luckyDraw_getIsResume()");
    setCurrentRequest("luckyDraw_getIsResume", engine::formatString("{\"drawKey\" : \"%s\"}", drawKey));
    doHttpAction();
}

// Sent under "luckyDraw_multGemDraw", so the answer is routed to luckyDraw_oldDrawCompleted, which
// only logs.
void ServerManager::luckyDraw_oldDraw()
{
    engine::log("ServerManager::luckyDraw_oldDraw()");
    setCurrentRequest("luckyDraw_multGemDraw", "{ \"drawCnt\" : 1 }");
    doHttpAction();
}

// ---- answers --------------------------------------------------------------------------------

engine::Array* ServerManager::parseLuckyDrawResultArray(const Value& list)
{
    // The result is never null, only empty when the list is not an array. boardAnswered counts on
    // this and tests count() for a board without cards.
    engine::Array* cards = engine::Array::create();
    if (!list.IsArray()) return cards;
    for (const Value& entry : list.GetArray()) {
        // A null entry is dropped without a message and leaves no gap: sixteen entries with one
        // null give fifteen cards, and the cards after it move up one place.
        if (entry.IsNull()) continue;
        // A bad entry shows the popup and is left out, but the loop goes on, so the good cards
        // around it are kept.
        if (!validateResponse(member(entry, "itemType"), ResValueType_Int) ||
            !validateResponse(member(entry, "itemId"), ResValueType_Int)) {
            engine::log("ServerManager::parseLuckyDrawResultArray() failed.");
            showUnexpectedErrorPopup();
            continue;
        }
        const int type = intOf(entry, "itemType");
        const int id = intOf(entry, "itemId");
        // Type 1 makes a devil card at level 1, type 2 an element card. Other types give null
        // here.
        Item* card = type == 1 ? Item::createItemDevilCardFromDevil(id, 1)
                     : type == 2 ? Item::createItemElementCard(id)
                                 : nullptr;
        // A blank item takes the place of a card that could not be made, so the entry still counts
        // and the cards after it keep their positions.
        if (!card) card = Item::create();
        const Value& level = member(entry, "itemLv");
        // The level is set only when itemLv and itemExp are both ints; otherwise the card keeps
        // the level it was made with. setNextLevelEXP takes no argument, so it has to follow
        // setItemLevel.
        if (level.IsInt() && member(entry, "itemExp").IsInt()) {
            card->setItemLevel(level.GetInt());
            card->setNextLevelEXP();
        }
        cards->addObject(card);
    }
    return cards;
}

// Group A: valid balances are stored and saved; bad ones only show the popup.
static void applyDrawBalances(ServerManager* client, const Value& resBody)
{
    // All three balances are checked before the first is stored, so the record never holds a mix
    // of old and new ones.
    if (!ServerManager::checkMembers(resBody, kBalances)) {
        client->showUnexpectedErrorPopup();
        return;
    }
    GameData* record = GameManager::sharedManager()->getGameData();
    record->gold = intOf(resBody, "curGold");
    record->magicGem = intOf(resBody, "curGem");
    record->friendPoint = intOf(resBody, "curFriendPoint");
    // One save after all three are in place, so the stored record matches a single answer.
    RecordStoreManager::sharedManager()->save();
}

// The start and the re-roll: balances, then the board. A board that cannot be
// shown (members missing, no card or more than sixteen) tells the handler it
// failed, so the draw screen never waits for an answer that came.
static void boardAnswered(ServerManager* client, const char* actionKey, bool isRefresh)
{
    // Lives to the end of the function, as resBody and list both refer into it up to the handler
    // call.
    rapidjson::Document document;
    const Value& resBody = client->parseAnswer(document);
    // Stands before the board checks, so the server's balances are kept even when the board then
    // proves unusable.
    applyDrawBalances(client, resBody);
    // A re-roll passes without the member; a start must carry it as a bool, since GetBool is
    // called on it further down.
    const bool resumeOk = isRefresh || ServerManager::validateResponse(ServerManager::member(resBody, "isResume"), ResValueType_Bool);
    const Value& list = ServerManager::member(resBody, "resultAry");
    engine::Array* results = nullptr;
    // The order matters: checkMembers proves resultAry to be an array before Size() is called on
    // it. Sixteen entries pass; seventeen leave results null and end in the failure branch.
    if (resumeOk && ServerManager::checkMembers(resBody, kBoard) && list.Size() <= kBoardSize)
        results = client->parseLuckyDrawResultArray(list);
    CardDrawRequestEventHandler* handler = client->getCardDrawRequestEventHandler();
    // Null means a check failed; a count of zero means the list was empty or held no usable entry.
    // Both end the same way.
    if (!results || results->count() == 0) {
        engine::log("draw board unusable");
        client->showUnexpectedErrorPopup();
        client->notifyRequestFailed(actionKey);
        return;
    }
    if (!handler) return;
    // The left side spares a re-roll the GetBool call, for which isResume was never checked.
    const bool isResume = !isRefresh && ServerManager::member(resBody, "isResume").GetBool();
    handler->handleDrawRequestCompleted(isResume, isRefresh, engine::String::create(ServerManager::member(resBody, "drawKey").GetString()),
                                        results, intOf(resBody, "nextDrawIndex"), intOf(resBody, "availableDrawCount"),
                                        intOf(resBody, "refreshCost"), intOf(resBody, "additionDrawCost"));
}

void ServerManager::luckyDraw_makeLuckyDrawCompleted()
{
    engine::log("ServerManager::luckyDraw_makeLuckyDrawCompleted()");
    // The key serves only the failure path: its luckyDraw_ prefix makes notifyRequestFailed call
    // the card-draw handler.
    boardAnswered(this, "luckyDraw_makeLuckyDraw", false);
}

void ServerManager::luckyDraw_refreshDrawResultCompleted()
{
    engine::log("ServerManager::luckyDraw_refreshDrawResultCompleted()");
    boardAnswered(this, "luckyDraw_refreshDrawResult", true);
}

void ServerManager::luckyDraw_acceptDrawResultCompleted()
{
    engine::log("ServerManager::luckyDraw_acceptDrawResultCompleted()");
    rapidjson::Document document;
    const Value& resBody = parseAnswer(document);
    // Balances and counters are judged apart: a good set of balances is saved even if the counters
    // below are missing, and bad balances do not keep the pick from reaching the handler.
    applyDrawBalances(this, resBody);
    if (!checkMembers(resBody, kPick)) {
        showUnexpectedErrorPopup();
        notifyRequestFailed("luckyDraw_acceptDrawResult");
        return;
    }
    if (_cardDrawRequestEventHandler)
        _cardDrawRequestEventHandler->handlePickRequestCompleted(
            intOf(resBody, "nextDrawIndex"), intOf(resBody, "availableDrawCount"), intOf(resBody, "additionDrawCost"));
}

void ServerManager::luckyDraw_finishLuckyDrawCompleted()
{
    engine::log("ServerManager::luckyDraw_finishLuckyDrawCompleted()");
    rapidjson::Document document;
    const Value& resBody = parseAnswer(document);
    // A missing or wrong newItemUid shows the popup and keeps the old id, but does not end the
    // method: the item refresh and the handler call follow in both cases, so the draw screen still
    // hears that the draw is closed.
    if (validateResponse(member(resBody, "newItemUid"), ResValueType_Int))
        GameManager::sharedManager()->getGameData()->nextItemUniqueId = intOf(resBody, "newItemUid");
    else
        showUnexpectedErrorPopup();
    // Comes before the handler call, so the refresh has run by the time the screen reacts.
    refreshPlayerItemArrayByResData();
    if (_cardDrawRequestEventHandler) _cardDrawRequestEventHandler->handleFinishLuckyDrawCompleted();
}

void ServerManager::luckyDraw_getIsResumeCompleted()
{
    engine::log("ServerManager::luckyDraw_getIsResumeCompleted()");
    rapidjson::Document document;
    const Value& isResume = member(parseAnswer(document), "isResume");
    // Without a real bool there is no answer to pass on, so the handler is told of a failure
    // instead of being given a guessed false.
    if (!validateResponse(isResume, ResValueType_Bool)) {
        showUnexpectedErrorPopup();
        notifyRequestFailed("luckyDraw_getIsResume");
        return;
    }
    if (_cardDrawRequestEventHandler) _cardDrawRequestEventHandler->handleGetIsResumeCompleted(isResume.GetBool());
}

// Four keys of the route table lead here: the friend-point and gem draws, single and multiple.
// Their answers change neither balances nor items.
void ServerManager::luckyDraw_oldDrawCompleted() { engine::log("ServerManager::luckyDraw_oldDrawCompleted()"); }
