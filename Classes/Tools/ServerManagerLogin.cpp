// ServerManager: registration, login, the tutorial checkpoint and the news
// file. The registration and login answers are checked whole before any
// record changes, so a bad answer leaves the records and the store as they
// were; then they are applied and saved once.
#include "Tools/ServerManager.h"

#include <cstdio>

#include "Core/CCDate.h"
#include "Core/GameLayerFlowController.h"
#include "Core/GameManager.h"
#include "Core/HeroCard.h"
#include "Core/RecordStoreManager.h"
#include "Register/RegisterLayer.h"
#include "base/Log.h"
#include "platform/FileUtils.h"

namespace {

using Value = rapidjson::Value;

constexpr int kTutorialFinished = 102;

// Counterpart of the conversion in tutorial_updateTutorialStartState: a received -1 is stored as
// 102, and any other checkpoint, such as 7, is stored as it came.
int checkpointOf(int sent) { return sent == -1 ? kTutorialFinished : sent; }

// Valid only for a member already checked as text. The explicit length keeps the whole value, even
// if it contains a zero character.
engine::String* textOf(const Value& object, const char* name)
{
    const Value& value = ServerManager::member(object, name);
    return engine::String::create(std::string(value.GetString(), value.GetStringLength()));
}

// Valid only after a check for int, as rapidjson's GetInt does not convert other kinds. The lists
// below supply that check for the required members; optional ones are tested where they are read.
int intOf(const Value& object, const char* name) { return ServerManager::member(object, name).GetInt(); }

// First group of the registration body, checked before the hero type and the hero cards. It has to
// include heroCardData as an array, since validHeroCards calls GetArray on it at once.
const std::initializer_list<ServerManager::MemberCheck> kRegistrationFirst = {
    {"facebookId", ResValueType_String}, {"playerName", ResValueType_String},
    {"playerTitle", ResValueType_String}, {"playerQuote", ResValueType_String},
    {"playerLevel", ResValueType_Int},   {"playerExp", ResValueType_Int},
    {"playerSta", ResValueType_Int},     {"playerCurMaxSta", ResValueType_Int},
    {"playerCurMaxCost", ResValueType_Int}, {"selectedHero", ResValueType_Int},
    {"heroCardData", ResValueType_Array}, {"secretCode", ResValueType_Int}};
// The remaining members applyRegistration needs, mostly those applyBalances reads. Unlike the
// restore's list it also requires friendPointBuffC, which only registration applies.
const std::initializer_list<ServerManager::MemberCheck> kRegistrationSecond = {
    {"newItemUid", ResValueType_Int},       {"curGold", ResValueType_Int},
    {"curGem", ResValueType_Int},           {"curBackpackSlotRowCnt", ResValueType_Int},
    {"playerProgress", ResValueType_Int},   {"tutorialStartState", ResValueType_Int},
    {"curFriendPoint", ResValueType_Int},   {"friendPointBuffA", ResValueType_Int},
    {"friendPointBuffB", ResValueType_Int}, {"friendPointBuffC", ResValueType_Int},
    {"curLoginRow", ResValueType_Int},      {"totalLoginDays", ResValueType_Int},
    {"unlockedItem", ResValueType_Array}};
// The login answer is flat: these members stand in the answer itself, not in a nested body. Title,
// quote and newItemUid are not required in the login lists, which is why applyLogin writes its
// fields itself and does not use applyProfile or applyBalances.
const std::initializer_list<ServerManager::MemberCheck> kLoginA = {
    {"playerLevel", ResValueType_Int},        {"playerExp", ResValueType_Int},
    {"facebookId", ResValueType_String},      {"playerName", ResValueType_String},
    {"playerSta", ResValueType_Int},          {"playerCurMaxSta", ResValueType_Int},
    {"playerCurMaxCost", ResValueType_Int},   {"hasInitGemGiveAway", ResValueType_Bool},
    {"playerStartStaRegenTime", ResValueType_Int}, {"heroCardData", ResValueType_Array}};
// Present asks only that loginRowRewards exists. What it contains is checked right afterwards
// against kLoginRewards.
const std::initializer_list<ServerManager::MemberCheck> kLoginB = {
    {"curGold", ResValueType_Int},          {"curGem", ResValueType_Int},
    {"curBackpackSlotRowCnt", ResValueType_Int}, {"playerProgress", ResValueType_Int},
    {"tutorialStartState", ResValueType_Int}, {"curFriendPoint", ResValueType_Int},
    {"friendPointBuffA", ResValueType_Int}, {"friendPointBuffB", ResValueType_Int},
    {"loginRowRewards", ServerManager::Present}, {"curLoginRow", ResValueType_Int},
    {"totalLoginDays", ResValueType_Int}};
const std::initializer_list<ServerManager::MemberCheck> kLoginRewards = {
    {"goldReward", ResValueType_Int}, {"friendPointReward", ResValueType_Int}, {"gemReward", ResValueType_Int}};
// The dungeons and boosters are only required to be present here. Their contents are left to the
// refresh methods that applyLogin calls for them.
const std::initializer_list<ServerManager::MemberCheck> kLoginC = {
    {"activeDungeons", ServerManager::Present},  {"activeBattleBoosters", ServerManager::Present},
    {"activeLuckyDrawBoosters", ServerManager::Present}, {"activeUpgradeBoosters", ServerManager::Present},
    {"isFBShared", ResValueType_Bool}, {"maxProgress", ResValueType_Int},
    {"fbShareProgressReward", ResValueType_Int}};
// The types of one hero card's members. isHeroCardEntry tests the same three members by hand, so a
// change to one has to be made in the other, or cards could pass validation and then be skipped in
// the rebuild.
const std::initializer_list<ServerManager::MemberCheck> kHeroCard = {
    {"heroCardType", ResValueType_Int}, {"heroCardCurLevel", ResValueType_Int},
    {"isHeroCardUnlocked", ResValueType_Bool}};

// Both texts are required because saveNotices calls GetString on them, which is valid only for
// text.
bool isNewsItem(const Value& element)
{
    return ServerManager::member(element, "nTitle").IsString() && ServerManager::member(element, "nContent").IsString();
}

}  // namespace

// ---- requests ---------------------------------------------------------------------------

void ServerManager::registration_register(const char* name, int selectedHero)
{
    engine::log("ServerManager::registration_register()");
    engine::String* fbid = GameManager::sharedManager()->getPlayerData()->getFacebookId();
    const std::string body = engine::formatString(
        "{ \"udid\" : \"%s\", \"fbid\" : \"%s\", \"playerName\" : \"%s\", \"selectedHero\" : %d }", "0000",
        escapeJsonText(fbid ? fbid->getString() : "0").c_str(), escapeJsonText(name ? name : "").c_str(),
        selectedHero);
    setCurrentRequest("registration_register", body);
    doHttpAction();
}

void ServerManager::tutorial_updateTutorialStartState(int state)
{
    engine::log("ServerManager::tutorial_updateTutorialStartState");
    // The finished tutorial travels as -1.
    const int sent = state == kTutorialFinished ? -1 : state;
    setCurrentRequest("tutorial_updateTutorialStartState", engine::formatString("{ \"newTutorialState\" : %d }", sent));
    doHttpAction();
}

// Sends no data in the body. During registration it is started by facebook_fbImportFdsCompleted,
// so the friend list is refreshed before the login answer is applied.
void ServerManager::gameLogin_login()
{
    engine::log("ServerManager::gameLogin_login()");
    setCurrentRequest("gameLogin_login", "{}");
    doHttpAction();
}

// ---- hero cards ----------------------------------------------------------------------------

bool ServerManager::checkHeroType(const Value& object, const char* name)
{
    const Value& type = member(object, name);
    if (type.IsInt() && isHeroCardType(type.GetInt())) return true;
    engine::log("answer member %s is not a hero type (1 to 4)", name);
    return false;
}

// Tells whether one entry can be made into a hero card, without logging. It is used where a bad
// entry may simply be passed over, whereas validHeroCards logs a bad hero type and refuses the
// whole list.
bool ServerManager::isHeroCardEntry(const Value& element)
{
    const Value& type = member(element, "heroCardType");
    return type.IsInt() && isHeroCardType(type.GetInt()) && member(element, "heroCardCurLevel").IsInt() &&
           member(element, "isHeroCardUnlocked").IsBool();
}

// Strict form for registration and login: a single bad entry fails the answer. An empty array
// passes the loop untouched, so the final holdsHeroCard is what rejects it. The value must already
// be known to be an array.
bool ServerManager::validHeroCards(const Value& list)
{
    for (const Value& element : list.GetArray())
        if (!checkMembers(element, kHeroCard) || !checkHeroType(element, "heroCardType")) return false;
    return holdsHeroCard(list);
}

// Lenient form, used alone by the restore: one readable entry is enough. For a list with one good
// and two bad entries it returns true, and rebuildHeroCards then keeps just the good one.
bool ServerManager::holdsHeroCard(const Value& list)
{
    for (const Value& element : list.GetArray())
        if (isHeroCardEntry(element)) return true;
    engine::log("answer member heroCardData holds no hero card");
    return false;
}

void ServerManager::rebuildHeroCards(const Value& list)
{
    engine::Array* heroes = GameManager::sharedManager()->getPlayerData()->getPlayerHeroCardArray();
    // The old cards are dropped before the new ones are read, so a list without a readable entry
    // would leave the player with no hero. The callers' validation rules that out by requiring at
    // least one.
    heroes->removeAllObjects();
    for (const Value& element : list.GetArray()) {
        // Has no effect after validHeroCards, which has refused such lists already. It matters for
        // the restore, whose validation lets unreadable entries through.
        if (!isHeroCardEntry(element)) continue;
        HeroCard* card = HeroCard::heroCard(intOf(element, "heroCardType"), nullptr);
        card->heroCardCurLevel = intOf(element, "heroCardCurLevel");
        card->isHeroCardUnlocked = member(element, "isHeroCardUnlocked").GetBool();
        heroes->addObject(card);
    }
}

// ---- registration -------------------------------------------------------------------------

bool ServerManager::validRegistration(const Value& resBody) const
{
    if (!checkMembers(resBody, {{"newPlayerId", ResValueType_Int}, {"newPlayerBody", Present}})) return false;
    const Value& body = member(resBody, "newPlayerBody");
    return checkMembers(body, kRegistrationFirst) && checkHeroType(body, "selectedHero") &&
           validHeroCards(member(body, "heroCardData")) && checkMembers(body, kRegistrationSecond);
}

// Writes the identity, level and stamina members shared by the registration and restore answers.
// The caller must have checked all eight; neither method saves, as applyCheckedAnswer does that at
// the end.
void ServerManager::applyProfile(const Value& body)
{
    GameManager* game = GameManager::sharedManager();
    PlayerData* player = game->getPlayerData();
    player->setFacebookId(textOf(body, "facebookId"));
    player->setPlayerName(textOf(body, "playerName"));
    player->setPlayerTitle(textOf(body, "playerTitle"));
    player->setPlayerQuote(textOf(body, "playerQuote"));
    player->setPlayerLevel(intOf(body, "playerLevel"));
    player->setPlayerExp(intOf(body, "playerExp"));
    game->setPlayerSTA(intOf(body, "playerSta"));
    game->setPlayerMaxSTA(intOf(body, "playerCurMaxSta"));
}

// Shared by registration and restore. The backpack size is left out on purpose of the two callers'
// own handling: registration goes through setBackpackSize, and the restore writes the field
// directly.
void ServerManager::applyBalances(const Value& body)
{
    GameData* record = GameManager::sharedManager()->getGameData();
    record->nextItemUniqueId = intOf(body, "newItemUid");
    record->gold = intOf(body, "curGold");
    record->magicGem = intOf(body, "curGem");
    record->playerProgress = intOf(body, "playerProgress");
    // Converted before it is stored, so the rest of the game meets 102 and not the server's -1.
    record->tutorialStartState = checkpointOf(intOf(body, "tutorialStartState"));
    record->friendPoint = intOf(body, "curFriendPoint");
    record->friendPointBuffA = intOf(body, "friendPointBuffA");
    record->friendPointBuffB = intOf(body, "friendPointBuffB");
    record->curLoginRow = intOf(body, "curLoginRow");
    record->totalLoginDays = intOf(body, "totalLoginDays");
}

void ServerManager::applyRegistration(const Value& resBody)
{
    GameManager* game = GameManager::sharedManager();
    PlayerData* player = game->getPlayerData();
    GameData* record = game->getGameData();
    const Value& body = member(resBody, "newPlayerBody");
    // The id is read from the answer itself, while everything after it comes from newPlayerBody.
    player->playerId = intOf(resBody, "newPlayerId");
    applyProfile(body);
    game->setPlayerCost(intOf(body, "playerCurMaxCost"));
    player->selectedHeroCardType = intOf(body, "selectedHero");
    player->secretCode = intOf(body, "secretCode");
    rebuildHeroCards(member(body, "heroCardData"));
    refreshPlayerItemArrayByResData();

    applyBalances(body);
    game->setBackpackSize(intOf(body, "curBackpackSlotRowCnt"));
    // Has to follow applyBalances, which is what puts the new progress into the record. Read
    // earlier, it would give the level of the previous record.
    game->_curLevel = record->playerProgress;  // the game state's progress is left as it is
    record->friendPointBuffC = intOf(body, "friendPointBuffC");
    appendObtainedCards(member(body, "unlockedItem"), false);
}

// Adds the ids as text to the obtained cards and creates the array if the record has none.
// Existing entries are kept and duplicates are not looked for, so applying the same list twice
// adds it twice. Entries that are neither null nor int are skipped in both modes.
void ServerManager::appendObtainedCards(const Value& ids, bool stopAtNull)
{
    GameData* record = GameManager::sharedManager()->getGameData();
    if (!record->getPlayerUnlockedItemArry()) record->setPlayerUnlockedItemArry(engine::Array::create());
    engine::Array* obtained = record->getPlayerUnlockedItemArry();
    for (const Value& id : ids.GetArray()) {
        // From [3, null, 9] this adds only "3" when stopAtNull is true. When it is false, the null
        // fails the int test below and both "3" and "9" are added.
        if (stopAtNull && id.IsNull()) break;
        if (id.IsInt()) obtained->addObject(engine::String::createWithFormat("%d", id.GetInt()));
    }
}

// Common frame of the registration, login and restore answers: parse, check everything, apply,
// save once. The two member pointers supply the parts that differ. The return value tells the
// caller whether to go on to its next step; on false the error popup has already been shown and
// apply has not run.
bool ServerManager::applyCheckedAnswer(bool (ServerManager::*valid)(const Value&) const,
                                       void (ServerManager::*apply)(const Value&))
{
    rapidjson::Document document;
    const Value& resBody = parseAnswer(document);
    if (!(this->*valid)(resBody)) {
        showUnexpectedErrorPopup();
        return false;
    }
    // The list parsers' own saves wait for the one save at the end.
    _savesDeferred = true;
    (this->*apply)(resBody);
    // Must be cleared before the save that follows, and must not stay set, or later saves by the
    // list parsers would go on being held back.
    _savesDeferred = false;
    RecordStoreManager::sharedManager()->save();
    return true;
}

// Continues in one of two ways once the new player is stored. Without a network id the register
// layer is told that registration is complete; with one, the friends are imported first, and the
// completed import starts the login while the game is still in the register state.
void ServerManager::registration_registerCompleted()
{
    engine::log("ServerManager::registration_registerCompleted()");
    if (!applyCheckedAnswer(&ServerManager::validRegistration, &ServerManager::applyRegistration)) return;
    PlayerData* player = GameManager::sharedManager()->getPlayerData();
    const std::string fbid = player->getFacebookId() ? player->getFacebookId()->getString() : "0";
    // The log shows only whether an id is set, never the id itself.
    engine::log("facebookId: %s", fbid == "0" ? "0" : "(set)");
    if (fbid == "0") {
        if (RegisterLayer* layer = GameLayerFlowController::sharedManager()->_registerLayer)
            layer->onRegistrationCompleted();
        else
            engine::log("no registration layer to tell");
    } else {
        facebook_fbImportFds();
    }
}

// ---- the tutorial checkpoint ----------------------------------------------------------------

void ServerManager::tutorial_updateTutorialStartStateCompleted()
{
    engine::log("ServerManager::tutorial_updateTutoialStartStateCompleted()");
    rapidjson::Document document;
    const Value& resBody = parseAnswer(document);
    if (!checkMembers(resBody, {{"tutorialStartState", ResValueType_Int}})) {
        showUnexpectedErrorPopup();
        return;
    }
    GameManager::sharedManager()->getGameData()->tutorialStartState = checkpointOf(intOf(resBody, "tutorialStartState"));
    RecordStoreManager::sharedManager()->save();
}

// ---- login ---------------------------------------------------------------------------------

bool ServerManager::validLogin(const Value& resBody) const
{
    if (!checkMembers(resBody, kLoginA) || !validHeroCards(member(resBody, "heroCardData"))) return false;
    if (!checkMembers(resBody, kLoginB) || !checkMembers(member(resBody, "loginRowRewards"), kLoginRewards)) return false;
    if (!checkMembers(resBody, kLoginC)) return false;
    const Value& news = member(resBody, "news");
    // News may be null, in which case no page is written. Any other kind than an array refuses the
    // whole login.
    if (!news.IsNull() && !news.IsArray()) {
        engine::log("answer member news is missing or not an array");
        return false;
    }
    return true;
}

// Copies the accepted answer into the player, the game record and the system data, then lets the
// refresh methods handle the nested lists. It relies on validLogin for each member it reads
// without a test, and on applyCheckedAnswer for the save.
void ServerManager::applyLogin(const Value& resBody)
{
    GameManager* game = GameManager::sharedManager();
    PlayerData* player = game->getPlayerData();
    GameData* record = game->getGameData();
    SystemData* system = game->getSystemData();
    player->setPlayerLevel(intOf(resBody, "playerLevel"));
    player->setPlayerExp(intOf(resBody, "playerExp"));
    player->setFacebookId(textOf(resBody, "facebookId"));
    player->setPlayerName(textOf(resBody, "playerName"));
    game->setPlayerSTA(intOf(resBody, "playerSta"));
    game->setPlayerMaxSTA(intOf(resBody, "playerCurMaxSta"));
    game->setPlayerCost(intOf(resBody, "playerCurMaxCost"));
    game->setPlayerHasInitGemGiveAway(member(resBody, "hasInitGemGiveAway").GetBool());
    game->setPlayerStartSTARegenTime(CCDate(intOf(resBody, "playerStartStaRegenTime")));
    rebuildHeroCards(member(resBody, "heroCardData"));
    refreshPlayerItemArrayByResData();
    // Optional: absent, of another kind or no hero type, the selection stays.
    const Value& selected = member(resBody, "selectedHero");
    if (selected.IsInt() && isHeroCardType(selected.GetInt())) game->setPlayerSelectedHeroCard(selected.GetInt());

    record->gold = intOf(resBody, "curGold");
    record->magicGem = intOf(resBody, "curGem");
    game->setBackpackSize(intOf(resBody, "curBackpackSlotRowCnt"));
    record->playerProgress = intOf(resBody, "playerProgress");
    // The record, the progress level and the current level are brought to the same value.
    // Registration sets only the current level, so the two paths differ here.
    game->_progressLevel = game->_curLevel = record->playerProgress;
    record->tutorialStartState = checkpointOf(intOf(resBody, "tutorialStartState"));
    record->curLoginRow = intOf(resBody, "curLoginRow");
    const Value& rewards = member(resBody, "loginRowRewards");
    record->loginRowGoldReward = intOf(rewards, "goldReward");
    record->loginRowFriendPointReward = intOf(rewards, "friendPointReward");
    record->loginRowGemReward = intOf(rewards, "gemReward");
    record->totalLoginDays = intOf(resBody, "totalLoginDays");
    record->friendPoint = intOf(resBody, "curFriendPoint");
    record->friendPointBuffA = intOf(resBody, "friendPointBuffA");
    record->friendPointBuffB = intOf(resBody, "friendPointBuffB");

    if (member(resBody, "unreadMsgs").IsNull())
        engine::log("unread msg is null");
    else
        refreshInboxByResData();
    // The friend list and the random players are refreshed together or not at all. If either
    // member is null, both lists stay as they were.
    if (!member(resBody, "friendInfo").IsNull() && !member(resBody, "randomPlayerArray").IsNull()) {
        refreshFdListByResData();
        refreshRandomPlayerArrayByResData();
    }
    refreshDungeonsControllerByResData();
    refreshSpecialDrawsControllerByResData();
    refreshBattleBoostersByResData();
    refreshLuckyDrawBoostersByResData();
    refreshUpgradeBoostersByResData();
    system->isFBShared = member(resBody, "isFBShared").GetBool();
    system->openedLevelCount = intOf(resBody, "maxProgress");
    // The login type and the secret code change only when the answer holds them with the expected
    // type; otherwise the present values remain.
    if (member(resBody, "loginType").IsString()) game->setCurLoginType(member(resBody, "loginType").GetString());
    if (member(resBody, "secretCode").IsInt()) player->secretCode = intOf(resBody, "secretCode");
    setFbShareProgressReward(intOf(resBody, "fbShareProgressReward"));
    if (member(resBody, "news").IsNull())
        engine::log("new is null");
    else
        saveNotices();
}

// The flow controller hears that the login is finished only after the answer has been applied and
// saved, so whatever it starts can rely on the new records. A refused answer ends here with the
// popup shown.
void ServerManager::gameLogin_loginCompleted()
{
    engine::log("ServerManager::gameLogin_loginCompleted()");
    if (!applyCheckedAnswer(&ServerManager::validLogin, &ServerManager::applyLogin)) return;
    GameLayerFlowController::sharedManager()->setLoginFinish();
}

// ---- the news file --------------------------------------------------------------------------

void ServerManager::saveNotices()
{
    engine::log("ServerManager::saveNotices()");
    rapidjson::Document document;
    const Value& news = member(parseAnswer(document), "news");
    // The server's text is written as it stands (its markup is the news
    // page's); the web view runs no scripts.
    std::string items;
    if (news.IsArray()) {
        for (const Value& element : news.GetArray()) {
            // Only items with a text title and content are shown.
            if (!isNewsItem(element)) continue;
            // Appends one item to the text gathered so far: title T and content C add "T<br />C<br
            // /><br />". The news is passed as an argument and not as the format, so percent signs
            // in it stay plain characters.
            items = engine::formatString("%s%s<br />%s<br /><br />", items.c_str(), member(element, "nTitle").GetString(),
                                         member(element, "nContent").GetString());
        }
    }
    // With no usable item the page is still written, holding just the frame and a line break. The
    // character set is declared in the page so that the viewer does not have to guess it.
    const std::string page = engine::formatString(
        "<html><meta http-equiv=\"Content-Type\" content=\"text/html; charset=UTF-8\" /><head></head><body>"
        "<font size='2'>%s<br /></font></body></html>",
        items.c_str());
    const std::string path = engine::FileUtils::getInstance()->getWritablePath() + "/notices.html";
    // Mode "w" empties an existing file, so the page holds only the news of this answer. If it
    // cannot be opened, the method logs the path and returns; the login itself goes on.
    FILE* file = std::fopen(path.c_str(), "w");
    if (!file) {
        engine::log("can not create file %s", path.c_str());
        return;
    }
    std::fwrite(page.data(), 1, page.size(), file);
    std::fclose(file);
    // FileUtils remembers its look-ups: the page must be found from now on.
    engine::FileUtils::getInstance()->purgeCachedEntries();
}
