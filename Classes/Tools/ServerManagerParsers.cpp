// ServerManager: the list parsers of the answer being handled. Each reads
// one member below resBody; a bad list leaves its records as they were, a bad
// element is skipped, and none shows a popup.
#include "Tools/ServerManager.h"

#include <set>

#include "Battle/Item.h"
#include "Core/BattleBoostersData.h"
#include "Core/DungeonsControllerData.h"
#include "Core/FriendBattleState.h"
#include "Core/FriendData.h"
#include "Core/GameManager.h"
#include "Core/LuckyDrawBoostersData.h"
#include "Core/MessageData.h"
#include "Core/RecordStoreManager.h"
#include "Core/UpgradeBoostersData.h"
#include "InBox/MessageLayer.h"
#include "base/Log.h"
#include "base/Number.h"

namespace {

using Value = rapidjson::Value;

// The caller must have tested the member as a string first, with hasKinds or IsString, because
// RapidJSON's GetString may not be used on a value of another kind.
engine::String* textOf(const Value& object, const char* name)
{
    return engine::String::create(ServerManager::member(object, name).GetString());
}

// Has the same precondition as textOf: the member must already have passed an Int check. The
// builders below therefore run after hasKinds and do no testing of their own.
int intOf(const Value& object, const char* name) { return ServerManager::member(object, name).GetInt(); }

// A quiet kind test for the members of list elements: a bad element is
// skipped without a log line of its own.
bool hasKinds(const Value& object, std::initializer_list<ServerManager::MemberCheck> members)
{
    // A null, a number or a string in place of an object is refused here, before any member is
    // looked up in it.
    if (!object.IsObject()) return false;
    for (const auto& check : members) {
        const Value& v = ServerManager::member(object, check.name);
        // RapidJSON keeps number kinds apart. IsInt accepts whole numbers that fit a signed 32-bit
        // int, so 3000000000 fails it, and IsDouble accepts a number parsed as floating point, so
        // 2 fails where 2.0 passes. A kind not named in this chain asks only that the member is
        // not null.
        const bool ok = check.kind == ResValueType_Int      ? v.IsInt()
                        : check.kind == ResValueType_Bool   ? v.IsBool()
                        : check.kind == ResValueType_String ? v.IsString()
                        : check.kind == ResValueType_Array  ? v.IsArray()
                        : check.kind == ResValueType_Double ? v.IsDouble()
                                                            : !v.IsNull();
        // One bad member is enough to refuse the whole element, so the builders never see a
        // half-valid one.
        if (!ok) return false;
    }
    return true;
}

// These tables are the contract between hasKinds and the code that reads an element: a member read
// with intOf or textOf has to be in the table checked before it. As namespace-scope constants they
// also keep their backing arrays alive for the whole run, which a list returned from a function
// would not.
const std::initializer_list<ServerManager::MemberCheck> kOwnedCard = {
    {"itemId", ResValueType_Int},      {"itemUniqueId", ResValueType_Int}, {"itemType", ResValueType_Int},
    {"itemCurLevel", ResValueType_Int}, {"itemCurExp", ResValueType_Int},  {"itemSelectedPos", ResValueType_Int}};
// Holds exactly the members setFriendCore reads; extend both together.
const std::initializer_list<ServerManager::MemberCheck> kFriendCore = {
    {"playerId", ResValueType_Int},         {"facebookId", ResValueType_String},
    {"playerName", ResValueType_String},    {"playerLevel", ResValueType_Int},
    {"playerProgress", ResValueType_Int},   {"selectedHeroCard", ResValueType_Int},
    {"selectedHeroCardLevel", ResValueType_Int}, {"masterDevilId", ResValueType_Int},
    {"masterDevilLevel", ResValueType_Int}, {"playerTitle", ResValueType_String},
    {"playerQuote", ResValueType_String}};
// Kept apart from kFriendCore because getFriendDataByRes accepts an element without the point
// members, while the two list parsers require them.
const std::initializer_list<ServerManager::MemberCheck> kFriendPoints = {
    {"todayFriendPoint", ResValueType_Int}, {"isTodaySpecial", ResValueType_Bool},
    {"nextdayFriendPoint", ResValueType_Int}, {"isNextdaySpecial", ResValueType_Bool}};
// mVersion and mValue are left out on purpose of the check: messageOf reads a message without a
// string mVersion as the old format, and accepts a null mValue.
const std::initializer_list<ServerManager::MemberCheck> kMessage = {
    {"msgId", ResValueType_Int}, {"senderPid", ResValueType_Int}, {"mType", ResValueType_String},
    {"mTitle", ResValueType_String}, {"mContent", ResValueType_String}};
// Serves both message formats: the elements of the new format's card arrays, and the optional card
// members that sit directly in an old-format value.
const std::initializer_list<ServerManager::MemberCheck> kMailCard = {
    {"itemType", ResValueType_Int}, {"itemId", ResValueType_Int}, {"itemLevel", ResValueType_Int},
    {"itemAmount", ResValueType_Int}};

// Copies the members that all friend-like records share. The element must have passed kFriendCore;
// nothing is tested again here.
void setFriendCore(FriendData* data, const Value& v)
{
    data->playerId = intOf(v, "playerId");
    data->setFriendFbid(textOf(v, "facebookId"));
    data->setFriendName(textOf(v, "playerName"));
    data->playerLevel = intOf(v, "playerLevel");
    data->playerProgress = intOf(v, "playerProgress");
    data->selectedHeroCard = intOf(v, "selectedHeroCard");
    data->selectedHeroCardLevel = intOf(v, "selectedHeroCardLevel");
    data->masterDevilId = intOf(v, "masterDevilId");
    data->masterDevilLevel = intOf(v, "masterDevilLevel");
    data->setFriendTitle(textOf(v, "playerTitle"));
    data->setFriendQuote(textOf(v, "playerQuote"));
}

// Needs an element that passed kFriendPoints. A record built without this call keeps whatever
// point values its construction gave it.
void setFriendPoints(FriendData* data, const Value& v)
{
    data->todayFriendPoint = intOf(v, "todayFriendPoint");
    data->isTodaySpecial = ServerManager::member(v, "isTodaySpecial").GetBool();
    data->nextdayFriendPoint = intOf(v, "nextdayFriendPoint");
    data->isNextdaySpecial = ServerManager::member(v, "isNextdaySpecial").GetBool();
}

// The type comes from the array the card was found in: an element of DevilAry that says itemType 2
// is still stored as 1. Its own itemType must nevertheless be an int, since kMailCard asks for it.
engine::Dictionary* mailCard(const Value& v, int itemType)
{
    engine::Dictionary* card = engine::Dictionary::create();
    card->setObject(engine::Integer::create(itemType), "itemType");  // whatever the element says
    for (const char* key : {"itemId", "itemLevel", "itemAmount"}) card->setObject(engine::Integer::create(intOf(v, key)), key);
    return card;
}

// Bad elements are dropped, so the result can be shorter than the list. It is an empty array, not
// null, when no element passes.
engine::Array* mailCards(const Value& list, int itemType)
{
    engine::Array* cards = engine::Array::create();
    for (const Value& element : list.GetArray())
        if (hasKinds(element, kMailCard)) cards->addObject(mailCard(element, itemType));
    return cards;
}

// Every member is optional and handled on its own. An amount that is missing or not an int leaves
// its key unset rather than storing 0, so readers of the dictionary must allow for absent keys.
// The card arrays are stored under other names than they arrive with.
void fillNewFormatValue(engine::Dictionary* dict, const Value& value)
{
    for (const char* key : {"Gold", "FriendPoint", "Gem"}) {
        const Value& amount = ServerManager::member(value, key);
        if (amount.IsInt()) dict->setObject(engine::Integer::create(amount.GetInt()), key);
    }
    const Value& devils = ServerManager::member(value, "DevilAry");
    if (devils.IsArray()) dict->setObject(mailCards(devils, 1), "DevilCardArray");
    const Value& elements = ServerManager::member(value, "ElementAry");
    if (elements.IsArray()) dict->setObject(mailCards(elements, 2), "ElementCardArray");
}

// Works in two stages: itemKey and amount are required together, and without both the dictionary
// stays empty. The four card members are then added as a group or not at all, so a value with
// itemId but no itemLevel yields just itemKey and amount.
void fillOldFormatValue(engine::Dictionary* dict, const Value& value)
{
    const Value& key = ServerManager::member(value, "itemKey");
    const Value& amount = ServerManager::member(value, "amount");
    if (!key.IsString() || !amount.IsInt()) return;
    dict->setObject(engine::String::create(key.GetString()), "itemKey");
    dict->setObject(engine::Integer::create(amount.GetInt()), "amount");
    if (!hasKinds(value, kMailCard)) return;
    for (const char* name : {"itemType", "itemId", "itemLevel", "itemAmount"})
        dict->setObject(engine::Integer::create(intOf(value, name)), name);
}

// Builds one inbox message, or returns null when a member of kMessage is missing or of the wrong
// kind. The caller decides whether the message is a duplicate.
MessageData* messageOf(const Value& element)
{
    const Value& version = ServerManager::member(element, "mVersion");
    // The match is exact: "1.4.1", a numeric version or no version at all selects the old format.
    const bool newFormat = version.IsString() && std::string(version.GetString()) == "1.4.0";
    // A new-format message that fails is skipped, never read as an old one.
    if (!hasKinds(element, kMessage)) return nullptr;
    MessageData* message = newFormat ? MessageData::data_1_4_0() : MessageData::data();
    message->msgId = intOf(element, "msgId");
    message->senderPid = intOf(element, "senderPid");
    message->mType = MessageLayer::getMsgTypeWithStr(ServerManager::member(element, "mType").GetString());
    message->setMTitle(textOf(element, "mTitle"));
    message->setMContent(textOf(element, "mContent"));
    message->mDate = CCDate();
    message->isRead = false;
    // Set before mValue is looked at, because the fill functions write into this dictionary
    // through getMValueDict. A message with a null mValue thus ends up with an empty dictionary.
    message->setMValueDict(engine::Dictionary::create());
    const Value& value = ServerManager::member(element, "mValue");
    if (value.IsNull()) {
        engine::log("mValue = null");
    } else if (newFormat) {
        fillNewFormatValue(message->getMValueDict(), value);
    } else {
        fillOldFormatValue(message->getMValueDict(), value);
    }
    return message;
}

// The list member of the answer, or null (with the parser's own log line
// when it has one).
const Value* listOf(const Value& resBody, const char* name, const char* failureLog)
{
    // The returned pointer refers to a value inside the caller's parsed document, so each parser
    // keeps its document as a local for as long as it walks the list. An empty array counts as a
    // list and is returned, which lets an answer clear records; a null or other kind gives nullptr
    // and the caller changes nothing.
    const Value& list = ServerManager::member(resBody, name);
    if (list.IsArray()) return &list;
    if (list.IsNull()) engine::log("value is null");
    if (failureLog) engine::log("%s", failureLog);
    return nullptr;
}

// Accepts a null array, which counts as 0, and passes over entries that are not MessageData.
int unreadCount(engine::Array* messages)
{
    int unread = 0;
    for (unsigned int i = 0; messages && i < messages->count(); ++i) {
        auto* message = dynamic_cast<MessageData*>(messages->objectAtIndex(i));
        if (message && !message->isRead) ++unread;
    }
    return unread;
}

// Fills the fields the booster types have in common. The element must have passed kBooster, and
// adjustRate is narrowed from double to float.
template <class Booster>
void setBoosterCommon(Booster* booster, const Value& v)
{
    booster->boosterType = GameManager::getBoosterTypeByString(ServerManager::member(v, "boosterType").GetString());
    booster->adjustRate = static_cast<float>(ServerManager::member(v, "adjustRate").GetDouble());
    booster->startDate = CCDate(intOf(v, "startDate"));
    booster->endDate = CCDate(intOf(v, "endDate"));
}

// adjustRate has to arrive as a floating-point number: an element with "adjustRate": 1 is skipped,
// one with 1.0 is taken.
const std::initializer_list<ServerManager::MemberCheck> kBooster = {
    {"boosterType", ResValueType_String}, {"adjustRate", ResValueType_Double}, {"startDate", ResValueType_Int},
    {"endDate", ResValueType_Int}};

// Builds a new array and leaves out bad elements. For BattleBoostersData withLevelKey must be
// true, because levelKey is read below whatever the flag says, and the flag is what gets it
// checked first.
template <class Booster>
engine::Array* boosters(const Value& list, bool withLevelKey)
{
    engine::Array* out = engine::Array::create();
    for (const Value& element : list.GetArray()) {
        if (!hasKinds(element, kBooster)) continue;
        if (withLevelKey && !hasKinds(element, {{"levelKey", ResValueType_String}})) continue;
        auto* booster = new Booster();
        booster->autorelease();
        setBoosterCommon(booster, element);
        // Decided at compile time, so the other booster types need no setLevelKey for this
        // template to build with them.
        if constexpr (std::is_same_v<Booster, BattleBoostersData>) {
            booster->setLevelKey(textOf(element, "levelKey"));
        }
        out->addObject(booster);
    }
    return out;
}

}  // namespace

// The parsers call this after changing records, without knowing whether they run alone or as one
// of several. While _savesDeferred is set nothing is written here, and the changes stay in memory
// until a later save.
void ServerManager::saveRecords()
{
    if (!_savesDeferred) RecordStoreManager::sharedManager()->save();
}

void ServerManager::refreshPlayerItemArrayByResData()
{
    engine::log("ServerManager::refreshPlayerItemArrayByResData()");
    rapidjson::Document document;
    const Value* list = listOf(parseAnswer(document), "devilCardData", nullptr);
    if (!list) return;
    GameManager* game = GameManager::sharedManager();
    engine::Array* owned = game->getPlayerData()->getPlayerItemArray();
    // Clears the existing array in place, unlike the parsers below that build a new one, so code
    // holding this array sees the new cards. It happens after the list was accepted; from here on
    // the old cards are gone even if every element turns out bad.
    owned->removeAllObjects();
    for (const Value& element : list->GetArray()) {
        if (!hasKinds(element, kOwnedCard)) continue;
        const int id = intOf(element, "itemId");
        const int type = intOf(element, "itemType");
        Item* item = nullptr;
        // The type picks both the unlock value and the factory. itemCurLevel reaches devil cards
        // only; an element card must still carry it to pass kOwnedCard, but it is not used.
        if (type == 1) {
            game->setItemUnlocked(id, 1);
            item = Item::createItemDevilCardFromDevil(id, intOf(element, "itemCurLevel"));
        } else if (type == 2) {
            game->setItemUnlocked(id, -1);
            item = Item::createItemElementCard(id);
        } else {
            // The save keeps devil and element cards only (any other type
            // would come back as an element card): skipped like a bad element.
            engine::log("unknown item type");
            continue;
        }
        item->itemUniqueID = intOf(element, "itemUniqueId");
        item->itemCurEXP = intOf(element, "itemCurExp");
        item->setItemSelectedPos(intOf(element, "itemSelectedPos"));
        owned->addObject(item);
    }
    // Once, after the loop, also for an empty list: memory and store agree.
    saveRecords();
}

// Adds to the inbox instead of replacing it: messages the answer does not mention stay, with their
// read state.
void ServerManager::refreshInboxByResData()
{
    engine::log("ServerManager::refreshInboxByResData()");
    rapidjson::Document document;
    const Value* list = listOf(parseAnswer(document), "unreadMsgs", "UnreadMsgs = null");
    if (!list) return;
    GameManager* game = GameManager::sharedManager();
    InboxData* inbox = game->getInboxData();
    if (!inbox->messageArray) inbox->messageArray = engine::Array::create();
    engine::Array* messages = inbox->messageArray.get();
    // Seeded with the ids already in the inbox and extended as messages are added, so repeats
    // inside one answer are caught too. With 5 held and an answer of 5, 7, 7, one message with id
    // 7 is added.
    std::set<int> held;
    for (unsigned int i = 0; i < messages->count(); ++i)
        if (auto* m = dynamic_cast<MessageData*>(messages->objectAtIndex(i))) held.insert(m->msgId);
    for (const Value& element : list->GetArray()) {
        if (element.IsNull()) continue;
        MessageData* message = messageOf(element);
        // A message the inbox holds already (a repeated login) is not stored twice.
        if (!message || !held.insert(message->msgId).second) continue;
        messages->addObject(message);
    }
    // Recounted over the whole inbox rather than raised by the number added, so older unread
    // messages are included and a repeated answer does not inflate it.
    game->_unreadMsgCount = unreadCount(messages);
    saveRecords();
}

void ServerManager::refreshFdListByResData()
{
    engine::log("ServerManager::refreshFdListByResData()");
    rapidjson::Document document;
    const Value* list = listOf(parseAnswer(document), "friendInfo", nullptr);
    if (!list) return;
    FriendListData* friends = GameManager::sharedManager()->getFriendListData();
    // Filled completely before it replaces friendArray. Friends missing from the answer disappear,
    // and an empty list leaves no friends.
    engine::Array* rebuilt = engine::Array::create();
    for (const Value& element : list->GetArray()) {
        // The three checks together cover every member read below, and they come before the
        // allocation so a bad element creates nothing.
        if (!hasKinds(element, kFriendCore) || !hasKinds(element, kFriendPoints) ||
            !hasKinds(element, {{"lastseen", ResValueType_Int}}))
            continue;
        auto* data = new FriendData();
        data->autorelease();
        setFriendCore(data, element);
        setFriendPoints(data, element);
        // Every friend is available again after a refresh.
        data->setLastseen(FriendBattleState::create(CCDate(intOf(element, "lastseen")), true));
        rebuilt->addObject(data);
    }
    friends->friendArray = rebuilt;
    saveRecords();
}

// Differs from the friend list in two ways: lastseen is neither required nor set, and the result
// is put in memory without asking for a save.
void ServerManager::refreshRandomPlayerArrayByResData()
{
    engine::log("ServerManager::refreshRandomPlayerArrayByResData()");
    rapidjson::Document document;
    const Value* list = listOf(parseAnswer(document), "randomPlayerArray", "randomPlayerArray is null");
    if (!list) return;
    engine::Array* rebuilt = engine::Array::create();
    for (const Value& element : list->GetArray()) {
        if (!hasKinds(element, kFriendCore) || !hasKinds(element, kFriendPoints)) continue;
        auto* data = new FriendData();
        data->autorelease();
        setFriendCore(data, element);
        setFriendPoints(data, element);
        rebuilt->addObject(data);
    }
    GameManager::sharedManager()->getFriendListData()->randomPlayerArray = rebuilt;
}

void ServerManager::refreshDungeonsControllerByResData()
{
    engine::log("ServerManager::refreshDungeonsControllerByResData()");
    rapidjson::Document document;
    const Value* list = listOf(parseAnswer(document), "activeDungeons", "no dungeon active");
    if (!list) return;
    // Replaces the former set of events as a whole, so an event that is no longer listed is
    // dropped, and an empty list ends them all.
    engine::Array* events = engine::Array::create();
    for (const Value& element : list->GetArray()) {
        if (!hasKinds(element, {{"dungeonKey", ResValueType_String}, {"startDate", ResValueType_Int},
                                {"endDate", ResValueType_Int}}))
            continue;
        DungeonsControllerData* event = DungeonsControllerData::data();
        event->setDungeonKey(textOf(element, "dungeonKey"));
        event->startDate = CCDate(intOf(element, "startDate"));
        event->endDate = CCDate(intOf(element, "endDate"));
        events->addObject(event);
    }
    GameManager::sharedManager()->getSystemData()->setDungeonsController(events);
    saveRecords();
}

void ServerManager::refreshSpecialDrawsControllerByResData()
{
    engine::log("ServerManager::refreshSpecialDrawsControllerByResData()");
}

void ServerManager::refreshBattleBoostersByResData()
{
    engine::log("ServerManager::refreshBattleBoostersByResData()");
    rapidjson::Document document;
    const Value* list = listOf(parseAnswer(document), "activeBattleBoosters", "no active BattleBoosters");
    if (!list) return;
    // Passes true so that elements without a string levelKey are skipped before boosters reads it.
    GameManager::sharedManager()->getSystemData()->battleBoosters = boosters<BattleBoostersData>(*list, true);
    saveRecords();
}

void ServerManager::refreshLuckyDrawBoostersByResData()
{
    engine::log("ServerManager::refreshLuckyDrawBoostersByResData()");
    rapidjson::Document document;
    const Value* list = listOf(parseAnswer(document), "activeLuckyDrawBoosters", "no active LuckyDrawBoosters");
    if (!list) return;
    // No levelKey is demanded here, since the member is read for battle boosters alone.
    GameManager::sharedManager()->getSystemData()->luckyDrawBoosters = boosters<LuckyDrawBoostersData>(*list, false);
    saveRecords();
}

void ServerManager::refreshUpgradeBoostersByResData()
{
    engine::log("ServerManager::refreshUpgradeBoostersByResData()");
    rapidjson::Document document;
    const Value* list = listOf(parseAnswer(document), "activeUpgradeBoosters", "activeUpgradeBoosters is null");
    if (!list) return;
    GameManager::sharedManager()->getSystemData()->upgradeBoosters = boosters<UpgradeBoostersData>(*list, false);
    saveRecords();
}

// Converts a single element for a caller that has its own JSON value. The result is null when a
// kFriendCore member is bad, so it must be tested, and the point members and last-seen state are
// not filled from the value.
FriendData* ServerManager::getFriendDataByRes(const rapidjson::Value& value)
{
    engine::log("ServerManager::getFriendDataByRes()");
    if (!hasKinds(value, kFriendCore)) return nullptr;
    FriendData* data = FriendData::data();
    setFriendCore(data, value);
    return data;
}

// Works out a player's new battle state from the one held before. oldStates is keyed by the player
// id as decimal text; a null dictionary, or no entry for the id, gives an available state.
FriendBattleState* ServerManager::checkState(int playerId, engine::Dictionary* oldStates, long lastseen)
{
    const CCDate seen(lastseen);
    auto* old = oldStates ? dynamic_cast<FriendBattleState*>(oldStates->objectForKey(std::to_string(playerId))) : nullptr;
    // A busy player stays busy only while the login time is unchanged. An old unavailable state at
    // 1000 with lastseen 1000 remains unavailable; with lastseen 1200 the player has logged in
    // since and becomes available.
    const bool stillBusy = old && !old->getAvailble() && old->getLoginTime() == seen;
    return FriendBattleState::create(seen, !stillBusy);
}
