/*
 * Builds an auto-released notice whose body is the given text, empty for null.
 */
#include "Register/WrongNamePopup.h"

WrongNamePopup* WrongNamePopup::create(const char* text)
{
    auto* popup = new WrongNamePopup();
    popup->init(IDENTITY);
    popup->setBody(text ? text : "");
    popup->autorelease();
    return popup;
}
