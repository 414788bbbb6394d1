/*
 * Installs a small language dictionary in the shared game manager and checks the texts the
 * language manager gives back for a key, plain or filled with a number or a name. The fixture
 * swaps the dictionary in before each test and puts the earlier one back afterwards, so a test may
 * also install null without upsetting the next.
 */
#include <gtest/gtest.h>

#include "Core/GameManager.h"
#include "Core/LanguageManager.h"
#include "base/AutoreleasePool.h"
#include "base/Log.h"
#include "base/String.h"

namespace {

// A language dictionary of a few texts set straight into the game manager.
class LanguageTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A counted reference keeps the earlier dictionary alive while the manager points at
        // another.
        _saved = GameManager::sharedManager()->getLanguageDataDict();
        texts = engine::Dictionary::create();
        GameManager::sharedManager()->setLanguageDataDict(texts);
    }
    void TearDown() override
    {
        // The earlier dictionary goes back before the pool is cleared, so the manager never points
        // at a test dictionary the pool has just let go.
        GameManager::sharedManager()->setLanguageDataDict(_saved.get());
        engine::AutoreleasePool::getInstance()->clear();
    }
    void setText(MessageKey key, const char* text)
    {
        texts->setObject(engine::String::create(text), MessageKeyNames.at(key));
    }
    std::string lookUp(MessageKey key)
    {
        return LanguageManager::sharedManager()->getLocalizedStringByKey(key)->getString();
    }

    engine::Dictionary* texts = nullptr;

private:
    engine::RefPtr<engine::Dictionary> _saved;
};

}  // namespace

TEST_F(LanguageTest, OnlyTheFirstWrittenLineBreakBecomesReal)
{
    // A written break is a backslash followed by n, two characters. In the first row the second
    // pair stays as those two characters.
    struct Case {
        const char* written;
        const char* shown;
    } cases[] = {
        {"one\\ntwo\\nthree", "one\ntwo\\nthree"},
        {"no break", "no break"},
        {"\\n", "\n"},
        {"", ""},
    };
    for (const Case& c : cases) {
        setText(MessageKey_SorryBody, c.written);
        EXPECT_EQ(lookUp(MessageKey_SorryBody), c.shown) << c.written;
    }
}

TEST_F(LanguageTest, AMissingTextShowsTheBracketedKeyName)
{
    engine::LogCapture log;
    EXPECT_EQ(lookUp(MessageKey_EnterName), "[EnterName]");
    EXPECT_TRUE(log.contains("langDataDict not found"));
}

TEST_F(LanguageTest, AMissingDictionaryOrAValueOutsideTheKeysNeverCrashes)
{
    GameManager::sharedManager()->setLanguageDataDict(nullptr);
    EXPECT_EQ(lookUp(MessageKey_ReConnectTitle), "[ReConnectTitle]");
    // Neither 155 nor -1 has a name to show, so the brackets stay empty.
    EXPECT_EQ(lookUp(static_cast<MessageKey>(155)), "[]");
    EXPECT_EQ(lookUp(static_cast<MessageKey>(-1)), "[]");
}

TEST_F(LanguageTest, ATextIsFilledOnlyWhenItHoldsExactlyTheOneConversion)
{
    // One %d or %i is filled, and %% then turns into a single percent sign. A different
    // conversion, a second one, a width or a lone % at the end leaves the whole text as written.
    struct Case {
        const char* text;
        const char* shown;
    } cases[] = {
        {"可獲得 %d 金幣", "可獲得 120 金幣"},
        {"第 %i 關 100%%", "第 120 關 100%"},
        {"%s 金幣", "%s 金幣"},
        {"%d 與 %d", "%d 與 %d"},
        {"%n%d", "%n%d"},
        {"%5d", "%5d"},
        {"沒有數字", "沒有數字"},
        {"尾端 %", "尾端 %"},
    };
    for (const Case& c : cases) {
        setText(MessageKey_SellItemBody, c.text);
        EXPECT_EQ(LanguageManager::sharedManager()->getLocalizedStringWithInteger(MessageKey_SellItemBody, 120),
                  c.shown)
            << c.text;
    }
}

TEST_F(LanguageTest, ATextMeantForANameTakesOnlyOneText)
{
    setText(MessageKey_FacebookWelcome_Body, "歡迎，%s！");
    // The name holds %n itself, which has to come out unchanged: it is an argument and is not read
    // as a format.
    EXPECT_EQ(LanguageManager::sharedManager()->getLocalizedStringWithString(MessageKey_FacebookWelcome_Body, "%n阿明"),
              "歡迎，%n阿明！");
    setText(MessageKey_FacebookWelcome_Body, "歡迎，%s%s！");
    engine::LogCapture log;
    EXPECT_EQ(LanguageManager::sharedManager()->getLocalizedStringWithString(MessageKey_FacebookWelcome_Body, "x"),
              "歡迎，%s%s！");
    EXPECT_TRUE(log.contains("text of FacebookWelcome_Body does not take one text"));
}
