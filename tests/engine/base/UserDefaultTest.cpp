/*
 * Tests the key-value store against a real file in a temporary folder: what a restart reads back,
 * what happens to a corrupt file, and what a failed or killed flush leaves behind. A restart is
 * played by resetting the store to the same path and fetching the instance again, so only flushed
 * values return. The last test forks a child that flushes in a loop, kills it at chosen moments
 * and checks that the file still holds one complete round. Parent and child share only that file
 * and a pipe that reports finished flushes.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <csignal>
#include <poll.h>
#include <random>
#include <sys/stat.h>
#include <chrono>
#include <sys/wait.h>
#include <unistd.h>

#include "TempFolder.h"
#include "base/Log.h"
#include "platform/FileUtils.h"
#include "platform/UserDefault.h"

using namespace engine;

namespace {
struct UserDefaultTest : ::testing::Test {
    TempFolder folder;
    // Has to stay below folder: members are initialised in the order they are declared, and this
    // one uses the folder's path.
    std::string storePath = folder.file("UserDefault.xml");

    void SetUp() override { UserDefault::resetForTests(storePath); }
    void TearDown() override { UserDefault::resetForTests(""); }

    // What the next launch of the game reads.
    UserDefault* restart()
    {
        // Nothing is flushed on the way, so unsaved changes are lost. Callers go on with the
        // returned pointer instead of the one they had before.
        UserDefault::resetForTests(storePath);
        return UserDefault::getInstance();
    }
};
}  // namespace

TEST_F(UserDefaultTest, AbsentKeysAnswerTheDefaults)
{
    UserDefault* store = UserDefault::getInstance();
    EXPECT_EQ(store->getStringForKey("playerData_Key"), "");
    EXPECT_EQ(store->getIntegerForKey("n"), 0);
    EXPECT_EQ(store->getFloatForKey("f"), 0.0f);
    EXPECT_EQ(store->getDoubleForKey("d"), 0.0);
    EXPECT_FALSE(store->getBoolForKey("b"));
    EXPECT_EQ(store->getStringForKey("s", "fallback"), "fallback");
    EXPECT_EQ(store->getIntegerForKey("n", 7), 7);
    EXPECT_TRUE(store->getBoolForKey("b", true));
    // Asking for an absent key must not create it, with or without a default.
    EXPECT_FALSE(store->hasKey("playerData_Key"));
}

TEST_F(UserDefaultTest, FlushedValuesOfEveryKindSurviveARestart)
{
    // Holds all 256 byte values, among them zero and control characters that XML cannot carry as
    // plain text, so the store needs an encoding for them. Appending byte by byte keeps the zero
    // from ending the string.
    std::string everyByte;
    for (int c = 0; c < 256; ++c) everyByte += static_cast<char>(c);
    struct Case { const char* key; std::string text; };
    const Case texts[] = {
        {"playerData_Key", "eyJwbGF5ZXJJZCI6MTJ9"},
        {"markup", "<a href=\"x\">&amp;</a> 'q'"},
        {"lines", "line 1\r\nline 2\n\ttabbed "},
        {"utf8", "\xE7\x81\xAB\xE9\xBE\x8D"},
        {"bytes", everyByte},
        {"empty", ""},
        {"\t<odd key>\n", "odd keys too"},
    };
    UserDefault* store = UserDefault::getInstance();
    for (const Case& c : texts) store->setStringForKey(c.key, c.text);
    // The smallest int is written as a subtraction because 2147483648 does not fit an int, so
    // negating that literal would not be an int expression.
    store->setIntegerForKey("int", -2147483647 - 1);
    store->setFloatForKey("float", 0.1f);
    store->setDoubleForKey("date", 1700000000.123456789);
    store->setBoolForKey("yes", true);
    store->setBoolForKey("no", false);
    ASSERT_TRUE(store->flush());

    store = restart();
    for (const Case& c : texts) EXPECT_EQ(store->getStringForKey(c.key), c.text) << c.key;
    EXPECT_EQ(store->getIntegerForKey("int"), -2147483647 - 1);
    // Compared exactly, not approximately: the store has to write enough digits, up to 9 for a
    // float and 17 for a double, for the same bits to come back.
    EXPECT_EQ(store->getFloatForKey("float"), 0.1f);
    EXPECT_EQ(store->getDoubleForKey("date"), 1700000000.123456789);
    EXPECT_TRUE(store->getBoolForKey("yes"));
    // The default is the opposite of the stored value, so a lost entry would show up as true.
    EXPECT_FALSE(store->getBoolForKey("no", true));
    // A stored empty string is a present key. Reading its text alone could not tell it from an
    // absent one.
    EXPECT_TRUE(store->hasKey("empty"));
}

TEST_F(UserDefaultTest, ValuesNotFlushedAreNotOnDisk)
{
    UserDefault* store = UserDefault::getInstance();
    store->setStringForKey("kept", "1");
    ASSERT_TRUE(store->flush());
    // An overwrite, a new key and a deletion, all after the flush. None of them may reach the
    // file, so the restart finds the first value again.
    store->setStringForKey("kept", "2");
    store->setStringForKey("lost", "x");
    store->deleteValueForKey("kept");
    store = restart();
    EXPECT_EQ(store->getStringForKey("kept"), "1");
    EXPECT_FALSE(store->hasKey("lost"));
}

TEST_F(UserDefaultTest, NumbersReadFromTextsLikeTheCLibrary)
{
    UserDefault* store = UserDefault::getInstance();
    // Values can be read as another kind than they were stored: the text gives its leading digits,
    // 12, and the integer 5 reads back as the double 5.0.
    store->setStringForKey("text", "12abc");
    store->setIntegerForKey("count", 5);
    store->setDoubleForKey("nan", std::nan(""));
    ASSERT_TRUE(store->flush());
    store = restart();
    EXPECT_EQ(store->getIntegerForKey("text"), 12);
    EXPECT_DOUBLE_EQ(store->getDoubleForKey("count"), 5.0);
    // NaN differs even from itself, so an equality check could not pass here.
    EXPECT_TRUE(std::isnan(store->getDoubleForKey("nan")));
    EXPECT_TRUE(store->getBoolForKey("text", true));  // not a flag: the default
}

TEST_F(UserDefaultTest, NullKeysAreLoggedAndAnswerDefaults)
{
    LogCapture capture;
    UserDefault* store = UserDefault::getInstance();
    store->setStringForKey(nullptr, "x");
    EXPECT_EQ(store->getIntegerForKey(nullptr, 3), 3);
    EXPECT_TRUE(capture.contains("UserDefault::setStringForKey: null key ignored"));
    EXPECT_TRUE(capture.contains("UserDefault::getIntegerForKey: null key"));
}

struct CorruptCase {
    const char* name;
    // A std::string and not a char pointer, because one case starts with a zero byte; it is built
    // with an explicit length of 7.
    std::string content;
};
// Found by the test library by name, so a failure prints the case's name instead of the raw bytes
// of the struct.
void PrintTo(const CorruptCase& c, std::ostream* os) { *os << c.name; }

// Has no set-up of its own: the damaged file must be in the folder before the store is first
// pointed at it, so the test does the reset itself.
class CorruptStore : public ::testing::TestWithParam<CorruptCase> {
protected:
    TempFolder folder;
    std::string storePath = folder.file("UserDefault.xml");
    void TearDown() override { UserDefault::resetForTests(""); }
};

TEST_P(CorruptStore, IsSetAsideAndTheStoreStartsEmpty)
{
    folder.write("UserDefault.xml", GetParam().content);
    LogCapture capture;
    UserDefault::resetForTests(storePath);
    UserDefault* store = UserDefault::getInstance();
    // The cut-off case holds a complete entry for "a" before the tear. It must be gone too: a
    // damaged file is dropped as a whole and not read as far as it goes.
    EXPECT_FALSE(store->hasKey("a"));
    EXPECT_TRUE(capture.containsSubstring("UserDefault: store " + storePath + " is corrupt"));
    EXPECT_TRUE(capture.containsSubstring("set aside as " + storePath + ".corrupt"));
    // The file is set aside byte for byte, so its content can still be looked at or rescued.
    EXPECT_EQ(TempFolder::read(storePath + ".corrupt"), GetParam().content);

    // Shows that the store works on after the damage: the next flush writes a good file under the
    // old name, which the following reset reads without trouble.
    store->setStringForKey("b", "fresh");
    ASSERT_TRUE(store->flush());
    UserDefault::resetForTests(storePath);
    EXPECT_EQ(UserDefault::getInstance()->getStringForKey("b"), "fresh");
}

// The last argument names each test after its case. Such names may hold only letters and digits
// and must differ from one another.
INSTANTIATE_TEST_SUITE_P(
    Files, CorruptStore,
    ::testing::Values(
        CorruptCase{"Empty", ""},
        CorruptCase{"Garbage", std::string("\x00\xff\x10junk", 7)},
        CorruptCase{"CutOff", "<?xml version=\"1.0\"?>\n<userDefault>\n\t<entry key=\"a\" value=\"1\"/>\n\t<entry ke"},
        CorruptCase{"OtherRoot", "<plist><dict/></plist>"},
        CorruptCase{"EntryWithoutValue", "<userDefault><entry key=\"a\"/></userDefault>"},
        CorruptCase{"BrokenBase64", "<userDefault><entry key=\"a\" value64=\"@@@\"/></userDefault>"},
        CorruptCase{"ForeignElement", "<userDefault><item key=\"a\" value=\"1\"/></userDefault>"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(UserDefaultTest, FailedFlushKeepsThePreviousStore)
{
    UserDefault* store = UserDefault::getInstance();
    store->setStringForKey("a", "old");
    ASSERT_TRUE(store->flush());
    // A directory of that name makes opening the temporary file fail for any user, which taking
    // away write permission would not do for root.
    ASSERT_TRUE(FileUtils::getInstance()->createDirectories(storePath + ".tmp"));  // blocks the temporary file
    store->setStringForKey("a", "new");
    LogCapture capture;
    EXPECT_FALSE(store->flush());
    EXPECT_TRUE(capture.contains("UserDefault: flush failed; " + storePath + " keeps the previous store"));
    EXPECT_EQ(restart()->getStringForKey("a"), "old");
}

TEST_F(UserDefaultTest, DefaultStoreLivesInTheWritableFolder)
{
    FileUtils::getInstance()->setWritablePath(folder.path() + "files");
    UserDefault::resetForTests("");
    EXPECT_EQ(UserDefault::getInstance()->getStorePath(), folder.path() + "files/UserDefault.xml");
    // The writable path is shared by the whole process, so it must not stay pointed at a folder
    // that is about to be removed.
    FileUtils::getInstance()->restoreDefaults();
}

// When, inside the child's set+flush cycle, the kill lands.
enum class KillMoment { AfterAFlush, TemporaryCreated, TemporaryHalfWritten };

// Waits (bounded) until the child is at the asked moment of its next flush.
bool reachMoment(KillMoment moment, const std::string& temporary)
{
    // The caller has already read the child's report of a finished flush, so there is nothing to
    // wait for.
    if (moment == KillMoment::AfterAFlush) return true;
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // Even the smaller round stores two strings of 450000 characters, so a file of 400000 bytes is
    // still less than half written. For the other moment any size will do, even 0.
    off_t wanted = moment == KillMoment::TemporaryHalfWritten ? 400000 : 0;
    // Polls without sleeping because the temporary file exists only briefly and a pause could miss
    // it.
    while (std::chrono::steady_clock::now() < deadline) {
        struct stat info;
        if (::stat(temporary.c_str(), &info) == 0 && info.st_size >= wanted) return true;
    }
    return false;
}

// A process killed at any moment of a set+flush loop leaves a store that reads
// back as one whole flushed state: every key from the same round, nothing
// flushed before the kill lost.
TEST_F(UserDefaultTest, KilledInTheMiddleOfFlushesLeavesOneWholeState)
{
    const KillMoment moments[] = {KillMoment::AfterAFlush, KillMoment::TemporaryCreated,
                                  KillMoment::TemporaryHalfWritten};
    const std::string temporary = storePath + ".tmp";
    // A fixed seed, so that repeated runs wait for the same numbers of flushes.
    std::mt19937 pick(20240101);
    int lastSeen = 0;
    int killsInsideAFlush = 0;
    for (int round = 0; round < 9; ++round) {
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(ready[0]);
            // From here the child leaves only through _exit or the kill. It must not fall out of
            // this branch, or a second copy of the test would run on; _exit also skips exit
            // handlers and buffered output inherited from the parent.
            UserDefault::resetForTests(storePath);
            UserDefault* store = UserDefault::getInstance();
            // Goes on from the round found on disk, so the numbers keep rising from one child to
            // the next. With no file yet the default 0 makes the first round 1.
            for (int n = store->getIntegerForKey("round") + 1;; ++n) {
                // Alternating sizes: a torn file would show as a mix of two rounds.
                std::string big(n % 2 ? 600000 : 450000, static_cast<char>('a' + n % 26));
                store->setIntegerForKey("round", n);
                store->setStringForKey("first", big);
                store->setStringForKey("second", big);
                if (!store->flush()) ::_exit(2);
                // Sent only after flush() has succeeded, so each byte the parent reads stands for
                // a state that must survive the kill.
                if (::write(ready[1], "f", 1) != 1) ::_exit(3);
            }
        }
        ::close(ready[1]);
        // A random number of whole flushes first, then the kill at this round's moment.
        int flushes = std::uniform_int_distribution<int>(1, 3)(pick);
        // At least one flush is awaited. That matters when the previous child left a temporary
        // file: the first flush renames it away, so it cannot be mistaken for one from this child.
        for (int i = 0; i < flushes; ++i) {
            pollfd wait{ready[0], POLLIN, 0};
            ASSERT_EQ(::poll(&wait, 1, 10000), 1) << "child did not flush in time";
            char byte;
            // If the child has died, the closed pipe wakes poll as well, but read then returns 0
            // and the test stops here.
            ASSERT_EQ(::read(ready[0], &byte, 1), 1);
        }
        // Each reported flush renamed its temporary file away, so a temporary
        // file seen now belongs to the flush under way.
        bool reached = reachMoment(moments[round % 3], temporary);
        ::kill(child, SIGKILL);
        // The child is reaped before the store is opened, so nothing can still be writing. The
        // checks follow only then, so that a missed moment does not leave the child running.
        int status = 0;
        ::waitpid(child, &status, 0);
        ::close(ready[0]);
        ASSERT_TRUE(WIFSIGNALED(status)) << "child stopped by itself with " << WEXITSTATUS(status);
        ASSERT_TRUE(reached) << "child never reached the kill moment";
        // A temporary file that is still there means the kill came before the rename. A single
        // kill may come too late for that, so the hits are added up over all rounds.
        if (::access(temporary.c_str(), F_OK) == 0) ++killsInsideAFlush;

        LogCapture capture;
        UserDefault* store = restart();
        EXPECT_FALSE(capture.containsSubstring("corrupt")) << "round " << round;
        int n = store->getIntegerForKey("round");
        // The child may finish more flushes before the kill, hence a lower bound: with 4 seen last
        // and 2 reports read, rounds 5 and 6 are on disk for sure, and 7 would be fine too.
        EXPECT_GE(n, lastSeen + flushes) << "a flushed state was lost";
        // Rebuilt from the stored number alone: round 3 means 600000 times 'd'. If either string
        // came from another round, its length or letter would differ.
        std::string expected(n % 2 ? 600000 : 450000, static_cast<char>('a' + n % 26));
        EXPECT_EQ(store->getStringForKey("first"), expected) << "round " << round;
        EXPECT_EQ(store->getStringForKey("second"), expected) << "round " << round;
        lastSeen = n;
    }
    EXPECT_GT(killsInsideAFlush, 0) << "no kill landed while a temporary file was being written";
}
