// Registration, login and checkpoint answers over canned texts: what they
// store and save, and that a malformed answer changes and saves nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "AnswerJson.h"
#include "Battle/Item.h"
#include "ClientWorld.h"
#include "Core/FriendData.h"
#include "Core/GameLayerFlowController.h"
#include "Core/HeroCard.h"
#include "Core/MessageData.h"
#include "Core/RecordStoreManager.h"
#include "Register/RegisterLayer.h"

using namespace clienttest;

namespace {

// One friend as the server describes it. The login body uses it twice, as a friend and as a random
// player.
const char* const kFriend =
    R"({"playerId":8,"facebookId":"0","playerName":"Aldric","playerLevel":10,"playerProgress":10,)"
    R"("selectedHeroCard":1,"selectedHeroCardLevel":5,"masterDevilId":1,"masterDevilLevel":5,"playerTitle":"",)"
    R"("playerQuote":"hi","lastseen":1699999000,"todayFriendPoint":10,"isTodaySpecial":false,)"
    R"("nextdayFriendPoint":5,"isNextdaySpecial":true})";

// A complete, well-formed login answer. The tests change single members of it with withMember, so
// a refusal can be put down to the member changed; a new required member has to be added here
// first, or all of them would fail.
std::string loginBody()
{
    return std::string(R"({"playerLevel":3,"playerExp":40,"facebookId":"0","playerName":"Mira","playerSta":18,)") +
           R"("playerCurMaxSta":20,"playerCurMaxCost":15,"hasInitGemGiveAway":true,"playerStartStaRegenTime":1699990000,)" +
           R"("heroCardData":[{"heroCardType":1,"heroCardCurLevel":1,"isHeroCardUnlocked":false},)" +
           R"({"heroCardType":2,"heroCardCurLevel":4,"isHeroCardUnlocked":true}],)" +
           R"("devilCardData":[{"itemId":1,"itemUniqueId":1,"itemType":1,"itemCurLevel":2,"itemCurExp":5,"itemSelectedPos":0},)" +
           R"({"itemId":7,"itemUniqueId":2,"itemType":2,"itemCurLevel":1,"itemCurExp":0,"itemSelectedPos":-1}],)" +
           R"("selectedHero":2,"curGold":1200,"curGem":90,"curBackpackSlotRowCnt":5,"playerProgress":4,)" +
           R"("tutorialStartState":-1,"curFriendPoint":210,"friendPointBuffA":1,"friendPointBuffB":2,)" +
           R"("loginRowRewards":{"goldReward":100,"friendPointReward":3,"gemReward":4},"curLoginRow":2,"totalLoginDays":9,)" +
           R"("unreadMsgs":[{"mVersion":"1.4.0","msgId":11,"senderPid":8,"mType":"Reward","mTitle":"Gift","mContent":"c",)" +
           R"("mValue":{"Gold":50}}],"friendInfo":[)" + kFriend + R"(],"randomPlayerArray":[)" + kFriend + R"(],)" +
           R"("activeDungeons":[{"dungeonKey":"dungeon2","startDate":1,"endDate":1800000000}],)" +
           R"("activeBattleBoosters":[{"boosterType":"playerExp","levelKey":"level3","adjustRate":2.0,"startDate":1,"endDate":2}],)" +
           R"("activeLuckyDrawBoosters":[],"activeUpgradeBoosters":[],"isFBShared":true,"maxProgress":140,)" +
           R"("loginType":"fullLogin","secretCode":123456,"fbShareProgressReward":600,)" +
           R"("news":[{"nTitle":"Hello","nContent":"<b>new</b> things"}]})";
}

// The player's own data lies inside newPlayerBody, but devilCardData stands beside it. The "x"
// among the unlocked items is there on purpose: an entry that is no int has to be passed over.
std::string registrationBody()
{
    return std::string(R"({"newPlayerId":7,"newPlayerBody":{"facebookId":"0","playerName":"Mira","playerTitle":"T",)") +
           R"("playerQuote":"Q","playerLevel":1,"playerExp":0,"playerSta":20,"playerCurMaxSta":20,"playerCurMaxCost":15,)" +
           R"("selectedHero":2,"heroCardData":[{"heroCardType":2,"heroCardCurLevel":1,"isHeroCardUnlocked":true}],)" +
           R"("secretCode":424242,"newItemUid":4,"curGold":1000,"curGem":100,"curBackpackSlotRowCnt":4,)" +
           R"("playerProgress":1,"tutorialStartState":1,"curFriendPoint":200,"friendPointBuffA":0,"friendPointBuffB":0,)" +
           R"("friendPointBuffC":6,"curLoginRow":0,"totalLoginDays":0,"unlockedItem":[1,"x",2]},)" +
           R"("devilCardData":[{"itemId":3,"itemUniqueId":1,"itemType":1,"itemCurLevel":1,"itemCurExp":0,"itemSelectedPos":-1}]})";
}

// Every record as the store would write it, and the files on disk.
std::string everyRecord(ClientWorld& world)
{
    GameManager* game = world.game();
    // Joins the records in memory with the bytes on disk, so that one comparison before and after
    // an answer shows a change in either. A difference is seen if the converters write it or the
    // files hold it.
    return RecordStoreManager::convertPlayerData(game->getPlayerData()) + "\n" +
           RecordStoreManager::convertGameData(game->getGameData()) + "\n" +
           RecordStoreManager::convertFriendListData(game->getFriendListData()) + "\n" +
           RecordStoreManager::convertInboxData_1_4_0(game->getInboxData()) + "\n" +
           RecordStoreManager::convertSystemData(game->getSystemData()) + "\n" + world.storedBytes();
}

std::string readFile(const std::string& path)
{
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Saves after setting the id, so that memory and store agree when a test starts and both know a
// registered player.
void registerAs(ClientWorld& world, int id)
{
    world.game()->getPlayerData()->playerId = id;
    RecordStoreManager::sharedManager()->save();
}

}  // namespace

TEST(LoginAnswer, RestoresThePlayerSavesAndHandsOver)
{
    ClientWorld world;
    registerAs(world, 7);
    world.client()->gameLogin_login();
    // The answer carries the same player id the world was registered with.
    world.answer(innerAnswer("gameLogin_login", loginBody(), 7));

    GameManager* game = world.game();
    PlayerData* player = game->getPlayerData();
    GameData* record = game->getGameData();
    EXPECT_EQ(player->getPlayerLevel(), 3);
    EXPECT_EQ(player->getPlayerName()->getString(), "Mira");
    EXPECT_EQ(player->playerSTA, 18);
    // The server sends the start of the stamina regeneration as seconds since the epoch, and the
    // record must hold the same number.
    EXPECT_EQ(player->staRegenStartDate.get_time(), 1699990000);
    EXPECT_EQ(player->getPlayerHeroCardArray()->count(), 2u);
    EXPECT_EQ(game->getPlayerSelectedHeroCardType(), 2);
    ASSERT_EQ(player->getPlayerItemArray()->count(), 2u);
    // The second card differs from the first in type and unique id, so a mix-up of the two would
    // show here.
    auto* element = static_cast<Item*>(player->getPlayerItemArray()->objectAtIndex(1));
    EXPECT_EQ(element->itemType, 2);
    EXPECT_EQ(element->itemUniqueID, 2);
    EXPECT_EQ(record->gold, 1200);
    EXPECT_EQ(record->tutorialStartState, 102) << "-1 is the finished tutorial";
    // One member of the answer, playerProgress, sets both the progress and the current level.
    EXPECT_EQ(game->_progressLevel, 4);
    EXPECT_EQ(game->_curLevel, 4);
    EXPECT_EQ(record->loginRowGemReward, 4);
    EXPECT_EQ(record->totalLoginDays, 9);
    EXPECT_EQ(game->getUnreadMsgCount(), 1);
    // The answer names the same player under friendInfo and randomPlayerArray, yet the list holds
    // one entry.
    EXPECT_EQ(game->getFriendListData()->friendArray->count(), 1u);
    EXPECT_EQ(game->getSystemData()->openedLevelCount, 140);
    EXPECT_EQ(game->getSystemData()->battleBoosters->count(), 1u);
    EXPECT_EQ(game->getCurLoginType()->getString(), "fullLogin");
    EXPECT_EQ(player->secretCode, 123456);
    EXPECT_EQ(world.client()->getFbShareProgressReward(), 600);
    EXPECT_TRUE(world.logs.contains("GameLayerFlowController::setLoginFinish()"));
    EXPECT_EQ(world.top(), nullptr);
    // Each news item gives its title, a line break, its content and three more breaks. Markup in
    // the content goes into the page unescaped, as the bold tag shows.
    EXPECT_EQ(readFile(world.folder() + "/notices.html"),
              "<html><meta http-equiv=\"Content-Type\" content=\"text/html; charset=UTF-8\" /><head></head><body>"
              "<font size='2'>Hello<br /><b>new</b> things<br /><br /><br /></font></body></html>");

    // What was saved is what a restart reads back (the system record keeps
    // no event lists, and the game record no numbers: the login sets them).
    auto saved = [&] {
        return RecordStoreManager::convertPlayerData(game->getPlayerData()) + "\n" +
               RecordStoreManager::convertGameData(game->getGameData()) + "\n" +
               RecordStoreManager::convertFriendListData(game->getFriendListData()) + "\n" +
               RecordStoreManager::convertInboxData_1_4_0(game->getInboxData());
    };
    const std::string inMemory = saved();
    // Overwrites the records in memory with the stored ones; a member that the login set but did
    // not save would make the two texts differ.
    game->loadRecords();
    EXPECT_EQ(saved(), inMemory);
}

TEST(LoginAnswer, AMalformedAnswerChangesAndSavesNothing)
{
    // The path leads to a member, with numbers as positions in a list: heroCardData.1 is the
    // second card. The value is JSON text, so 0 is a number and "0" within quotes a text. Among
    // the wrong values are 3.0 where an int is needed and 2147483648, one more than a 32-bit int
    // can hold.
    struct Case {
        const char* path;
        const char* value;  // nullptr: the member is removed
    } cases[] = {
        {"playerLevel", nullptr},
        {"playerExp", "3.0"},
        {"facebookId", "0"},
        {"hasInitGemGiveAway", "1"},
        {"heroCardData", "{}"},
        {"heroCardData.1.isHeroCardUnlocked", nullptr},
        // The save keeps hero types 1 to 4 and never an empty hero list.
        {"heroCardData", "[]"},
        {"heroCardData.0.heroCardType", "0"},
        {"heroCardData.1.heroCardType", "5"},
        {"curGold", "\"5\""},
        {"tutorialStartState", "2147483648"},
        {"loginRowRewards", nullptr},
        {"loginRowRewards.gemReward", "null"},
        {"totalLoginDays", "9.5"},
        {"activeDungeons", nullptr},
        {"isFBShared", "\"yes\""},
        {"maxProgress", nullptr},
        {"fbShareProgressReward", nullptr},
        {"news", "{}"},
    };
    for (const Case& c : cases) {
        ClientWorld world;
        registerAs(world, 7);
        // Taken after the player has been saved and before the request, so the registration of the
        // test player does not count as a change.
        const std::string before = everyRecord(world);
        world.client()->gameLogin_login();
        world.answer(innerAnswer("gameLogin_login", withMember(loginBody(), c.path, c.value), 7));
        world.settle();
        EXPECT_EQ(world.topTitle(), ClientWorld::text(MessageKey_UnExpectedErrorTitle)) << c.path;
        EXPECT_TRUE(world.logs.containsSubstring("answer member")) << c.path;
        // The bad member can stand late in the answer, as news does, after many good ones. The
        // records stay the same only if everything is checked before the first value is stored.
        EXPECT_EQ(everyRecord(world), before) << c.path;
        EXPECT_FALSE(world.logs.contains("GameLayerFlowController::setLoginFinish()")) << c.path;
    }
}

TEST(LoginAnswer, OptionalAndSkippableMembers)
{
    ClientWorld world;
    registerAs(world, 7);
    // These starting values differ from those in the answer, so a member that is passed over can
    // be told from one that was applied.
    world.game()->setCurLoginType("guest");
    world.game()->getPlayerData()->secretCode = 5;
    // The null pointer ends the argument list of createWithObjects; it is not an element, and the
    // array holds one friend.
    engine::Array* friends = engine::Array::createWithObjects(FriendData::data(), nullptr);
    world.game()->getFriendListData()->friendArray = friends;
    // Each step works on the result of the one before, so a single answer carries all six
    // deviations and must still be accepted.
    std::string body = withMember(loginBody(), "unreadMsgs", "null");
    body = withMember(body, "randomPlayerArray", "null");
    body = withMember(body, "loginType", nullptr);
    body = withMember(body, "secretCode", "\"7\"");
    body = withMember(body, "selectedHero", "2.0");
    body = withMember(body, "news", "[{\"nTitle\":5,\"nContent\":\"x\"},7]");
    world.client()->gameLogin_login();
    world.answer(innerAnswer("gameLogin_login", body, 7));
    EXPECT_TRUE(world.logs.contains("unread msg is null"));
    // Compares the array object itself, so even a new list with equal content would fail.
    EXPECT_EQ(world.game()->getFriendListData()->friendArray.get(), friends) << "friends untouched without random players";
    EXPECT_EQ(friends->count(), 1u);
    EXPECT_EQ(world.game()->getCurLoginType()->getString(), "guest");
    // The answer gave the code as text; it is ignored without refusing the login, and the earlier
    // 5 stays.
    EXPECT_EQ(world.game()->getPlayerData()->secretCode, 5);
    EXPECT_TRUE(world.logs.contains("GameLayerFlowController::setLoginFinish()"));
    // Neither news entry is usable, one having a number as its title and the other being no
    // object. The page is still written, with its frame and a single line break.
    EXPECT_EQ(readFile(world.folder() + "/notices.html"),
              "<html><meta http-equiv=\"Content-Type\" content=\"text/html; charset=UTF-8\" /><head></head><body>"
              "<font size='2'><br /></font></body></html>");

    world.client()->gameLogin_login();
    world.answer(innerAnswer("gameLogin_login", withMember(loginBody(), "news", nullptr), 7));
    EXPECT_TRUE(world.logs.contains("new is null"));

    // A selection that is no hero type is passed over like one of another
    // kind: the save could not keep it.
    for (const char* selected : {"2.0", "0", "5"}) {
        // Hero 3 is a valid choice that none of the three answers names, and it is set again in
        // each round, so finding 3 means the selection was passed over.
        world.game()->setPlayerSelectedHeroCard(3);
        world.client()->gameLogin_login();
        world.answer(innerAnswer("gameLogin_login", withMember(loginBody(), "selectedHero", selected), 7));
        EXPECT_EQ(world.game()->getPlayerData()->selectedHeroCardType, 3) << selected;
        // The stored record has to keep the old choice too, since the rest of the answer is
        // accepted and saved.
        EXPECT_EQ(RecordStoreManager::sharedManager()->loadPlayerData()->selectedHeroCardType, 3) << selected;
    }
}

TEST(RegistrationAnswer, StoresTheNewPlayerAndWelcomesIt)
{
    ClientWorld world;
    RegisterLayer* layer = engine::createAutoreleased<RegisterLayer>();
    GameLayerFlowController::sharedManager()->_registerLayer = layer;
    // Starts from an empty list, so the order checked below is exactly what the answer added.
    world.game()->getGameData()->setPlayerUnlockedItemArry(engine::Array::create());
    world.client()->registration_register("Mira", 2);
    world.answer(innerAnswer("registration_register", registrationBody(), 0));
    GameLayerFlowController::sharedManager()->_registerLayer = nullptr;

    PlayerData* player = world.game()->getPlayerData();
    EXPECT_EQ(player->playerId, 7);
    EXPECT_EQ(player->getPlayerTitle()->getString(), "T");
    EXPECT_EQ(player->secretCode, 424242);
    // The card comes from devilCardData, which stands outside newPlayerBody.
    EXPECT_EQ(player->getPlayerItemArray()->count(), 1u) << "the cards below resBody";
    GameData* record = world.game()->getGameData();
    // The server's newItemUid becomes the number for the next item, above the unique id 1 that the
    // first card already uses.
    EXPECT_EQ(record->nextItemUniqueId, 4);
    EXPECT_EQ(record->tutorialStartState, 1);
    EXPECT_EQ(record->friendPointBuffC, 6);
    EXPECT_EQ(world.game()->_curLevel, 1);
    std::vector<std::string> obtained;
    for (unsigned int i = 0; i < record->getPlayerUnlockedItemArry()->count(); ++i)
        obtained.push_back(static_cast<engine::String*>(record->getPlayerUnlockedItemArry()->objectAtIndex(i))->getString());
    // The item id 3 of the owned card comes first, then 1 and 2 from [1,"x",2]. The record keeps
    // them as texts, although the answer sends numbers.
    EXPECT_EQ(obtained, (std::vector<std::string>{"3", "1", "2"})) << "the owned card, then the ints of unlockedItem";
    EXPECT_TRUE(world.logs.contains("RegisterLayer::onRegistrationCompleted()"));
    EXPECT_EQ(world.sent().size(), 1u) << "no login for a plain registration";
    EXPECT_EQ(RecordStoreManager::sharedManager()->loadPlayerData()->playerId, 7) << "saved";
}

TEST(RegistrationAnswer, ASocialPlayerGoesOnToTheFriendImport)
{
    ClientWorld world;
    world.client()->registration_register("Mira", 2);
    // A facebookId other than "0" marks a social player. Its registration leads to the friend
    // import and does not report to the register layer, so none is set up here.
    world.answer(innerAnswer("registration_register",
                             withMember(registrationBody(), "newPlayerBody.facebookId", "\"1000001\""), 0));
    EXPECT_TRUE(world.logs.contains("ServerManager::facebook_fbImportFds()"));
    EXPECT_FALSE(world.logs.contains("RegisterLayer::onRegistrationCompleted()"));
}

TEST(RegistrationAnswer, AMalformedAnswerChangesAndSavesNothing)
{
    // Registration is stricter than login in two members: a selectedHero of 0 is passed over at
    // login but refused here, and so is an answer without a secretCode, as a new player has no
    // earlier value to keep.
    const std::pair<const char*, const char*> cases[] = {
        {"newPlayerId", "\"7\""},
        {"newPlayerBody", nullptr},
        {"newPlayerBody.playerQuote", "null"},
        {"newPlayerBody.heroCardData.0.heroCardType", "1.5"},
        {"newPlayerBody.heroCardData.0.heroCardType", "5"},
        {"newPlayerBody.heroCardData", "[]"},
        {"newPlayerBody.selectedHero", "0"},
        {"newPlayerBody.secretCode", nullptr},
        {"newPlayerBody.friendPointBuffC", nullptr},
        {"newPlayerBody.unlockedItem", "{}"},
    };
    for (const auto& [path, value] : cases) {
        ClientWorld world;
        const std::string before = everyRecord(world);
        world.client()->registration_register("Mira", 2);
        world.answer(innerAnswer("registration_register", withMember(registrationBody(), path, value), 0));
        EXPECT_EQ(world.topTitle(), ClientWorld::text(MessageKey_UnExpectedErrorTitle)) << path;
        EXPECT_EQ(everyRecord(world), before) << path;
        // The id decides between registration and login at the next update check, so a refused
        // answer must leave it at 0.
        EXPECT_EQ(world.game()->getPlayerData()->playerId, 0) << path;
    }
}

TEST(CheckpointAnswer, StoresTheServersCheckpoint)
{
    ClientWorld world;
    registerAs(world, 7);
    // The three numbers differ on purpose: 14 is in the record, 20 is asked for and the server
    // answers -1. The final 102 shows that the answer counts and not the request.
    world.game()->getGameData()->tutorialStartState = 14;
    world.client()->tutorial_updateTutorialStartState(20);
    EXPECT_EQ(world.game()->getGameData()->tutorialStartState, 14) << "the record changes with the answer only";
    // Clears the log so that the count below covers the save made for this answer alone.
    world.logs.clear();
    world.answer(innerAnswer("tutorial_updateTutorialStartState", "{\"tutorialStartState\":-1}", 7));
    EXPECT_EQ(world.game()->getGameData()->tutorialStartState, 102);
    EXPECT_EQ(world.logs.count("RecordStoreManager::addPatchData()"), 1) << "saved";

    // Taken after the first answer, so the refused one must leave the 102 in place, in memory and
    // on disk.
    const std::string before = everyRecord(world);
    world.client()->tutorial_updateTutorialStartState(33);
    world.answer(innerAnswer("tutorial_updateTutorialStartState", "{\"tutorialStartState\":\"33\"}", 7));
    EXPECT_EQ(world.topTitle(), ClientWorld::text(MessageKey_UnExpectedErrorTitle));
    EXPECT_EQ(everyRecord(world), before);
}

TEST(UpdateCheckAnswer, OnlyTheMainMenuSceneHandsOver)
{
    ClientWorld world;
    registerAs(world, 7);
    world.client()->system_checkUpdate("mainMenu");
    // The scene in the answer decides, not the one in the request: the client asked for mainMenu
    // both times, and worldMap leads nowhere.
    world.answer(innerAnswer("system_checkUpdate", "{\"gameScene\":\"worldMap\"}", 7));
    EXPECT_FALSE(world.logs.contains("GameLayerFlowController::checkUpdateCompleted()"));
    world.client()->system_checkUpdate("mainMenu");
    world.answer(innerAnswer("system_checkUpdate", "{\"gameScene\":\"mainMenu\"}", 7));
    EXPECT_TRUE(world.logs.contains("id > 0"));
    // With a registered player the handover goes straight on to the login, so a further request
    // has been sent without a call from the test.
    EXPECT_EQ(world.sent().back().tag, "gameLogin_login");
    world.client()->system_checkUpdate("mainMenu");
    // An answer without gameScene counts as malformed and brings up the error popup, unlike one
    // that names another scene, which is accepted without a handover.
    world.answer(innerAnswer("system_checkUpdate", "{}", 7));
    EXPECT_EQ(world.topTitle(), ClientWorld::text(MessageKey_UnExpectedErrorTitle));
}
