/*
 * Defines the shared geometry constants and the tables that translate between enum values and
 * text. A table joins a label for log messages, an array of strings and its length; at() goes from
 * index to text and indexOf() from text to index. The position in an array is the value it stands
 * for, so inserting an entry in the middle shifts the meaning of all later ones. Four arrays are
 * checked against their enum counts at compile time; the order of entries is not checked.
 */
#include "Core/GameConstants.h"

#include "base/Log.h"

using engine::Point;
using engine::Rect;
using engine::Size;

const Point GameZeroPoint(0, 0);
const Size GameZeroSize(0, 0);
const Rect GameZeroRect(0, 0, 0, 0);
// Lies far outside the cell coordinates 0 to 2, so it cannot be confused with a cell of the board.
const Point NullBoardPoint(-1000, -1000);
// Cells run left to right from the top row down: index i is at x = i % 3, y = 2 - i / 3. Index 5
// gives (2, 1), index 4 the centre (1, 1).
const Point BoardCellPoints[9] = {
    Point(0, 2), Point(1, 2), Point(2, 2), Point(0, 1), Point(1, 1), Point(2, 1), Point(0, 0), Point(1, 0), Point(2, 0),
};
const Point BoardSizePoint(3, 3);
const Size PlayerCellSize(250, 75);

// A bad index is logged under the table's label and gives an empty string, so callers never
// receive null for it. An empty result alone does not prove a bad index: entry 4 of the build
// suffixes is empty too.
const char* NameTable::at(int index) const
{
    if (index < 0 || index >= count) {
        engine::log("%s index %d out of range", name, index);
        return "";
    }
    return entries[index];
}

// Compares exactly, including case, and the first match wins. "Thunder" in the attribute names
// gives 1, while "thunder" gives the caller's notFound value.
int NameTable::indexOf(const std::string& text, int notFound) const
{
    for (int i = 0; i < count; ++i) {
        if (text == entries[i]) return i;
    }
    return notFound;
}

namespace {

// Taking the array by reference lets the compiler deduce N, so the count follows the entries. The
// table stores only a pointer, which requires arrays that outlive it, as the namespace-level ones
// here do.
template <int N>
constexpr NameTable table(const char* name, const char* const (&entries)[N])
{
    return NameTable{name, entries, N};
}

const char* const buildSuffixes[] = {"-local", "-intra", "-dev", "-beta", "", "-personal", "-CloseBeta"};
const char* const gameResults[] = {"GameResult_None", "GameResult_PlayerWin", "GameResult_DevilWin",
                                   "GameResult_PlayerWinWithTreasure", "GameResult_GiveUp"};
const char* const luckyDraws[] = {"none", "GoldDraw", "FriendPointDraw", "GemDraw", "SpecialDraw"};
const char* const promotions[] = {"ExchangePromotion_None", "ExchangePromotion_OnSale",
                                  "ExchangePromotion_BestValue", "ExchangePromotion_Popular"};
const char* const bgmFiles[] = {"BGM_InGame.mp3", "BGM_MainMenu.mp3", "BGM_InGameBoss.mp3", "BGM_Fire.mp3",
                                "BGM_Water.mp3", "BGM_Wood.mp3", "BGM_Thunder.mp3", "BGM_Story.mp3"};
// Joins the stringised name with the extension, so an entry called Tap would become "Tap.mp3". The
// second macro ignores the name and uses the file text it is given.
#define GILDMARCH_SFX_FILE(name) #name ".mp3",
#define GILDMARCH_RENAMED_SFX_FILE(name, file) file,
const char* const sfxFiles[] = {GILDMARCH_SFX_LIST(GILDMARCH_SFX_FILE, GILDMARCH_RENAMED_SFX_FILE)};
const char* const skillTypes[] = {"None", "DevilCardAttackSkill", "DevilCardTalentSkill", "HeroCardActiveSkill",
                                  "DevilSkill"};
const char* const attackSkillGroups[] = {"None", "Improved Attack", "Nuke", "Healing", "Active Buff",
                                         "Card Transform"};
const char* const skillKinds[] = {"None", "Attack", "Healing", "Magic"};
const char* const talentSkillGroups[] = {"None", "Attack Buff", "Defence Buff", "Stat Buff", "Special Buff"};
const char* const attributes[] = {"None", "Thunder", "Wood", "Fire", "Water"};
const char* const heroCardTypes[] = {"None", "RoyalWarrior", "DemonHunter", "LegendWizard", "ShiningAssassin"};
// The index is one below the rank: "A" is 0, "10" is 9 and "K" is 12.
const char* const cardNums[] = {"A", "2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K"};
const char* const cardSuits[] = {"♣", "♦", "♥", "♠"};
// PokerHandPercents at the end uses the same order, so the two must change together.
const char* const pokerHands[] = {"Devil Combo", "Healing Pair", "Straight", "Flush", "Three of A Kind",
                                  "Straight Flush"};
const char* const elementCardGroups[] = {"None", "Number Element", "Suit Element", "Experience Element",
                                         "Attribute Element"};
const char* const devilKinds[] = {"Normal", "Treasure"};
const char* const devilGroups[] = {"None", "魔族", "獸族", "人族", "神族", "龍族", "精靈", "不死", "素材"};
const char* const devilSizes[] = {"Small", "Medium", "Large"};
const char* const devilMoves[] = {"Land", "Fly"};
const char* const devilAttacks[] = {"Melee"};
const char* const devilAnims[] = {"Idle", "Attack", "Show", "Dead"};
const char* const expCurves[] = {"None", "EXP_1M", "EXP_2M", "EXP_3M", "EXP_4M", "EXP_5M"};
const char* const devilSkillTypes[] = {"None", "Attack", "Healing", "Slot Lock", "Escape", "Special Card",
                                       "Imprison", "Rage"};
const char* const boosterTypes[] = {"None", "devilAppearRate", "devilDropRate", "moneyDropRate", "playerExp",
                                    "staReduceRate", "fdPointDraw", "gemDraw", "goldDraw", "specialDrawKey",
                                    "devilExp", "devilSkill", "heroExp", "heroSkill"};
// The same six grades as the key suffixes in DungeonsControllerData, in the same order but without
// the dash.
const char* const dungeonSuffixes[] = {"C", "B", "A", "S", "SS", "SSS"};
// Uses each identifier as its own text, so renaming a list entry also changes the string that
// indexOf() has to match.
#define GILDMARCH_NAME_TEXT(name) #name,
const char* const tutorialStates[] = {GILDMARCH_TUTORIAL_STATE_LIST(GILDMARCH_NAME_TEXT)};
const char* const messageKeys[] = {GILDMARCH_MESSAGE_KEY_LIST(GILDMARCH_NAME_TEXT)};

// Stops the build when an array and its enum differ in length. Two swapped entries would still
// pass.
static_assert(sizeof(bgmFiles) / sizeof(bgmFiles[0]) == BGM_Count);
static_assert(sizeof(sfxFiles) / sizeof(sfxFiles[0]) == SFX_Count);
static_assert(sizeof(tutorialStates) / sizeof(tutorialStates[0]) == TutorialState_Count);
static_assert(sizeof(messageKeys) / sizeof(messageKeys[0]) == MessageKey_Count);

}  // namespace

// The first argument is only the label that at() prints for a bad index; lookups do not use it.
const NameTable BuildSuffixNames = table("build suffix", buildSuffixes);
const NameTable GameResultNames = table("GameResult", gameResults);
const NameTable LuckyDrawTypeNames = table("LuckyDrawType", luckyDraws);
const NameTable ExchangePromotionNames = table("ExchangePromotion", promotions);
const NameTable BGMFileNames = table("BGM", bgmFiles);
const NameTable SFXFileNames = table("SFX", sfxFiles);
const NameTable SkillTypeNames = table("SkillType", skillTypes);
const NameTable AttackSkillGroupNames = table("attack skill group", attackSkillGroups);
const NameTable SkillKindNames = table("skill kind", skillKinds);
const NameTable TalentSkillGroupNames = table("talent skill group", talentSkillGroups);
const NameTable AttributeTypeNames = table("AttributeType", attributes);
const NameTable HeroCardTypeNames = table("HeroCardType", heroCardTypes);
const NameTable CardNumNames = table("CardNum", cardNums);
const NameTable CardSuitNames = table("CardSuit", cardSuits);
const NameTable PokerHandNames = table("PokerHand", pokerHands);
const NameTable ItemElementCardGroupNames = table("ItemElementCardGroup", elementCardGroups);
const NameTable DevilEnemyTypeNames = table("devil kind", devilKinds);
const NameTable DevilGroupNames = table("DevilGroup", devilGroups);
const NameTable DevilSizeNames = table("devil size", devilSizes);
const NameTable DevilMoveAnimTypeNames = table("devil move kind", devilMoves);
const NameTable DevilAttackAnimTypeNames = table("devil attack kind", devilAttacks);
const NameTable DevilAnimTypeNames = table("DevilAnimType", devilAnims);
const NameTable DevilEXPCurveTypeNames = table("DevilEXPCurveType", expCurves);
const NameTable DevilSkillTypeNames = table("DevilSkillType", devilSkillTypes);
const NameTable BoosterTypeNames = table("BoosterType", boosterTypes);
const NameTable DungeonDifficultyNames = table("DungeonDifficulty", dungeonSuffixes);
const NameTable TutorialStateNames = table("TutorialState", tutorialStates);
const NameTable MessageKeyNames = table("MessageKey", messageKeys);

// Read with the same index as PokerHandNames: "Devil Combo" has 0, "Flush" at index 3 has 30 and
// "Straight Flush" at index 5 has 80. Fewer values than PokerHand_Count would compile and leave
// zeros at the end.
const int PokerHandPercents[PokerHand_Count] = {0, 5, 20, 30, 50, 80};
