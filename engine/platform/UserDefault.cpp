/*
 * Keeps named settings as texts in memory, backed by one XML file. The store is created and loaded
 * at the first getInstance(); after that, getters and setters work on the memory alone, and
 * changes reach the file when flush() writes the whole store. Typed setters format their value as
 * text and typed getters parse it again, so no type is stored with a value. A file that cannot be
 * parsed is renamed out of the way and the store starts empty.
 */
#include "platform/UserDefault.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <pugixml.hpp>
#include <sys/stat.h>

#include "base/Base64.h"
#include "base/Log.h"
#include "platform/FileUtils.h"

namespace engine {

namespace {

const char* const rootName = "userDefault";
const char* const storeFileName = "UserDefault.xml";

// A static inside a function is built at first use, so the store can be asked for during the
// start-up of other globals.
std::unique_ptr<UserDefault>& instance()
{
    static std::unique_ptr<UserDefault> store;
    return store;
}

std::string& pathOverride()
{
    static std::string path;
    return path;
}

// Length of the UTF-8 sequence starting at text[i], or 0 when it is not one.
size_t utf8Length(const std::string& text, size_t i)
{
    unsigned char c = static_cast<unsigned char>(text[i]);
    // The top bits of the first byte give the length: 0xC3 starts 2 bytes, 0xE2 starts 3, 0xF0
    // starts 4. A continuation byte such as 0x80 cannot start a sequence and gives 0.
    size_t length = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
    // A sequence cut off by the end of the text is refused before its missing bytes would be read.
    if (length == 0 || i + length > text.size()) return 0;
    for (size_t k = 1; k < length; ++k)
        if ((static_cast<unsigned char>(text[i + k]) >> 6) != 0x2) return 0;
    return length;
}

// Text an XML attribute keeps byte for byte: valid UTF-8 without control
// characters (attribute reading turns tabs and line ends into spaces).
bool plainText(const std::string& text)
{
    for (size_t i = 0; i < text.size();) {
        if (static_cast<unsigned char>(text[i]) < 0x20 || text[i] == 0x7F) return false;
        size_t length = utf8Length(text, i);
        if (length == 0) return false;
        i += length;
    }
    return true;
}

// Writes the value readably when it is plain text, otherwise as base64 under the name with "64"
// added: "a", tab, "b" as value becomes value64="YQli". readAttribute() tells the two apart by
// that name.
void appendAttribute(std::string& out, const char* name, const std::string& value)
{
    bool plain = plainText(value);
    out += ' ';
    out += name;
    if (!plain) out += "64";
    out += "=\"";
    for (char c : plain ? value : base64Encode(value)) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        default: out += c;
        }
    }
    out += '"';
}

// The text of `name` or of its base64 twin `name64`; false when neither or
// both are present or the base64 is damaged.
bool readAttribute(pugi::xml_node entry, const std::string& name, std::string& out)
{
    pugi::xml_attribute plain = entry.attribute(name.c_str());
    pugi::xml_attribute coded = entry.attribute((name + "64").c_str());
    // Equal means neither or both are there. An attribute that is present but empty still counts
    // as present, so empty texts survive a round trip.
    if (bool(plain) == bool(coded)) return false;
    if (plain) {
        out = plain.value();
        return true;
    }
    std::optional<std::string> decoded = base64Decode(coded.value());
    if (!decoded) return false;
    out = std::move(*decoded);
    return true;
}

std::string formatNumber(const char* format, double value)
{
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, format, value);
    return buffer;
}

}  // namespace

UserDefault* UserDefault::getInstance()
{
    std::unique_ptr<UserDefault>& store = instance();
    if (!store) {
        // The override is looked at only while creating the store; changing it has no effect on
        // one that exists.
        std::string path = pathOverride().empty() ? defaultStorePath() : pathOverride();
        store.reset(new UserDefault(path));
    }
    return store.get();
}

// Destroys the store, so pointers from earlier getInstance() calls must not be used any more. The
// next call loads from storePath, or from the default path when it is empty.
void UserDefault::resetForTests(const std::string& storePath)
{
    instance().reset();
    pathOverride() = storePath;
}

std::string UserDefault::defaultStorePath()
{
    // The writable path ends in "/", so the file name can be appended directly.
    return FileUtils::getInstance()->getWritablePath() + storeFileName;
}

UserDefault::UserDefault(const std::string& path) : _path(path)
{
    load();
}

void UserDefault::load()
{
    struct stat info;
    if (::stat(_path.c_str(), &info) != 0) return;  // first run: nothing stored yet
    if (!S_ISREG(info.st_mode)) {
        setAside("not a file");
        return;
    }
    // A failed read answers with an empty text, which parse() rejects like any other text without
    // a root element.
    std::string text = FileUtils::getInstance()->getStringFromFile(_path);
    std::string reason;
    if (!parse(text, reason)) {
        // parse() fills _values as it goes, so entries before the damaged one are already in.
        // Clearing them makes loading all or nothing.
        _values.clear();
        setAside(reason);
    }
}

bool UserDefault::parse(const std::string& text, std::string& reason)
{
    pugi::xml_document document;
    pugi::xml_parse_result result = document.load_buffer(text.data(), text.size(), pugi::parse_default,
                                                         pugi::encoding_utf8);
    if (!result) {
        reason = std::string("not XML: ") + result.description();
        return false;
    }
    pugi::xml_node root = document.document_element();
    // The second test refuses a document with another <userDefault> after the first, whose entries
    // would otherwise be ignored silently.
    if (std::strcmp(root.name(), rootName) != 0 || root.next_sibling(rootName)) {
        reason = "no <userDefault> root";
        return false;
    }
    for (pugi::xml_node entry : root.children()) {
        if (entry.type() != pugi::node_element) continue;
        std::string key, value;
        if (std::strcmp(entry.name(), "entry") != 0 || !readAttribute(entry, "key", key) ||
            !readAttribute(entry, "value", value)) {
            reason = "damaged entry";
            return false;
        }
        // When a key occurs twice, the later entry wins.
        _values[key] = std::move(value);
    }
    return true;
}

void UserDefault::setAside(const std::string& reason)
{
    // The name is fixed, so a newly set aside file replaces an earlier one; only the latest is
    // kept.
    std::string aside = _path + ".corrupt";
    if (std::rename(_path.c_str(), aside.c_str()) == 0) {
        log("UserDefault: store %s is corrupt (%s); set aside as %s, starting empty", _path.c_str(), reason.c_str(),
            aside.c_str());
    } else {
        log("UserDefault: store %s is corrupt (%s) and cannot be set aside (%s); starting empty", _path.c_str(),
            reason.c_str(), std::strerror(errno));
    }
}

std::string UserDefault::serialize() const
{
    std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<userDefault>\n";
    // A float 0.5 under "volume" becomes an entry with key="volume" and value="0.5". parse() must
    // accept whatever is written here, so change the two together.
    for (const auto& [key, value] : _values) {
        out += "\t<entry";
        appendAttribute(out, "key", key);
        appendAttribute(out, "value", value);
        out += "/>\n";
    }
    out += "</userDefault>\n";
    return out;
}

bool UserDefault::flush()
{
    // 0600: the store holds the player's identity.
    if (FileUtils::getInstance()->writeFileAtomically(_path, serialize(), 0600)) return true;
    // The values in memory are untouched by a failure, so flush() can simply be called again.
    log("UserDefault: flush failed; %s keeps the previous store", _path.c_str());
    return false;
}

// The pointer leads into _values, so use it before the next change to the store. Null covers both
// a missing and a null key; only the latter is logged, with the name of the public method.
const std::string* UserDefault::find(const char* key, const char* caller) const
{
    if (!key) {
        log("UserDefault::%s: null key", caller);
        return nullptr;
    }
    auto it = _values.find(key);
    return it == _values.end() ? nullptr : &it->second;
}

void UserDefault::set(const char* key, const std::string& value, const char* caller)
{
    // Has to come before the look-up: building a std::string from a null pointer is undefined.
    if (!key) {
        log("UserDefault::%s: null key ignored", caller);
        return;
    }
    _values[key] = value;
}

std::string UserDefault::getStringForKey(const char* key, const std::string& defaultValue) const
{
    const std::string* value = find(key, "getStringForKey");
    return value ? *value : defaultValue;
}

int UserDefault::getIntegerForKey(const char* key, int defaultValue) const
{
    const std::string* value = find(key, "getIntegerForKey");
    // The default stands in for a missing key only. Text that is not a number gives 0, and "12abc"
    // gives 12; the float and double getters treat such text alike.
    return value ? std::atoi(value->c_str()) : defaultValue;
}

float UserDefault::getFloatForKey(const char* key, float defaultValue) const
{
    const std::string* value = find(key, "getFloatForKey");
    return value ? std::strtof(value->c_str(), nullptr) : defaultValue;
}

double UserDefault::getDoubleForKey(const char* key, double defaultValue) const
{
    const std::string* value = find(key, "getDoubleForKey");
    return value ? std::strtod(value->c_str(), nullptr) : defaultValue;
}

bool UserDefault::getBoolForKey(const char* key, bool defaultValue) const
{
    const std::string* value = find(key, "getBoolForKey");
    if (!value) return defaultValue;
    if (*value == "true") return true;
    if (*value == "false") return false;
    // Other texts fall back to the default: a 1 stored by setIntegerForKey() is "1", which is
    // neither true nor false here.
    return defaultValue;
}

void UserDefault::setStringForKey(const char* key, const std::string& value)
{
    set(key, value, "setStringForKey");
}

void UserDefault::setIntegerForKey(const char* key, int value)
{
    set(key, std::to_string(value), "setIntegerForKey");
}

void UserDefault::setFloatForKey(const char* key, float value)
{
    set(key, formatNumber("%.9g", value), "setFloatForKey");
}

void UserDefault::setDoubleForKey(const char* key, double value)
{
    set(key, formatNumber("%.17g", value), "setDoubleForKey");
}

void UserDefault::setBoolForKey(const char* key, bool value)
{
    set(key, value ? "true" : "false", "setBoolForKey");
}

// True for an empty value too, which getStringForKey() with an empty default cannot tell from a
// missing key.
bool UserDefault::hasKey(const char* key) const
{
    return find(key, "hasKey") != nullptr;
}

void UserDefault::deleteValueForKey(const char* key)
{
    if (!key) {
        log("UserDefault::deleteValueForKey: null key ignored");
        return;
    }
    // Erasing an absent key does nothing. The entry stays in the file until the next successful
    // flush().
    _values.erase(key);
}

}  // namespace engine
