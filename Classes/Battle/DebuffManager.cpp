/*
 * Maps a kind number to the matching class's factory, so the starting turns and value come from
 * that class's constructor.
 */
#include "Battle/DebuffManager.h"

#include "Battle/DebuffFreeze.h"
#include "Battle/DebuffNerfATK.h"
#include "Battle/DebuffNerfDEF.h"
#include "Battle/DebuffPoison.h"
#include "base/Log.h"

Debuff* DebuffManager::getDebuffWithType(int type)
{
    switch (type) {
    case DebuffType_NerfATK: return DebuffNerfATK::debuff();
    case DebuffType_NerfDEF: return DebuffNerfDEF::debuff();
    case DebuffType_Freeze: return DebuffFreeze::debuff();
    case DebuffType_Poison: return DebuffPoison::debuff();
    // Kind 0 lands here too, so a caller must test for null before using the result.
    default:
        engine::log("DebuffManager: no debuff of type %d", type);
        return nullptr;
    }
}
