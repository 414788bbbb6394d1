// The request envelope: the inner text by its format steps, the key and IV,
// the cipher, the outer text and the request bodies of the login road.
#include <gtest/gtest.h>

#include <functional>

#include "ClientWorld.h"
#include "Core/RecordStoreManager.h"
#include "Core/SHA256.h"
#include "Core/SHA512.h"
#include "Platform/CStringAESCrypt.h"
#include "JavaVmFixture.h"
#include "jni/JniBridge.h"

using namespace clienttest;

namespace {

// The value goes through JNI into the host's Java settings and not into the C++ world, so a test
// that changes one puts the old value back itself.
void setHostSetting(const char* key, const std::string& value)
{
    engine::JniBridge::callStaticVoidMethod("com/tarnwick/gildmarchapp/HostSettings", "set",
                                            "(Ljava/lang/String;Ljava/lang/String;)V", key, value);
}

// The reqBody member of an inner request text.
std::string reqBodyOf(const std::string& inner)
{
    // Cuts between two fixed marks and keeps the spacing as sent: an inner text with "reqBody" :
    // {}, "b_Env" : 0 answers {}. The 12 characters of this mark, spaces included, must match the
    // client's format exactly.
    const std::string from = "\"reqBody\" : ";
    const size_t start = inner.find(from);
    // Searching from the end finds the mark behind the body even when the body itself holds the
    // same text.
    const size_t end = inner.rfind(", \"b_Env\"");
    // A missing mark gives an empty text, which equals none of the expected bodies, so a changed
    // format shows up as a failed comparison and not as an exception from substr.
    return start == std::string::npos || end == std::string::npos ? "" : inner.substr(start + from.size(), end - start - from.size());
}

}  // namespace

// The inner text is compared before the outer one, so that a changed format shows readably and not
// just as different cipher text. The outer text can be fixed here because key and IV derive from
// the time stamp it carries, 1700000000; another clock value in the world would change the whole
// body.
TEST(Envelope, TheUpdateCheckGoesOutByteForByteAsTheGoldenVector)
{
    ClientWorld world;
    world.client()->system_checkUpdate("mainMenu");
    // Stops the test here when nothing was sent, since front() on an empty list is undefined.
    ASSERT_EQ(world.sent().size(), 1u);
    const SentRequest& sent = world.sent().front();
    EXPECT_EQ(sent.url, world.client()->getBaseAddress() + "/Game");
    EXPECT_FALSE(sent.isGet);
    EXPECT_EQ(sent.headers, std::vector<std::string>{"Content-Type: application/json; charset=utf-8"});
    EXPECT_EQ(sent.tag, "system_checkUpdate");
    EXPECT_EQ(ClientWorld::innerOf(sent),
              "{ \"playerId\" : 0 , \"version\" : \"1.0.0\" , \"patchCnt\" : 0, \"platform\" : \"android\", "
              "\"actionKey\" : \"system_checkUpdate\", \"reqBody\" : { \"gameScene\" : \"mainMenu\" }, \"b_Env\" : 0 }");
    EXPECT_EQ(sent.body,
              "{ \"key\" : 1700000000, \"hashedStr\" : \"NztIbVpv3Sd5DJduxKGAf8sNQvWHgsWkmtKai8UQ8tIg925ZKarioe86nXyRSDIg"
              "waJT7jD8sQ5CRdvJ7Y/fsgA78nZ4770YjnQ3HxGWVO4w0GyzTZcaHJjWcJU9HiYqjkXJenExepTrrd2sfJE8TjJsOq1IRsf4Q8EdxYCI"
              "aRffymHY3YzOrQqrEVhSaRH6JEjtmtBYyUjqehqt3gcePZk4Lvz3HBfOK0LQR2+LWB0=\" }");
    // No answer has been given yet, so the loading notice raised for this one request still
    // counts.
    EXPECT_EQ(world.popups()->getNetworkLoadingCount(), 1);
}

TEST(Envelope, KeyAndVectorComeFromTheTimeStampText)
{
    // A SHA-256 digest in hex has 64 characters and a SHA-512 digest 128; they are brought to 32
    // for the AES-256 key and 16 for the IV, the length of one AES block.
    EXPECT_EQ(ServerManager::getLeadingZeros32(sha256("1700000000")), "4eab90a3d441761cae10fcb2a6aba1ff");
    EXPECT_EQ(ServerManager::getLeadingZeros16(sha512("1700000000")), "138977adb63cf24c");
    // A short text is filled with zeros on the left: 29 zeros and the 3 characters of abc make 32.
    EXPECT_EQ(ServerManager::getLeadingZeros32("abc"), std::string(29, '0') + "abc");
    EXPECT_EQ(ServerManager::getLeadingZeros16(""), std::string(16, '0'));
}

TEST(Envelope, TheRegisteredPlayerAndThePatchNumberTravelWithEveryRequest)
{
    ClientWorld world;
    // Both records are set after the world is built and before the request, so the inner text has
    // to take its numbers from the records when it is composed.
    world.game()->getPlayerData()->playerId = 42;
    world.game()->getPatchData()->patchCnt = 7;
    world.client()->gameLogin_login();
    EXPECT_EQ(world.lastInner(), "{ \"playerId\" : 42 , \"version\" : \"1.0.0\" , \"patchCnt\" : 7, \"platform\" : "
                                 "\"android\", \"actionKey\" : \"gameLogin_login\", \"reqBody\" : {}, \"b_Env\" : 0 }");
}

TEST(Envelope, ThePlayersSecretRidesLastAndNeverReachesTheLog)
{
    ClientWorld world;
    // Bodies must be logged for this test to mean anything: with sizes alone the secret would be
    // missing from the log in any case. The check for the logged reqData text below proves that
    // the body was written.
    world.client()->setLogBodies(true);
    const std::string secret = "00112233445566778899aabbccddeeff";
    world.client()->gameLogin_login();
    EXPECT_EQ(world.lastInner().find("playerSecret"), std::string::npos) << "no secret yet, none sent";
    world.game()->getPlayerData()->playerId = 42;
    world.game()->getPlayerData()->playerSecret = secret;
    world.client()->gameLogin_login();
    EXPECT_EQ(world.lastInner(), "{ \"playerId\" : 42 , \"version\" : \"1.0.0\" , \"patchCnt\" : 0, \"platform\" : "
                                 "\"android\", \"actionKey\" : \"gameLogin_login\", \"reqBody\" : {}, \"b_Env\" : 0, "
                                 "\"playerSecret\" : \"" + secret + "\" }");
    EXPECT_TRUE(world.logs.containsSubstring("reqData: { \"playerId\" : 42"));
    EXPECT_FALSE(world.logs.containsSubstring(secret));
    // Answers that hand one out are logged (with the debug setting) masked.
    EXPECT_EQ(ServerManager::withoutSecret("{\"a\":1,\"playerSecret\" : \"" + secret + "\"}"),
              "{\"a\":1,\"playerSecret\" : \"***\"}");
}

TEST(Envelope, RequestBodiesOfTheLoginRoad)
{
    struct Case {
        const char* name;
        std::function<void(ServerManager*)> send;
        const char* body;
    } cases[] = {
        {"login", [](ServerManager* c) { c->gameLogin_login(); }, "{}"},
        {"update check", [](ServerManager* c) { c->system_checkUpdate("mainMenu"); }, "{ \"gameScene\" : \"mainMenu\" }"},
        {"registration escapes the name",
         [](ServerManager* c) { c->registration_register("Mi\"ra\\", 2); },
         "{ \"udid\" : \"0000\", \"fbid\" : \"0\", \"playerName\" : \"Mi\\\"ra\\\\\", \"selectedHero\" : 2 }"},
        {"a checkpoint", [](ServerManager* c) { c->tutorial_updateTutorialStartState(14); },
         "{ \"newTutorialState\" : 14 }"},
        {"the finished tutorial is -1", [](ServerManager* c) { c->tutorial_updateTutorialStartState(102); },
         "{ \"newTutorialState\" : -1 }"},
        {"patch download", [](ServerManager* c) { c->downloadPatch(); }, "{}"},
    };
    for (const Case& c : cases) {
        // A new world for each case keeps the records and requests of one call out of the next.
        ClientWorld world;
        // The registration body carries this id as fbid, so it is set to the text the expected
        // body names.
        world.game()->getPlayerData()->setFacebookId(engine::String::create("0"));
        c.send(world.client());
        EXPECT_EQ(reqBodyOf(world.lastInner()), c.body) << c.name;
    }
}

TEST(Envelope, ReDownloadZeroesThePatchRecordFirst)
{
    ClientWorld world;
    PatchData* patch = world.game()->getPatchData();
    // The four numbers all start above zero, so that each zero checked below must come from the
    // call.
    patch->patchCnt = 5;
    patch->patchFileIndex = 2;
    patch->patchIndex = 1;
    patch->patchSavedFileCount = 3;
    world.client()->reDownloadPatch();
    EXPECT_NE(world.lastInner().find("\"patchCnt\" : 0,"), std::string::npos);
    EXPECT_EQ(RecordStoreManager::convertPatchData(patch), "0;0;0;0");
    // Loaded from the store while the request is still unanswered, so the saved zeros cannot be
    // the work of an answer handler.
    PatchData* stored = RecordStoreManager::sharedManager()->loadPatchData();
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(RecordStoreManager::convertPatchData(stored), "0;0;0;0") << "saved before the request";
}

TEST(Envelope, TheVersionIsEscapedLikeEveryOtherText)
{
    ClientWorld world;
    setHostSetting("app.version", "1.0\"beta");
    world.client()->gameLogin_login();
    // The request has already been sent and recorded, so putting the version back does not touch
    // the text checked below. Other tests compare whole inner texts that hold 1.0.0.
    setHostSetting("app.version", "1.0.0");
    EXPECT_NE(world.lastInner().find("\"version\" : \"1.0\\\"beta\""), std::string::npos) << world.lastInner();
}

TEST(Envelope, LogsShowSizesUnlessTheDebugSettingAsks)
{
    ClientWorld world;
    world.client()->registration_register("Secret Name", 1);
    const std::string inner = world.lastInner();
    // The size is that of the plain inner text, not of the enciphered body.
    EXPECT_TRUE(world.logs.contains("reqData: (" + std::to_string(inner.size()) + " bytes)"));
    EXPECT_FALSE(world.logs.containsSubstring("Secret Name"));
    // This is the key derived from the time stamp 1700000000, as the key test above shows.
    EXPECT_FALSE(world.logs.containsSubstring("4eab90a3d441761cae10fcb2a6aba1ff")) << "never the key";

    world.client()->setLogBodies(true);
    world.client()->registration_register("Secret Name", 1);
    EXPECT_TRUE(world.logs.containsSubstring("reqData: { \"playerId\" : 0"));
}

TEST(Envelope, TheCaFileBesideTheWritableFolder)
{
    // The closing "files/" gives way to "app_data/ca-bundle.crt", so the bundle lies in a sibling
    // of the writable folder and not inside it.
    EXPECT_EQ(ServerManager::caFileBesideWritablePath("/data/data/com.game/files/"),
              "/data/data/com.game/app_data/ca-bundle.crt");
    EXPECT_EQ(ServerManager::caFileBesideWritablePath(""), "") << "no CA file: every transfer fails";
    EXPECT_EQ(ServerManager::caFileBesideWritablePath("/tmp/"), "") << "too short to have a parent";
    EXPECT_EQ(ServerManager::caFileBesideWritablePath("files/"), "app_data/ca-bundle.crt");
}

TEST(Envelope, TheTwoTextCipherFormsAnswerDummy)
{
    ClientWorld world;
    // The forms without an IV answer a fixed word whatever they are given; the forms with key and
    // IV below do the real work.
    EXPECT_EQ(CStringAESCrypt::AES256EncryptWithKey("", ""), "dummy");
    EXPECT_EQ(CStringAESCrypt::AES256DecryptWithKey("text", "key"), "dummy");
    const std::string key = ServerManager::getLeadingZeros32(sha256("1"));
    const std::string iv = ServerManager::getLeadingZeros16(sha512("1"));
    // The text takes 11 bytes in UTF-8, 6 of them for the two Chinese characters. That does not
    // fill a 16-byte AES block, so the round trip also shows that no padding is left behind.
    EXPECT_EQ(CStringAESCrypt::AES256DecryptWithKey(CStringAESCrypt::AES256EncryptWithKey("勇者 text", key, iv), key, iv),
              "勇者 text");
}
