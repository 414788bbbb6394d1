/*
 * Converts a battle's deck and seed to text and back, and holds two pairs for the whole program.
 * s_next waits from playNextBattleAs until takeNextBattle empties it; s_current stays until
 * setCurrent replaces it.
 */
#include "InGame/BattleReplay.h"

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <optional>

namespace {
std::optional<BattleReplay> s_next;
BattleReplay s_current;
}  // namespace

std::string BattleReplay::text() const { return "deck " + deckOrder + " seed " + std::to_string(seed); }

bool BattleReplay::parse(const std::string& whole, BattleReplay& out)
{
    // Drops trailing blanks, which the digits-only test would refuse; an all-blank text becomes
    // empty.
    const std::string text = whole.substr(0, whole.find_last_not_of(" \t\r\n") + 1);
    const size_t deck = text.find("deck ");
    const size_t seedAt = text.rfind(" seed ");
    // Without the last test the length below would wrap round: in "deck seed 5" the seed part
    // starts at 4, before 5.
    if (deck == std::string::npos || seedAt == std::string::npos || seedAt < deck + 5) return false;
    const std::string cards = text.substr(deck + 5, seedAt - deck - 5);
    const std::string number = text.substr(seedAt + 6);
    // strtoull alone would accept a sign or leading spaces.
    if (cards.empty() || number.empty() || number.find_first_not_of("0123456789") != std::string::npos) return false;
    errno = 0;
    const unsigned long long value = std::strtoull(number.c_str(), nullptr, 10);
    // 4294967295 is the largest seed that passes.
    if (errno != 0 || value > UINT32_MAX) return false;
    out.deckOrder = cards;
    out.seed = static_cast<uint32_t>(value);
    return true;
}

bool BattleReplay::playNextBattleAs(const std::string& text)
{
    BattleReplay replay;
    if (!parse(text, replay)) return false;
    s_next = replay;
    return true;
}

bool BattleReplay::takeNextBattle(BattleReplay& out)
{
    if (!s_next) return false;
    out = *s_next;
    s_next.reset();
    return true;
}

const BattleReplay& BattleReplay::current() { return s_current; }

void BattleReplay::setCurrent(const BattleReplay& replay) { s_current = replay; }
