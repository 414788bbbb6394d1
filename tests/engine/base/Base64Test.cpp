/*
 * Runs tables through the two Base64 functions: known pairs go both ways, and malformed texts must
 * give an empty optional, not partial bytes.
 */
#include <gtest/gtest.h>

#include "base/Base64.h"

using namespace engine;

TEST(Base64, KnownTextsEncodeAndDecode)
{
    struct Case { std::string plain; const char* coded; };
    // One, two and three bytes give both paddings and none. The bytes 0, 255, 254 split into the
    // six-bit groups 0, 15, 63, 62, hence "AP/+".
    const Case cases[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foobar", "Zm9vYmFy"},
        {std::string("\0\xff\xfe", 3), "AP/+"},
        {"{\"playerId\":12}", "eyJwbGF5ZXJJZCI6MTJ9"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(base64Encode(c.plain), c.coded);
        EXPECT_EQ(base64Decode(c.coded), c.plain) << c.coded;
    }
}

TEST(Base64, MalformedTextDecodesToNothing)
{
    // The last three carry set bits under their padding.
    for (const char* bad : {"Zg=", "Zg==Zg==", "Z===", "Zm9v!", "Zm 9", "=Zm9", "Zm=v", "Zh==", "Zm9=", "TWFuT2W="})
        EXPECT_FALSE(base64Decode(bad).has_value()) << bad;
}
