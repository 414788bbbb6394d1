/*
 * Tests the cipher that wraps message texts, with key and IV derived from a decimal stamp. Fixed
 * vectors pin the exact output, round trips against the test client's separate implementation
 * check that both sides agree, and further cases cover what decoding must refuse. Refusal shows as
 * an empty optional, not as an exception.
 */
#include "ProtocolClient.h"
#include "WireCipher.h"

#include <gtest/gtest.h>

using gildmarch::server::WireCipher;
using gildmarch::testing::ProtocolClient;

namespace {

const char* kGoldenInner =
    R"({ "playerId" : 0 , "version" : "1.0.0" , "patchCnt" : 0, "platform" : "android", "actionKey" : "system_checkUpdate", "reqBody" : { "gameScene" : "mainMenu" }, "b_Env" : 0 })";
const char* kGoldenCipher =
    "NztIbVpv3Sd5DJduxKGAf8sNQvWHgsWkmtKai8UQ8tIg925ZKarioe86nXyRSDIgwaJT7jD8sQ5CRdvJ7Y/fsgA78nZ4770YjnQ3HxGWVO4w0GyzTZ"
    "caHJjWcJU9HiYqjkXJenExepTrrd2sfJE8TjJsOq1IRsf4Q8EdxYCIaRffymHY3YzOrQqrEVhSaRH6JEjtmtBYyUjqehqt3gcePZk4Lvz3HBfOK0L"
    "QR2+LWB0=";

// Round trips alone would still pass if enciphering and deciphering changed together; fixed
// expected values catch that.
TEST(WireCipher, GoldenVectorKeyIvAndCipherText) {
    WireCipher cipher("1700000000");
    EXPECT_EQ(cipher.key(), "4eab90a3d441761cae10fcb2a6aba1ff");
    EXPECT_EQ(cipher.iv(), "138977adb63cf24c");
    EXPECT_EQ(cipher.encipher(kGoldenInner), kGoldenCipher);
    // The fallback "?" turns a refusal into an ordinary mismatch, so the test fails with a
    // readable message.
    EXPECT_EQ(cipher.decipher(kGoldenCipher).value_or("?"), kGoldenInner);
}

TEST(WireCipher, ServerAndIndependentClientReadEachOther) {
    // Covers no text at all, a short one, exactly 16 bytes, and multi-byte UTF-8 with quotes and
    // backslashes.
    const char* texts[] = {"", "{}", "0123456789abcdef", "名字 \"quoted\" \\ and more than one block of text"};
    for (const char* text : texts) {
        WireCipher cipher("1712345678");
        EXPECT_EQ(ProtocolClient::decipher(cipher.encipher(text), "1712345678"), text);
        EXPECT_EQ(cipher.decipher(ProtocolClient::encipher(text, "1712345678")).value_or("?"), text);
        EXPECT_EQ(cipher.encipher(text).find('\n'), std::string::npos);
    }
}

TEST(WireCipher, RefusesWhatIsNotOneOfItsTexts) {
    WireCipher cipher("1700000000");
    std::string good = cipher.encipher("hello");
    // Each text breaks one rule. For example, "QUJD" is valid base64, but its four characters give
    // only three bytes, which is less than a cipher block.
    struct Case {
        const char* what;
        std::string text;
    } cases[] = {
        {"empty", ""},
        {"not base64", "!!!!"},
        {"length not a multiple of four", good.substr(1)},
        {"line break inside", good.substr(0, 8) + "\n" + good.substr(8)},
        {"data after padding", "QQ==QUFB"},
        {"not whole blocks", "QUJD"},
        {"wrong key", WireCipher("1700000001").encipher("hello")},
    };
    for (const Case& c : cases) EXPECT_FALSE(cipher.decipher(c.text).has_value()) << c.what;
}

// Set bits under the padding once decoded here though the game's decoder
// refuses them: two texts would stand for the same bytes.
TEST(WireCipher, Base64IsReadByTheGamesOwnRule) {
    // With one "=", three characters carry 18 bits for two bytes, so the last two bits must be
    // zero. G is 6, or 000110, and leaves 10 there; A is 0 and passes below. With "==" four bits
    // are left over, and h, 100001, sets one of them.
    for (const char* text : {"PiG=", "PiF=", "Zh==", "TWFuT2W="})
        EXPECT_FALSE(WireCipher::base64Decode(text).has_value()) << text;
    EXPECT_EQ(WireCipher::base64Decode("PiA=").value_or("?"), "> ");
}

TEST(WireCipher, KeyAndIvAreFixedWidthLowerHex) {
    // One digit and eleven digits must give the same widths, so the stamp's length never shows in
    // the key or IV.
    for (const char* stamp : {"0", "1", "99999999999"}) {
        WireCipher cipher(stamp);
        EXPECT_EQ(cipher.key().size(), 32u);
        EXPECT_EQ(cipher.iv().size(), 16u);
        EXPECT_EQ(cipher.key().find_first_not_of("0123456789abcdef"), std::string::npos);
        EXPECT_EQ(cipher.key(), WireCipher(stamp).key());
    }
    EXPECT_EQ(WireCipher::leadingZeros("abc", 5), "00abc");
}

}  // namespace
