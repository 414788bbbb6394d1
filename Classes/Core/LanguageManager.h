#pragma once
#include <string>

#include "Core/MessageKey.h"
#include "scene/Node.h"

namespace engine {
class String;
}

enum Language { Language_Chinese = 0 };

// Turns message keys into the texts of the language data held by GameManager.
class LanguageManager : public engine::Node {
public:
    static LanguageManager* sharedManager();

    // The key's text with its first written "\n" made a line break. A missing
    // dictionary or entry, or a value outside the keys, answers "[<name>]"
    // (the name is empty for a value outside the keys) and logs
    // "langDataDict not found". Auto-released.
    engine::String* getLocalizedStringByKey(MessageKey key);
    // The text with the first backslash-n pair replaced by a line feed.
    engine::String* processString(const std::string& text);

    // The key's text filled with one integer, used only when the text holds
    // exactly one integer conversion (%d or %i, "%%" aside); any other text
    // comes back as it stands and logs "text of <name> does not take one integer".
    std::string getLocalizedStringWithInteger(MessageKey key, int value);
    // The same with one text for a text holding exactly one %s.
    std::string getLocalizedStringWithString(MessageKey key, const std::string& value);

    void setLanguage(Language language) { _language = language; }
    Language getLanguage() const { return _language; }

    // What single conversion a text holds: 'd' for one %d/%i, 's' for one %s,
    // 0 for none, several, or any other conversion.
    static char singleConversionOf(const std::string& text);

private:
    Language _language = Language_Chinese;
};
