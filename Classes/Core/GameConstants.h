/*
 * An enumerator's value is the index that NameTable::at takes, and indexOf turns a text back into
 * that index, so the order of an enumeration and the order of its table must change together. The
 * sound and tutorial enumerations are generated from macro lists, which can be expanded again with
 * another macro to give matching rows in the same order. Many enumerations end in a _Count
 * enumerator, which equals the number of values before it and can size an array or bound a loop.
 * The objects marked extern are only declared here and need exactly one definition in a source
 * file.
 */
#pragma once
// The constants every game source shares: board geometry, the enumerations
// whose values the name tables below turn into data keys, file names and
// server words, and a few integer tables. Tables are indexed by the value of
// their enumeration and never change at run time.
#include <string>

#include "Core/MessageKey.h"
#include "base/Geometry.h"

// ---- geometry ----------------------------------------------------------
extern const engine::Point GameZeroPoint;
// Unless the engine's constructors are constant expressions, these objects are filled during
// start-up in no fixed order between source files, so another global's initialiser must not read
// them.
extern const engine::Size GameZeroSize;
extern const engine::Rect GameZeroRect;
// A card that is not on the board.
extern const engine::Point NullBoardPoint;
// The nine board cells, bottom row (where the player places cards) first.
extern const engine::Point BoardCellPoints[9];
extern const engine::Point BoardSizePoint;
extern const engine::Size PlayerCellSize;
// The step between two card numbers of the card-number buff.
constexpr int CardNumBuffStep = 2;

// ---- enumerations ------------------------------------------------------
// The game's top-level screens; 3 and 4 name no state.
enum GameState {
    GameState_MainMenu = 0,
    GameState_GameMenu = 1,
    GameState_InGame = 2,
    GameState_Register = 5,
    GameState_Story = 6,
    // None is 7 and not 0, so a zeroed state would mean the main menu. Code that wants "no state"
    // has to write this value, as GameLayerFlowController::reset does.
    GameState_None = 7,
};

// The battle's turn steps, in the order a turn runs them.
enum GameLoopState {
    GameLoopState_None = 0,
    GameLoopState_SendCard = 1,
    GameLoopState_CastCardSkill = 2,
    GameLoopState_CheckPokerHand = 3,
    GameLoopState_Attack = 4,
    GameLoopState_PushCard = 5,
    GameLoopState_DrawCard = 6,
    // Adding 1 to this value names no step, so code that advances by counting has to wrap here.
    GameLoopState_SwapActivePlayer = 7,
};

// The hub's pages.
enum GameMenuState {
    // Also the default page: the flow controller goes back to it after each entry to the hub.
    GameMenuState_WorldMap = 0,
    GameMenuState_PlayerSetting = 1,
    GameMenuState_Dungeon = 2,
    GameMenuState_Shop = 3,
    GameMenuState_Option = 4,
};

// A player's win has two values, 1 and 3, with DevilWin between them. A test against 1 alone
// misses the treasure win, and a range test from 1 to 3 takes in the defeat.
enum GameResult {
    GameResult_None = 0,
    GameResult_PlayerWin = 1,
    GameResult_DevilWin = 2,
    GameResult_PlayerWinWithTreasure = 3,
    GameResult_GiveUp = 4,
};

// There is no None here, so a zeroed variable means BGM_InGame. A new track goes before BGM_Count,
// with its file at the same position in BGMFileNames.
enum BGM {
    BGM_InGame, BGM_MainMenu, BGM_InGameBoss, BGM_Fire, BGM_Water, BGM_Wood, BGM_Thunder, BGM_Story,
    BGM_Count
};

// R(enumerator, file) marks the one effect whose file is not named after it.
#define GILDMARCH_SFX_LIST(X, R)                                                                             \
    X(SE_AbsorbGem) X(SE_ArrowAttack) X(SE_CardDisappear) X(SE_CardDrag) X(SE_CardSort) X(SE_CardUndrag)  \
    X(SE_Click) X(SE_DamageIncrease1) X(SE_DamageIncrease2) X(SE_DamageIncrease3) X(SE_DamageIncrease4)   \
    X(SE_DamageIncrease5) X(SE_DamageIncrease6) X(SE_DevilCardCDFinish) X(SE_DevilCardSkill)              \
    X(SE_DevilCastSkill) X(SE_EnterLevel) X(SE_GameOver) X(SE_GemReward) X(SE_Healing) X(SE_LevelClear)   \
    X(SE_LevelUp) X(SE_MakeCombo1) X(SE_MakeCombo2) X(SE_MakeCombo3) X(SE_MakeCombo4) X(SE_MakeCombo5)    \
    X(SE_MakeCombo6) X(SE_MeleeAttack) X(SE_MonsterAttack) X(SE_NumberIncrease) X(SE_DevilDropCard)       \
    X(SE_ExpGoldGain) X(SE_UnlockLevel) X(SE_Victory) X(SE_Warning) X(SE_WizardAttack)                    \
    X(SE_AssassinAttack) X(SE_GetDevil) R(SE_UpdateDevilExpBar, "update_devil_expbar.mp3") X(SE_Ulti_New) X(SE_KeyShining)           \
    X(SE_KeyUnlock) X(SE_LightFlash) X(SE_RockRotate) X(SE_GirlAppear)

// Used for the X entries: SE_Click becomes "SE_Click,".
#define GILDMARCH_ENUMERATOR(name) name,
// Used for the R entries: the file is dropped, but the effect keeps its place in the numbering.
#define GILDMARCH_RENAMED_ENUMERATOR(name, file) name,
// Values follow the list from 0, so SE_AbsorbGem is 0 and SE_Click is 6. An entry put in the
// middle renumbers all those after it.
enum SFX { GILDMARCH_SFX_LIST(GILDMARCH_ENUMERATOR, GILDMARCH_RENAMED_ENUMERATOR) SFX_Count };

// The count of 5 includes None, so a loop over the four draws starts at 1.
enum LuckyDrawType {
    LuckyDrawType_None, LuckyDrawType_GoldDraw, LuckyDrawType_FriendPointDraw, LuckyDrawType_GemDraw,
    LuckyDrawType_SpecialDraw, LuckyDrawType_Count
};

enum ExchangePromotion {
    ExchangePromotion_None, ExchangePromotion_OnSale, ExchangePromotion_BestValue, ExchangePromotion_Popular,
    ExchangePromotion_Count
};

enum SkillType {
    SkillType_None, SkillType_DevilCardAttackSkill, SkillType_DevilCardTalentSkill, SkillType_HeroCardActiveSkill,
    SkillType_DevilSkill, SkillType_Count
};

// The order differs from the element tracks in BGM. Fire and Water have the same numbers in both,
// 3 and 4, but Thunder is 1 against BGM_Thunder's 6 and Wood is 2 against 5, so neither a cast nor
// an offset turns an attribute into its track.
enum AttributeType {
    AttributeType_None, AttributeType_Thunder, AttributeType_Wood, AttributeType_Fire, AttributeType_Water,
    AttributeType_Count
};

// The classes run from 1 to 4, which gives isHeroCardType its bounds: 1 and 4 pass, while 0 and 5
// fail.
enum HeroCardType {
    HeroCardType_None, HeroCardType_RoyalWarrior, HeroCardType_DemonHunter, HeroCardType_LegendWizard,
    HeroCardType_ShiningAssassin, HeroCardType_Count
};
// One of the four hero classes (stored and server values can be anything).
inline bool isHeroCardType(int type) { return type >= HeroCardType_RoyalWarrior && type < HeroCardType_Count; }

// The ace is 0, so the face value is the enumerator plus 1: CardNum_7 is 6. None comes last, as
// 13, which is also the number of ranks; a zeroed value is an ace and not "no card".
enum CardNum {
    CardNum_A, CardNum_2, CardNum_3, CardNum_4, CardNum_5, CardNum_6, CardNum_7, CardNum_8, CardNum_9,
    CardNum_10, CardNum_J, CardNum_Q, CardNum_K, CardNum_None
};

// None is last here too: 4 means no suit and is also the number of suits, while a zeroed value is
// a club.
enum CardSuit { CardSuit_Club, CardSuit_Diamond, CardSuit_Heart, CardSuit_Spade, CardSuit_None };

// These values also index PokerHandPercents, whose six entries include one for None.
enum PokerHand {
    PokerHand_None, PokerHand_HealingPair, PokerHand_Straight, PokerHand_Flush, PokerHand_ThreeOfAKind,
    PokerHand_StraightFlush, PokerHand_Count
};

enum ItemElementCardGroup {
    ItemElementCardGroup_None, ItemElementCardGroup_Number, ItemElementCardGroup_Suit,
    ItemElementCardGroup_Experience, ItemElementCardGroup_Attribute, ItemElementCardGroup_Count
};

// No value stands for "unknown", so a zeroed field reads as a normal enemy.
enum DevilEnemyType { DevilEnemyType_Normal, DevilEnemyType_Treasure, DevilEnemyType_Count };

// Material is numbered 8 along with the creature groups, so a loop from Demon up to
// DevilGroup_Count takes it in.
enum DevilGroup {
    DevilGroup_None, DevilGroup_Demon, DevilGroup_Beast, DevilGroup_Human, DevilGroup_God, DevilGroup_Dragon,
    DevilGroup_Elf, DevilGroup_Undead, DevilGroup_Material, DevilGroup_Count
};

// This and the three animation enumerations below start with a real value at 0, so unset data
// looks like Small, Land, Melee or Idle.
enum DevilSize { DevilSize_Small, DevilSize_Medium, DevilSize_Large, DevilSize_Count };
enum DevilMoveAnimType { DevilMoveAnimType_Land, DevilMoveAnimType_Fly, DevilMoveAnimType_Count };
enum DevilAttackAnimType { DevilAttackAnimType_Melee, DevilAttackAnimType_Count };
enum DevilAnimType { DevilAnimType_Idle, DevilAnimType_Attack, DevilAnimType_Show, DevilAnimType_Dead, DevilAnimType_Count };

// Value and name agree: 3 is DevilEXPCurveType_3M.
enum DevilEXPCurveType {
    DevilEXPCurveType_None, DevilEXPCurveType_1M, DevilEXPCurveType_2M, DevilEXPCurveType_3M,
    DevilEXPCurveType_4M, DevilEXPCurveType_5M, DevilEXPCurveType_Count
};

// Not interchangeable with SkillType, although both convert to int: 4 is Escape here but
// SkillType_DevilSkill there.
enum DevilSkillType {
    DevilSkillType_None, DevilSkillType_Attack, DevilSkillType_Healing, DevilSkillType_SlotLock,
    DevilSkillType_Escape, DevilSkillType_SpecialCard, DevilSkillType_Imprison, DevilSkillType_Rage,
    DevilSkillType_Count
};

// The draw boosters are ordered friend point 6, gem 7, gold 8, while LuckyDrawType has gold 1,
// friend point 2, gem 3. Match them case by case, not by an offset.
enum BoosterType {
    BoosterType_None, BoosterType_DevilAppearRate, BoosterType_DevilDropRate, BoosterType_MoneyDropRate,
    BoosterType_PlayerExp, BoosterType_StaReduceRate, BoosterType_FdPointDraw, BoosterType_GemDraw,
    BoosterType_GoldDraw, BoosterType_SpecialDrawKey, BoosterType_DevilExp, BoosterType_DevilSkill,
    BoosterType_HeroExp, BoosterType_HeroSkill, BoosterType_Count
};

// Ranks rise with the value, from C at 0 to SSS at 5, so they can be compared with < and >.
enum DungeonDifficulty {
    DungeonDifficulty_C, DungeonDifficulty_B, DungeonDifficulty_A, DungeonDifficulty_S, DungeonDifficulty_SS,
    DungeonDifficulty_SSS, DungeonDifficulty_Count
};

#define GILDMARCH_TUTORIAL_STATE_LIST(X)                                                                     \
    X(None) X(StoryPagePrepare) X(StoryPage1) X(Battle1Prepare) X(Battle1Welcome) X(Battle1DragCard1)        \
    X(Battle1UnlockStraight) X(Battle1Straight) X(Battle1NewEnemy) X(Battle1DragCard2) X(Battle1UnlockFlush) \
    X(Battle1Flush) X(Battle1Challenge) X(Battle1End) X(GameMenu1Prepare) X(GameMenu1WorldMap)               \
    X(GameMenu1NextLevel) X(GameMenu1StartBattle1) X(GameMenu1StartBattle2) X(GameMenu1End)                  \
    X(Battle2Prepare) X(Battle2DevilAttack) X(Battle2Healing) X(Battle2DragCard1)                            \
    X(Battle2UnlockHealingPair) X(Battle2HealingPair) X(Battle2NewEnemy) X(Battle2DragCard2)                 \
    X(Battle2UnlockThreeOfAKind) X(Battle2ThreeOfAKind) X(Battle2DevilCardReward) X(Battle2Challenge)        \
    X(Battle2End) X(GameMenu2Prepare) X(GameMenu2DevilCard) X(GameMenu2PlayerSetting1)                       \
    X(GameMenu2PlayerSetting2) X(GameMenu2ShowCard1) X(GameMenu2ShowCard2) X(GameMenu2EquipCard1)            \
    X(GameMenu2EquipCard2) X(GameMenu2EquipCard3) X(GameMenu2EquipCard4) X(GameMenu2NextLevel)               \
    X(GameMenu2StartBattle1) X(GameMenu2StartBattle2) X(GameMenu2StartBattle3) X(GameMenu2StartBattle4)      \
    X(GameMenu2Partner) X(GameMenu2StartBattle5) X(GameMenu2StartBattle6) X(GameMenu2End) X(Battle3Prepare)  \
    X(Battle3DevilAttribute1) X(Battle3DevilAttribute2) X(Battle3DragCard1) X(Battle3UnlockMagicCircle)      \
    X(Battle3MagicCircle1) X(Battle3MagicCircle2) X(Battle3MagicCircle3) X(Battle3DevilAttribute3)           \
    X(Battle3Challenge) X(Battle3End) X(GameMenu3Prepare) X(GameMenu3HeroPoint) X(GameMenu3PlayerSetting1)   \
    X(GameMenu3PlayerSetting2) X(GameMenu3PlayerSetting3) X(GameMenu3PlayerSetting4)                         \
    X(GameMenu3StartHeroLevelUp) X(GameMenu3HeroLevelUp) X(GameMenu3NextLevel) X(GameMenu3StartBattle1)      \
    X(GameMenu3StartBattle2) X(GameMenu3StartBattle3) X(GameMenu3StartBattle4) X(GameMenu3StartBattle5)      \
    X(GameMenu3StartBattle6) X(GameMenu3End) X(Battle4Prepare) X(Battle4DevilCardSkill1)                     \
    X(Battle4DevilCardSkill2) X(Battle4DevilCardSkill3) X(Battle4DevilCardSkill4) X(Battle4StraightFlush1)   \
    X(Battle4DragCard1) X(Battle4UnlockStraightFlush) X(Battle4StraightFlush2) X(Battle4WildCard1)           \
    X(Battle4DragCard2) X(Battle4UnlockWildCard) X(Battle4WildCard2) X(Battle4EndMessage) X(Battle4End)      \
    X(GameMenu4Prepare) X(GameMenu4LuckyDrawMessage) X(GameMenu4LuckyDraw1) X(GameMenu4LuckyDraw2)           \
    X(GameMenu4LuckyDraw3) X(GameMenu4LuckyDraw4) X(GameMenu4LuckyDraw5) X(TutorialEnd)

// Pastes the prefix on, so X(StoryPage1) becomes TutorialState_StoryPage1.
#define GILDMARCH_TUTORIAL_ENUMERATOR(name) TutorialState_##name,
// Numbered by place in the list, with None at 0 and StoryPagePrepare at 1. A step inserted in the
// middle shifts all later values, so a stored step number would then name another step.
enum TutorialState { GILDMARCH_TUTORIAL_STATE_LIST(GILDMARCH_TUTORIAL_ENUMERATOR) TutorialState_Count };

// ---- name tables -------------------------------------------------------
// Entry `index` of a table; an index outside the table answers "" and logs
// "<table> index %d out of range", so bad data never reads past a table.
struct NameTable {
    // The table's own name, for the out-of-range log line.
    const char* name;
    // Not owned: the struct frees nothing, so the array and its strings must live as long as the
    // table.
    const char* const* entries;
    // Valid indexes are 0 to count - 1. A count larger than the array would defeat the range
    // check.
    int count;

    // The text belongs to the table, so the caller must not free it.
    const char* at(int index) const;
    // The first index whose entry equals the text exactly; `notFound` otherwise.
    int indexOf(const std::string& text, int notFound = 0) const;
};

extern const NameTable BuildSuffixNames;
extern const NameTable GameResultNames;
extern const NameTable LuckyDrawTypeNames;
extern const NameTable ExchangePromotionNames;
// With indexOf's default, an unknown file name answers 0, which is BGM_InGame; pass another
// notFound to tell the two apart.
extern const NameTable BGMFileNames;
extern const NameTable SFXFileNames;
extern const NameTable SkillTypeNames;
// This table and the two skill tables around SkillKindNames have no enumeration in this header, so
// the table's count is the only bound on their index.
extern const NameTable AttackSkillGroupNames;
extern const NameTable SkillKindNames;
extern const NameTable TalentSkillGroupNames;
extern const NameTable AttributeTypeNames;
extern const NameTable HeroCardTypeNames;
// For card numbers and suits, indexOf's default answer of 0 is an ace or a club. A lookup that may
// fail needs CardNum_None or CardSuit_None as notFound.
extern const NameTable CardNumNames;
extern const NameTable CardSuitNames;
extern const NameTable PokerHandNames;
extern const NameTable ItemElementCardGroupNames;
extern const NameTable DevilEnemyTypeNames;
extern const NameTable DevilGroupNames;
extern const NameTable DevilSizeNames;
extern const NameTable DevilMoveAnimTypeNames;
extern const NameTable DevilAttackAnimTypeNames;
extern const NameTable DevilAnimTypeNames;
extern const NameTable DevilEXPCurveTypeNames;
extern const NameTable DevilSkillTypeNames;
extern const NameTable BoosterTypeNames;
extern const NameTable DungeonDifficultyNames;
extern const NameTable TutorialStateNames;
extern const NameTable MessageKeyNames;

// ---- integer tables ----------------------------------------------------
// Combo score and attack percentage of each poker hand.
extern const int PokerHandPercents[PokerHand_Count];
