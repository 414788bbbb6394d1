/*
 * Builds an autoreleased team member named "na", with its friend data already attached.
 */
#include "Core/TeamMember.h"

TeamMember* TeamMember::create()
{
    auto* member = new TeamMember();
    member->autorelease();
    member->memberName = engine::String::create("na");
    member->memberFriend = FriendData::data();
    return member;
}
