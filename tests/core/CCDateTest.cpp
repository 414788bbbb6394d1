/*
 * Checks how CCDate prints local time, adds seconds, compares and reads the current time. The
 * fixture pins the process time zone before a test and restores the old one afterwards, so the
 * expected texts hold on any machine. It also hands the clock back to system time, since one test
 * fixes it.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <ctime>

#include "Core/CCDate.h"
#include "base/Clock.h"

namespace {

// Local time is pinned to a zone without daylight saving (UTC+8).
class DateTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const char* zone = std::getenv("TZ");
        // Copied, because setenv may overwrite the text getenv points to. The flag tells an unset
        // TZ from an empty one.
        _savedZone = zone ? zone : "";
        _hadZone = zone != nullptr;
        setenv("TZ", "Asia/Taipei", 1);
        tzset();
    }
    void TearDown() override
    {
        if (_hadZone) {
            setenv("TZ", _savedZone.c_str(), 1);
        } else {
            unsetenv("TZ");
        }
        // The C library takes up the changed TZ only through this call.
        tzset();
        engine::Clock::useSystemTime();
    }

private:
    std::string _savedZone;
    bool _hadZone = false;
};

// 2014-03-01 00:05:09 UTC.
constexpr long sampleSeconds = 1393632309;

}  // namespace

TEST_F(DateTest, WritesTheLocalTimeInNineteenCharacters)
{
    CCDate date(sampleSeconds);
    char text[32];
    std::memset(text, 'x', sizeof(text));
    // 00:05:09 UTC plus eight hours is 08:05:09. The 19 characters and the terminator fill the 20
    // bytes exactly.
    EXPECT_STREQ(date.to_str(text, 20), "2014-03-01 08:05:09");
    EXPECT_EQ(std::strlen(text), 19u);
}

TEST_F(DateTest, ABufferBelowTwentyBytesIsLeftUntouched)
{
    CCDate date(sampleSeconds);
    char text[20];
    std::memset(text, 'x', sizeof(text));
    EXPECT_EQ(date.to_str(text, 19), text);
    for (char c : text) EXPECT_EQ(c, 'x');
}

TEST_F(DateTest, AddedSecondsAreTruncatedTowardZero)
{
    struct Case {
        double added;
        long moved;
    } cases[] = {{599.9, 599}, {-1.5, -1}, {0.99, 0}, {86400, 86400}};
    for (const Case& c : cases) {
        CCDate date(sampleSeconds);
        date.add_seconds(c.added);
        EXPECT_EQ(date.get_time(), sampleSeconds + c.moved) << c.added;
        // The broken-down time must follow the move: 599 seconds take 08:05:09 to 08:15:08.
        EXPECT_EQ(date.getLocalTime().tm_min, CCDate(sampleSeconds + c.moved).getLocalTime().tm_min);
    }
}

TEST_F(DateTest, DatesOfTheSameSecondsCompareEqualHoweverMade)
{
    CCDate built(sampleSeconds);
    CCDate copied(built);
    CCDate assigned;
    assigned = built;
    assigned = assigned;
    EXPECT_TRUE(copied == CCDate(sampleSeconds));
    EXPECT_TRUE(assigned == built);
}

TEST_F(DateTest, DifferenceIsNegativeWhenThisDateIsEarlier)
{
    EXPECT_DOUBLE_EQ(CCDate(sampleSeconds).time_diff(CCDate(sampleSeconds + 90)), -90.0);
    EXPECT_DOUBLE_EQ(CCDate(sampleSeconds + 90).time_diff(CCDate(sampleSeconds)), 90.0);
}

TEST_F(DateTest, NowComesThroughTheClockSeam)
{
    engine::Clock::setFixedTime(sampleSeconds);
    EXPECT_EQ(CCDate().get_time(), sampleSeconds);
}
