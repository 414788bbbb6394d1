/*
 * Tests the process-wide clock, random source, message boxes and log by driving their static
 * functions directly. The first three groups share one fixture, whose tear-down brings back system
 * time and system randomness and empties the list of shown boxes, so that no setting leaks into
 * the next test. The log test has no fixture: it swaps descriptor 2 for a temporary file and has
 * to put it back itself, in a fixed order of flush, swap and read.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>
#include <vector>

#include "base/Assert.h"
#include "base/Clock.h"
#include "base/Log.h"
#include "base/MessageBox.h"
#include "base/Random.h"

using namespace engine;

namespace {
// The aliases below give each subject its own suite name in the test output while all of them run
// this one tear-down.
struct SeamReset : ::testing::Test {
    void TearDown() override
    {
        Clock::useSystemTime();
        Random::useSystemRandom();
        MessageBox::clear();
    }
};
using ClockSeam = SeamReset;
using RandomSeam = SeamReset;
using MessageBoxes = SeamReset;
}  // namespace

TEST_F(ClockSeam, FixedTimeStaysUntilAdvanced)
{
    Clock::setFixedTime(1700000000);
    EXPECT_TRUE(Clock::isFixed());
    EXPECT_EQ(Clock::now(), 1700000000);
    EXPECT_EQ(Clock::now(), 1700000000);
    Clock::advance(86400);
    EXPECT_EQ(Clock::now(), 1700086400);
    // A negative step moves the fixed clock back: 1700086400 - 400 = 1700086000.
    Clock::advance(-400);
    EXPECT_EQ(Clock::now(), 1700086000);
}

TEST_F(ClockSeam, SystemTimeIsTheDefaultAndComesBack)
{
    // Taken before the clock is read, so the comparison holds even if the second changes in
    // between.
    time_t before = std::time(nullptr);
    EXPECT_FALSE(Clock::isFixed());
    EXPECT_GE(Clock::now(), before);
    Clock::setFixedTime(5);
    Clock::useSystemTime();
    EXPECT_GE(Clock::now(), before);
}

TEST_F(ClockSeam, AdvancingTheSystemClockFixesItFirst)
{
    time_t before = std::time(nullptr);
    Clock::advance(3600);
    EXPECT_TRUE(Clock::isFixed());
    EXPECT_GE(Clock::now(), before + 3600);
    // The clock froze when advance() ran, while real time can only move on, so this upper bound
    // holds however slowly the test runs.
    EXPECT_LE(Clock::now(), std::time(nullptr) + 3600);
}

TEST_F(ClockSeam, LocalDatesFormatLikeStrftime)
{
    const char* saved = std::getenv("TZ");
    // Copied because setenv may overwrite or free the text that getenv pointed to. Afterwards the
    // old pointer serves only to tell whether TZ was set at all.
    std::string savedZone = saved ? saved : "";
    ::setenv("TZ", "UTC", 1);
    ::tzset();
    // The expected texts are UTC, which is why the zone is pinned first; in another zone the
    // hours, and for time 0 even the day, would differ.
    EXPECT_EQ(Clock::formatLocal(1700000000, "%Y-%m-%d %H:%M:%S"), "2023-11-14 22:13:20");
    EXPECT_EQ(Clock::formatLocal(0, "%Y-%m-%d"), "1970-01-01");
    // An empty format and a null one both give an empty string.
    EXPECT_EQ(Clock::formatLocal(1700000000, ""), "");
    EXPECT_EQ(Clock::formatLocal(1700000000, nullptr), "");
    saved ? ::setenv("TZ", savedZone.c_str(), 1) : ::unsetenv("TZ");
    ::tzset();
}

TEST_F(RandomSeam, ScriptedValuesComeFirstInOrderThenTheSeededGenerator)
{
    Random::script({7, 0xFFFFFFFFu, 99}, 42);
    EXPECT_EQ(engine::arc4random(), 7u);
    // The scripted value comes back as a full unsigned 32-bit number: 4294967295 % 100 is 95,
    // where a signed -1 would give -1.
    EXPECT_EQ(engine::arc4random() % 100, 0xFFFFFFFFu % 100);
    EXPECT_EQ(engine::lrand48(), 99);  // lrand48 consumes the same script
    EXPECT_EQ(Random::scriptedLeft(), 0u);

    // A braced list is evaluated from left to right, so index 0 is surely the first draw after the
    // script. Seeding with 42 again must then replay the same two numbers.
    std::vector<uint32_t> afterScript{engine::arc4random(), engine::arc4random()};
    Random::seed(42);
    EXPECT_EQ(engine::arc4random(), afterScript[0]);
    EXPECT_EQ(engine::arc4random(), afterScript[1]);
}

// A battle's seed: drawn without using up scripted values, and a reseed
// keeps those values first, then replays the seed's stream.
TEST_F(RandomSeam, ASeedIsDrawnPastTheScriptAndAReseedKeepsTheScriptFirst)
{
    Random::script({5, 6}, 42);
    const uint32_t seed = Random::drawSeed();
    EXPECT_EQ(Random::scriptedLeft(), 2u);
    Random::reseed(seed);
    EXPECT_EQ(engine::arc4random(), 5u);
    EXPECT_EQ(engine::arc4random(), 6u);
    // The script is used up by now, so these two draws come from the seed's stream. The second
    // reseed has no script left to serve and begins with that stream at once.
    std::vector<uint32_t> stream{engine::arc4random(), engine::arc4random()};
    Random::reseed(seed);
    EXPECT_EQ(engine::arc4random(), stream[0]);
    EXPECT_EQ(engine::arc4random(), stream[1]);

    Random::seed(7);
    const uint32_t again = Random::drawSeed();
    Random::seed(7);
    EXPECT_EQ(Random::drawSeed(), again) << "a seeded source draws the same seed";
}

TEST_F(RandomSeam, LrandKeepsTheLow31BitsAndIsNeverNegative)
{
    // The top bit is dropped: 0xFFFFFFFF becomes 0x7FFFFFFF and 0x80000005 becomes 5. The loop
    // further down runs past the script and checks generated values.
    Random::script({0xFFFFFFFFu, 0x80000005u, 2});
    EXPECT_EQ(engine::lrand48(), 0x7FFFFFFF);
    EXPECT_EQ(engine::lrand48(), 5);
    EXPECT_EQ(engine::lrand48() % 3, 2);
    for (int i = 0; i < 1000; ++i) EXPECT_GE(engine::lrand48(), 0);
}

TEST_F(RandomSeam, SameSeedSameSequenceAndDrawsSpreadOverTheRange)
{
    Random::seed(2024);
    std::vector<uint32_t> first;
    for (int i = 0; i < 64; ++i) first.push_back(engine::arc4random());
    Random::seed(2024);
    for (uint32_t expected : first) EXPECT_EQ(engine::arc4random(), expected);

    // Rolls "% 100" land in every decile over a few thousand draws.
    int deciles[10] = {};
    // The operators group from left to right, so a draw of 1257 gives 57 and then decile 5. An
    // even spread would put 500 draws in each decile; the fixed seed makes the counts repeatable.
    for (int i = 0; i < 5000; ++i) ++deciles[engine::arc4random() % 100 / 10];
    for (int count : deciles) EXPECT_GT(count, 350);
}

TEST_F(RandomSeam, SystemSourceIsTheDefault)
{
    Random::useSystemRandom();
    uint32_t a = engine::arc4random(), b = engine::arc4random(), c = engine::arc4random();
    // Two equal neighbours could happen by chance, so the test fails only if all three draws
    // agree.
    EXPECT_FALSE(a == b && b == c);
}

TEST_F(MessageBoxes, ShowLogsAndRecordsWithoutBlocking)
{
    LogCapture capture;
    MessageBox::show("Network error", "Notice");
    messageBox(nullptr, nullptr);
    EXPECT_TRUE(capture.contains("MessageBox: Notice: Network error"));
    ASSERT_EQ(MessageBox::shown().size(), 2u);
    EXPECT_EQ(MessageBox::shown()[0].title, "Notice");
    EXPECT_EQ(MessageBox::shown()[1].text, "");
    MessageBox::clear();
    EXPECT_TRUE(MessageBox::shown().empty());
}

TEST_F(MessageBoxes, AssertShowsSourceFunctionAndLineThenCarriesOn)
{
    LogCapture capture;
    assertFailed("Classes/OtherUI/MainMenuLayer", "onAssignCCBMemberVariable", 87);
    EXPECT_TRUE(MessageBox::wasShown("Assert error", "Classes/OtherUI/MainMenuLayer function:onAssignCCBMemberVariable line:87"));

    int reachedAfter = 0;
    // The condition is false here because the counter is still 0, so this records the second box,
    // and execution has to go on to the increment.
    ENGINE_ASSERT(reachedAfter == 1);
    ++reachedAfter;
    ENGINE_ASSERT(reachedAfter == 1);  // holds: no box
    EXPECT_EQ(reachedAfter, 1);
    ASSERT_EQ(MessageBox::shown().size(), 2u);
    std::string text = MessageBox::shown()[1].text;
    // TestBody is the method that the test macro puts this body in. The line number is left out of
    // the check because edits above would move it.
    EXPECT_NE(text.find("SeamsTest.cpp function:TestBody line:"), std::string::npos) << text;
}

// A line goes to stderr and to a capture; with printing off only a capture
// listens, and with neither nothing is written anywhere.
TEST(Log, LinesReachStderrAndCapturesOnlyWhileSomeoneListens)
{
    std::fflush(stderr);
    // Keeps the real stderr reachable while descriptor 2 points at the temporary file. The flush
    // before it sends earlier buffered text to the real stderr.
    const int savedStderr = ::dup(2);
    std::FILE* printed = std::tmpfile();
    ASSERT_NE(printed, nullptr);
    ::dup2(::fileno(printed), 2);

    EXPECT_TRUE(isLogListening());
    log("printed %d", 1);
    setLogPrinting(false);
    EXPECT_FALSE(isLogListening());
    log("dropped %d", 2);
    {
        LogCapture capture(false);
        EXPECT_TRUE(isLogListening());
        log("captured %d", 3);
        EXPECT_EQ(capture.lines(), std::vector<std::string>{"captured 3"});
    }
    setLogPrinting(true);

    // Must come before the descriptor is put back, or text still buffered would go to the real
    // stderr and be missing from the file.
    std::fflush(stderr);
    ::dup2(savedStderr, 2);
    ::close(savedStderr);
    // The duplicated descriptor shares its file position with this stream, so the position is
    // behind the printed text and has to go back to the start.
    std::rewind(printed);
    char text[64] = {};
    const size_t length = std::fread(text, 1, sizeof text - 1, printed);
    std::fclose(printed);
    EXPECT_EQ(std::string(text, length), "printed 1\n");
}
