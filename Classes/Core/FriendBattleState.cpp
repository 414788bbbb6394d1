/*
 * Creates an autoreleased state from a copied login date and an availability flag.
 */
#include "Core/FriendBattleState.h"

FriendBattleState* FriendBattleState::create(const CCDate& date, bool available)
{
    auto* state = new FriendBattleState();
    state->autorelease();
    state->loginTime = date;
    state->availble = available;
    return state;
}
