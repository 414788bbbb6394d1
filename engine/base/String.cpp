/*
 * Makes auto-released texts and reads numbers, truth values and equality out of them. Formatting
 * and copying both end in create(), so a caller that keeps the result must retain it.
 */
#include "base/String.h"

#include "base/Log.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace engine {

String* String::create(const std::string& text)
{
    String* s = new String();
    s->_text = text;
    s->autorelease();
    return s;
}

String* String::createWithFormat(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    std::string text = formatText(format, args);
    va_end(args);
    return create(text);
}

int String::intValue() const { return std::atoi(_text.c_str()); }
long String::longValue() const { return std::atol(_text.c_str()); }
unsigned int String::uintValue() const { return static_cast<unsigned int>(std::atoi(_text.c_str())); }
float String::floatValue() const { return static_cast<float>(std::strtod(_text.c_str(), nullptr)); }
double String::doubleValue() const { return std::strtod(_text.c_str(), nullptr); }

bool String::boolValue() const
{
    if (_text.empty()) return false;
    // Words match exactly: "True" falls through to the number read, which gives 0 and so false,
    // while "0.5" is true.
    if (_text == "true" || _text == "yes") return true;
    if (_text == "false" || _text == "no") return false;
    return doubleValue() != 0.0;
}

bool String::isEqual(const Ref* other) const
{
    // The cast gives null for a null pointer or another Ref type, and both count as unequal.
    const String* s = dynamic_cast<const String*>(other);
    return s && s->_text == _text;
}

int String::compare(const char* text) const { return std::strcmp(_text.c_str(), text ? text : ""); }

String* String::copy() const { return create(_text); }

}  // namespace engine
