#pragma once
#include <cstdint>
#include <string>

// What makes a battle play again exactly: the draw pile it deals from (top
// card first, in the cards' own notation: "10♥", "Q♠", "Jo") and the seed
// the game's random source takes right after the pile is laid. Every battle
// logs its pair as it starts and again when its result is sent ("battle
// replay: deck 7♣ … seed 123"); handing that text to playNextBattleAs makes
// the next battle deal the same cards and roll the same numbers, so the same
// touches play it the same way: in tests, benchmarks and from a bug report.
class BattleReplay {
public:
    std::string deckOrder;
    uint32_t seed = 0;

    // "deck <cards> seed <n>".
    std::string text() const;
    // Reads the text form; anything before "deck " is skipped, so a whole log
    // line reads. False (out unchanged) for any other text.
    static bool parse(const std::string& text, BattleReplay& out);

    // The next battle to start deals this pile and seeds the random source
    // so; one call before the battle starts. False, and nothing kept, for a
    // text that is no pair.
    static bool playNextBattleAs(const std::string& text);
    // The pair asked for the next battle, handed over once; false when none.
    static bool takeNextBattle(BattleReplay& out);
    // The pair of the battle under way, or of the last one.
    static const BattleReplay& current();
    static void setCurrent(const BattleReplay& replay);
};
