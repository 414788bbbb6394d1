/*
 * Creates an auto-released mailbox whose message array starts empty, not null.
 */
#include "Core/InboxData.h"

InboxData* InboxData::data()
{
    auto* record = new InboxData();
    record->autorelease();
    record->messageArray = engine::Array::create();
    return record;
}
