/*
 * Answers three separate questions about one talent, each from the same context: the attack factor
 * for the hero, for a devil card and for a poker hand. Parameter 0 picks the kind, and each method
 * serves its own kinds: 0 and 2 reach the hero and devil cards, 3 only devil cards, 1 and 4 only
 * hands, and 5 all three. A kind a method doesn't serve gets that method's neutral result, 100 for
 * the hero and 0 for the other two.
 */
#include "Battle/SkillAttackBuff.h"

#include "Core/ParamObject.h"

SkillAttackBuff* SkillAttackBuff::skill(engine::Dictionary* dict)
{
    auto* made = new SkillAttackBuff();
    made->loadDataFromGeneralDict(dict);
    made->autorelease();
    return made;
}
#include "Battle/Item.h"
#include "Battle/PlayerMain.h"
#include "Core/GameManager.h"

namespace {

// Every id above 0 of the set is the devil of one of the equipped cards.
bool teamSetEquipped(const int* ids, int count)
{
    PlayerMain* hero = GameManager::sharedManager()->getPlayer();
    // Without a hero there are no cards, so the first id above 0 makes the set fail.
    engine::Array* cards = hero ? hero->getItemDevilCardArry() : nullptr;
    for (int i = 0; i < count; ++i) {
        if (ids[i] <= 0) continue;
        bool found = false;
        for (unsigned k = 0; cards && k < cards->count() && !found; ++k) {
            auto* item = dynamic_cast<Item*>(cards->objectAtIndex(k));
            found = item && item->itemID == ids[i];
        }
        if (!found) return false;
    }
    return true;
}

}  // namespace

float SkillAttackBuff::getSkillAttackBuffToPlayer(ParamObject* context)
{
    // The hero's neutral answer is 100, not 0 as in the two methods below; callers can't treat the
    // three results alike.
    if (!context) return 100.0f;
    float fraction = context->_values[5];
    switch (getParamUnsigned(0)) {
    case 0:
        if (matchParam(1, context, 0) && matchParam(2, context, 1) && matchParam(3, context, 2) &&
            linesHold(5, context) && hpHolds(6, fraction))
            return paramPercent(7);
        return 100.0f;
    case 2:
        // Kind 2 has two tiers: parameters 2 and 3 must match for either, then parameter 1, the
        // lines and the HP decide between parameter 9 and the plain parameter 7.
        if (!matchParam(2, context, 1) || !matchParam(3, context, 2)) return 100.0f;
        if (matchParam(1, context, 0) && linesHold(5, context) && hpHolds(6, fraction))
            return paramPercent(9);
        return paramPercent(7);
    case 5:
        return paramPercent(5);
    default:
        return 100.0f;
    }
}

float SkillAttackBuff::getSkillAttackBuffToDevilCard(ParamObject* context)
{
    if (!context) return 0.0f;
    float percent = context->_values[5] * 100.0f;
    switch (getParamUnsigned(0)) {
    case 0:
        if (matchParam(1, context, 0) && matchParam(2, context, 1) && matchParam(3, context, 2) &&
            linesHold(5, context) && hpHolds(6, percent))
            return paramPercent(8);
        return 0.0f;
    case 2:
        if (!matchParam(2, context, 1) || !matchParam(3, context, 2)) return 0.0f;
        if (matchParam(1, context, 0) && linesHold(5, context) && hpHolds(6, percent))
            return paramPercent(10);
        return paramPercent(8);
    case 3: {
        int ids[5];
        bool inSet = false;
        int devilID = static_cast<int>(context->_values[6]);
        for (int i = 0; i < 5; ++i) {
            // The set sits in parameters 2 to 6, while parameter 1 holds the factor it grants.
            ids[i] = static_cast<int>(getParamFloat(2 + i));
            inSet = inSet || ids[i] == devilID;
        }
        // With a set of 11, 12, 0, 0, 0, devil 12 gets the factor only while both 11 and 12 are
        // equipped; devil 13 gets 0 even then.
        return inSet && teamSetEquipped(ids, 5) ? paramPercent(1) : 0.0f;
    }
    case 5:
        return matchParam(2, context, 1) && matchParam(3, context, 2) ? paramPercent(6) : 0.0f;
    default:
        return 0.0f;
    }
}

float SkillAttackBuff::getSkillAttackBuffWithPokerHand(ParamObject* context)
{
    if (!context) return 0.0f;
    float fraction = context->_values[5];
    switch (getParamUnsigned(0)) {
    case 1:
        if (matchParam(1, context, 0) && matchParam(2, context, 1) && matchParam(3, context, 2) &&
            matchParam(4, context, 3) && linesHold(5, context) && hpHolds(6, fraction))
            return paramPercent(7);
        return 0.0f;
    case 4:
        // Tiered like kind 2, but parameter 4 must match as well before either tier applies.
        if (!matchParam(2, context, 1) || !matchParam(3, context, 2) || !matchParam(4, context, 3)) return 0.0f;
        if (matchParam(1, context, 0) && linesHold(5, context) && hpHolds(6, fraction))
            return paramPercent(8);
        return paramPercent(7);
    case 5:
        return matchParam(1, context, 0) ? paramPercent(7) : 0.0f;
    default:
        return 0.0f;
    }
}
