/*
 * Keeps one provider pointer shared by the setter and the reader; each read calls the provider set
 * last and caches nothing.
 */
#include "Battle/SkillCastStats.h"

#include "base/Log.h"

namespace {

SkillCastStats::Provider currentProvider = nullptr;

}  // namespace

void SkillCastStats::setProvider(Provider provider) { currentProvider = provider; }

SkillCastStats SkillCastStats::forCard(CardObject* card)
{
    if (currentProvider) return currentProvider(card);
    engine::log("SkillCastStats: no combatant numbers for the cast; reading 0");
    return {};
}
