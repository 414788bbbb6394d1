/*
 * Holds the constant name tables to exact texts, counts and index behaviour, because other parts
 * find files and data by these texts. Lookups are checked both ways, from index to text and from
 * text back to index, including values that are not in the table.
 */
#include <gtest/gtest.h>

#include <string>

#include "Core/GameConstants.h"
#include "base/Log.h"

TEST(Constants, OnlyTheDevilExpBarEffectIsNotNamedAfterItsEnumerator)
{
    // Expands the shared effect list into enumerator names in list order, so entry i can be set
    // beside file name i. Renamed entries drop their file here and keep the enumerator's name.
    const char* enumerators[] = {
#define NAME_OF(name) #name,
#define RENAMED_NAME_OF(name, file) #name,
        GILDMARCH_SFX_LIST(NAME_OF, RENAMED_NAME_OF)};
    // Fatal on purpose: the loop below uses this count to index both arrays.
    ASSERT_EQ(SFXFileNames.count, 46);
    for (int i = 0; i < SFXFileNames.count; ++i) {
        bool namedAfterEnumerator = std::string(enumerators[i]) + ".mp3" == SFXFileNames.at(i);
        // Fails in both directions, if another effect gets a differing name or if this one starts
        // to match.
        EXPECT_EQ(namedAfterEnumerator, i != SE_UpdateDevilExpBar) << i;
    }
    EXPECT_STREQ(SFXFileNames.at(39), "update_devil_expbar.mp3");
}

TEST(Constants, TablesTheServerAndDataSeeAreSpelledExactly)
{
    struct Case {
        const NameTable& table;
        int index;
        const char* text;
    } cases[] = {
        {GameResultNames, GameResult_PlayerWinWithTreasure, "GameResult_PlayerWinWithTreasure"},
        {LuckyDrawTypeNames, LuckyDrawType_None, "none"},
        {ExchangePromotionNames, ExchangePromotion_BestValue, "ExchangePromotion_BestValue"},
        {BuildSuffixNames, 4, ""},
        {BuildSuffixNames, 6, "-CloseBeta"},
        {BGMFileNames, BGM_Story, "BGM_Story.mp3"},
        {CardSuitNames, CardSuit_Spade, "♠"},
        {DevilGroupNames, DevilGroup_Dragon, "龍族"},
        {DevilSkillTypeNames, DevilSkillType_SlotLock, "Slot Lock"},
        {BoosterTypeNames, BoosterType_HeroSkill, "heroSkill"},
        {TutorialStateNames, TutorialState_TutorialEnd, "TutorialEnd"},
        {TutorialStateNames, 101, "TutorialEnd"},
        {MessageKeyNames, 18, "EnterName"},
        {MessageKeyNames, MessageKey_AlreadyLinkFaebookTitle, "AlreadyLinkFaebookTitle"},
        {MessageKeyNames, 154, "Community_PopupBody"},
    };
    for (const Case& c : cases) EXPECT_STREQ(c.table.at(c.index), c.text) << c.table.name << " " << c.index;
    EXPECT_EQ(MessageKeyNames.count, 155);
    EXPECT_EQ(TutorialStateNames.count, 102);
}

TEST(Constants, AnIndexOutsideATableAnswersEmptyTextAndLogs)
{
    // Valid indices are 0 to 45, so 46 is the first one past the end.
    for (int index : {-1, 46, 1000}) {
        engine::LogCapture log;
        EXPECT_STREQ(SFXFileNames.at(index), "");
        EXPECT_TRUE(log.contains("SFX index " + std::to_string(index) + " out of range"));
    }
}

TEST(Constants, TextsReadFromDataTurnBackIntoValues)
{
    EXPECT_EQ(ExchangePromotionNames.indexOf("ExchangePromotion_Popular"), 3);
    // A text that is not in the table answers 0, not -1.
    EXPECT_EQ(ExchangePromotionNames.indexOf("unknown"), 0);
    EXPECT_EQ(AttributeTypeNames.indexOf("Water"), AttributeType_Water);
}
