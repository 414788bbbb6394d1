/*
 * Makes an auto-released text record through the engine's creation helper.
 */
#include "Core/MessageObject.h"

MessageObject* MessageObject::create()
{
    return engine::createAutoreleased<MessageObject>();
}
