#include "Battle/Item.h"

#include "Battle/Skill.h"

Item* Item::create()
{
    Item* item = new Item();
    item->autorelease();
    return item;
}

Item::~Item() = default;
