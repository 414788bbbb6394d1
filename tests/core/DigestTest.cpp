/*
 * Checks the SHA-256, SHA-512 and Base64 helpers against known texts. The digests are taken both
 * in one call and from a running object fed in pieces. Base64 is checked in each direction and
 * then as a round trip over all byte values.
 */
#include <gtest/gtest.h>

#include <string>

#include "Core/Base64.h"
#include "Core/SHA256.h"
#include "Core/SHA512.h"

namespace {

// These 56 bytes, one padding byte and the 8-byte length make 65, one more than a 64-byte SHA-256
// block, so a second block is needed. SHA-512 has 128-byte blocks and still needs one.
const std::string twoBlockMessage = "abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq";

struct DigestCase {
    const char* name;
    std::string text;
    const char* sha256;
    const char* sha512;
};

const DigestCase digestCases[] = {
    {"empty", "", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855",
     "cf83e1357eefb8bdf1542850d66d8007d620e4050b5715dc83f4a921d36ce9ce47d0d13c5d85f2b0ff8318d2877eec2f63b931bd47417a81a538327af927da3e"},
    {"abc", "abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad",
     "ddaf35a193617abacc417349ae20413112e6fa4e89a97ea20a9eeee64b55d39a2192992a274fc1a836ba3c23a3feebbd454d4423643ce80e2a9ac94fa54ca49f"},
    {"two blocks", twoBlockMessage, "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1",
     "204a8fc6dda82f0a0ced7beb8e08a41657c16ef468b228a8279be331a703c33596fd15c13b1b07f9aa1d3bea57789ca031ad85c7a71dd70354ec631238ca3445"},
};

}  // namespace

TEST(Digests, MatchTheStandardVectorsInLowerCaseHex)
{
    for (const DigestCase& c : digestCases) {
        EXPECT_EQ(sha256(c.text), c.sha256) << c.name;
        EXPECT_EQ(sha512(c.text), c.sha512) << c.name;
    }
}

TEST(Digests, ARunningDigestFedInPiecesEqualsTheWholeText)
{
    SHA256 digest;
    digest.update(reinterpret_cast<const unsigned char*>("ab"), 2);
    digest.update(reinterpret_cast<const unsigned char*>("c"), 1);
    unsigned char bytes[SHA256::DIGEST_SIZE];
    digest.final(bytes);
    // The pieces add up to "abc", so the first and last bytes must be those of its SHA-256 row
    // above, ba and ad.
    EXPECT_EQ(bytes[0], 0xba);
    EXPECT_EQ(bytes[31], 0xad);
}

TEST(Base64, EncodesGroupsWithPadding)
{
    // The last row needs an explicit length because it holds a zero byte. Its bits split into 63,
    // 48, 3 and 62, which covers both "/" and "+".
    struct Case {
        std::string bytes;
        const char* text;
    } cases[] = {
        {"", ""}, {"M", "TQ=="}, {"Ma", "TWE="}, {"Man", "TWFu"}, {"Many", "TWFueQ=="},
        {std::string("\xff\x00\xfe", 3), "/wD+"},
    };
    for (const Case& c : cases) EXPECT_EQ(base64EncodeData(c.bytes), c.text) << c.text;
}

TEST(Base64, DecodingStopsAtTheFirstPaddingOrForeignCharacter)
{
    // A group cut short yields only whole bytes: "eQ" carries 12 bits and gives one byte, while a
    // lone "T" carries 6 and gives none.
    struct Case {
        const char* name;
        const char* text;
        std::string bytes;
    } cases[] = {
        {"full group", "TWFu", "Man"},
        {"padded one byte", "TQ==", "M"},
        {"padded two bytes", "TWE=", "Ma"},
        {"unpadded partial groups", "TWFueQ", "Many"},
        {"blank ends the input", "TWFu TWFu", "Man"},
        {"line break ends the input", "TWFu\nTWFu", "Man"},
        {"text after padding is ignored", "TQ==TWFu", "M"},
        {"a lone last character gives nothing", "TWFuT", "Man"},
        {"empty", "", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(base64DecodeData(c.text), c.bytes) << c.name;
}

TEST(Base64, EveryByteValueSurvivesTheRoundTrip)
{
    // 256 bytes are 85 full groups and one byte over, so the padded ending is covered too.
    std::string bytes;
    for (int i = 0; i < 256; ++i) bytes += static_cast<char>(i);
    EXPECT_EQ(base64DecodeData(base64EncodeData(bytes)), bytes);
}
