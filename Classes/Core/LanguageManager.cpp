/*
 * Looks up a message key's name in the game manager's language dictionary and returns the text
 * ready to show. The filling methods start from that same lookup, then check the text's
 * conversions before using it as a printf format. A text that fails the check is returned
 * unfilled, so a translation cannot make snprintf read an argument of the wrong type.
 */
#include "Core/LanguageManager.h"

#include <cstdio>

#include "Core/GameConstants.h"
#include "Core/GameManager.h"
#include "base/Dictionary.h"
#include "base/Log.h"
#include "base/RefPtr.h"
#include "base/String.h"

LanguageManager* LanguageManager::sharedManager()
{
    // Kept until the process ends, like the game manager.
    static LanguageManager* shared = new LanguageManager();
    return shared;
}

engine::String* LanguageManager::getLocalizedStringByKey(MessageKey key)
{
    // A value outside the keys reads "" from the bounds-checked table.
    const char* name = MessageKeyNames.at(key);
    engine::Dictionary* texts = GameManager::sharedManager()->getLanguageDataDict();
    // The empty name of an out-of-range key skips the lookup, and an entry that is not a string
    // counts as missing.
    auto* text = (texts && *name) ? dynamic_cast<engine::String*>(texts->objectForKey(name)) : nullptr;
    if (!text) {
        engine::log("langDataDict not found");
        return engine::String::createWithFormat("[%s]", name);
    }
    return processString(text->getString());
}

engine::String* LanguageManager::processString(const std::string& text)
{
    // The search is for two characters, a backslash and an n, so the tail resumes at + 2. In
    // HP\nATK\nREC the first pair is at 2 and the second stays as written.
    size_t at = text.find("\\n");
    if (at == std::string::npos) return engine::String::create(text);
    return engine::String::create(text.substr(0, at) + '\n' + text.substr(at + 2));
}

char LanguageManager::singleConversionOf(const std::string& text)
{
    char found = 0;
    int conversions = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') continue;
        // "%%" prints a percent sign and takes no argument, so both characters are skipped: "50%%
        // of %d" still gives 'd'.
        if (i + 1 < text.size() && text[i + 1] == '%') {
            ++i;
            continue;
        }
        ++conversions;
        char c = i + 1 < text.size() ? text[i + 1] : 0;
        // Only the character right after the percent sign counts, so "%5d" or a lone percent sign
        // at the end becomes '?' and is refused.
        found = (c == 'd' || c == 'i') ? 'd' : c == 's' ? 's' : '?';
    }
    return conversions == 1 && found != '?' ? found : 0;
}

namespace {

// The text has been checked to hold exactly the one conversion the value fits
// (besides "%%"), so it is safe to use as the format here.
template <class Value>
std::string fillChecked(const std::string& format, Value value)
{
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
#pragma GCC diagnostic ignored "-Wformat-security"
    // The first call only measures; a negative result, meaning a format error, leaves the output
    // empty.
    int size = std::snprintf(nullptr, 0, format.c_str(), value);
    std::string out(size > 0 ? static_cast<size_t>(size) : 0, '\0');
    // The extra byte is for the terminator snprintf writes, which lands on the string's own.
    if (size > 0) std::snprintf(out.data(), out.size() + 1, format.c_str(), value);
#pragma GCC diagnostic pop
    return out;
}

}  // namespace

std::string LanguageManager::getLocalizedStringWithInteger(MessageKey key, int value)
{
    std::string text = getLocalizedStringByKey(key)->getString();
    // A missing text arrives here as its bracketed name, which holds no conversion, so it comes
    // back unchanged with a second log line.
    if (singleConversionOf(text) != 'd') {
        engine::log("text of %s does not take one integer", MessageKeyNames.at(key));
        return text;
    }
    return fillChecked(text, value);
}

std::string LanguageManager::getLocalizedStringWithString(MessageKey key, const std::string& value)
{
    std::string text = getLocalizedStringByKey(key)->getString();
    if (singleConversionOf(text) != 's') {
        engine::log("text of %s does not take one text", MessageKeyNames.at(key));
        return text;
    }
    return fillChecked(text, value.c_str());
}
