/*
 * Loads text-form bitmap font descriptions and answers glyph and kerning lookups from them. A file
 * name is resolved to a full path, looked up in a process-wide cache, and on a miss read and
 * parsed line by line. The first word of a line picks what is stored, and its key=value pairs
 * supply the numbers. Bad glyph or kerning lines are skipped with a log line, while a font lacking
 * a usable common or page line is refused and not cached.
 */
#include "labels/BMFontConfiguration.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <sstream>
#include <vector>

#include "base/Log.h"
#include "base/RefPtr.h"
#include "textures/ResourcePath.h"

namespace engine {

namespace {
// Keyed by full path, so different names that resolve to one file share an entry. The RefPtr keeps
// a configuration alive between uses.
std::map<std::string, RefPtr<BMFontConfiguration>>& configurations()
{
    static std::map<std::string, RefPtr<BMFontConfiguration>> cache;
    return cache;
}

// key=value pairs of one line; quoted values may hold blanks.
std::map<std::string, std::string> fieldsOf(const std::string& line)
{
    std::map<std::string, std::string> fields;
    // Starting at the first blank skips the line's leading word; a line without a blank yields no
    // fields.
    size_t i = line.find(' ');
    while (i != std::string::npos && i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
        const size_t equals = line.find('=', i);
        // Ends the scan on trailing blanks or on text with no further "=".
        if (equals == std::string::npos) break;
        const std::string key = line.substr(i, equals - i);
        size_t valueStart = equals + 1;
        size_t valueEnd;
        if (valueStart < line.size() && line[valueStart] == '"') {
            // In face="My Font" size=12 the value runs to the closing quote, so the blank stays in
            // it. Without a closing quote the rest of the line is the value.
            ++valueStart;
            valueEnd = line.find('"', valueStart);
            if (valueEnd == std::string::npos) valueEnd = line.size();
            fields[key] = line.substr(valueStart, valueEnd - valueStart);
            i = valueEnd + 1;
        } else {
            // "\r" also ends a value, so files with CRLF line ends parse the same.
            valueEnd = line.find_first_of(" \t\r", valueStart);
            if (valueEnd == std::string::npos) valueEnd = line.size();
            fields[key] = line.substr(valueStart, valueEnd - valueStart);
            i = valueEnd;
        }
    }
    return fields;
}

// A measure in pixels; text that is no finite number reads 0 and one beyond
// the float range its nearest end, where a plain conversion is undefined.
float number(const std::map<std::string, std::string>& fields, const char* key)
{
    auto found = fields.find(key);
    if (found == fields.end()) return 0.0f;
    // Reads the leading number and ignores what follows: "12px" gives 12. "1e39" is clamped to the
    // largest float, while "nan" and "1e999", which overflows a double, give 0.
    double value = std::strtod(found->second.c_str(), nullptr);
    if (!std::isfinite(value)) return 0.0f;
    constexpr double kLargest = std::numeric_limits<float>::max();
    return float(std::clamp(value, -kLargest, kLargest));
}

// A character code: decimal digits only (an optional sign) within 0..0x10FFFF.
bool characterCode(const std::map<std::string, std::string>& fields, const char* key, char32_t& out)
{
    auto found = fields.find(key);
    if (found == fields.end() || found->second.empty()) return false;
    const std::string& text = found->second;
    // strtoll sets errno on overflow but never resets it, so an older error would otherwise reject
    // a good number. The end test refuses trailing text such as "65x".
    errno = 0;
    char* end = nullptr;
    long long value = std::strtoll(text.c_str(), &end, 10);
    if (errno != 0 || end != text.c_str() + text.size() || value < 0 || value > 0x10FFFF) return false;
    out = char32_t(value);
    return true;
}

// Matches a whole word, so "chars count=95" is not taken for a "char" line, nor "kernings" for
// "kerning".
bool startsWith(const std::string& line, const char* word)
{
    const std::string w(word);
    return line.compare(0, w.size(), w) == 0 && (line.size() == w.size() || line[w.size()] == ' ');
}
}  // namespace

// The returned pointer is not owned by the caller; the cache holds the reference. A caller that
// needs it beyond purgeCache must retain it.
BMFontConfiguration* BMFontConfiguration::configurationForFile(const std::string& fntFile)
{
    const std::string path = ResourcePath::fullPathFor(fntFile);
    auto& cache = configurations();
    if (!path.empty()) {
        auto found = cache.find(path);
        if (found != cache.end()) return found->second.get();
    }
    std::vector<unsigned char> bytes;
    if (path.empty() || !ResourcePath::readFile(path, bytes)) {
        log("BMFont: cannot load %s", fntFile.c_str());
        return nullptr;
    }
    BMFontConfiguration* config = createAutoreleased<BMFontConfiguration>();
    if (!config->initWithText(std::string(bytes.begin(), bytes.end()), path)) {
        log("BMFont: cannot load %s", fntFile.c_str());
        return nullptr;
    }
    // Stored only after a successful parse, so a failed file is read again on the next request.
    cache[path] = config;
    return config;
}

void BMFontConfiguration::purgeCache() { configurations().clear(); }

// Lines may come in any order. A line height of 0, which is also what missing or unreadable text
// gives, makes the whole font fail.
bool BMFontConfiguration::initWithText(const std::string& text, const std::string& fntPath)
{
    // Set before parsing because parseLine needs it for its messages and to locate the atlas.
    _fntPath = fntPath;
    bool sawCommon = false, sawPage = false;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) parseLine(line, sawCommon, sawPage);
    return sawCommon && sawPage && _lineHeight > 0;
}

// Lines with other leading words are ignored. A repeated character or kerning pair replaces the
// earlier one.
void BMFontConfiguration::parseLine(const std::string& line, bool& sawCommon, bool& sawPage)
{
    if (startsWith(line, "char")) {
        const auto fields = fieldsOf(line);
        char32_t id = 0;
        if (!characterCode(fields, "id", id)) {
            log("BMFont: %s: a char without a character code 0..0x10FFFF; skipped", _fntPath.c_str());
            return;
        }
        Glyph glyph;
        glyph.rect = Rect(number(fields, "x"), number(fields, "y"), number(fields, "width"), number(fields, "height"));
        glyph.xOffset = number(fields, "xoffset");
        glyph.yOffset = number(fields, "yoffset");
        glyph.xAdvance = number(fields, "xadvance");
        _glyphs[id] = glyph;
    } else if (startsWith(line, "kerning")) {
        const auto fields = fieldsOf(line);
        char32_t first = 0, second = 0;
        if (!characterCode(fields, "first", first) || !characterCode(fields, "second", second)) {
            log("BMFont: %s: a kerning pair without two character codes 0..0x10FFFF; skipped", _fntPath.c_str());
            return;
        }
        _kernings[{first, second}] = number(fields, "amount");
    } else if (startsWith(line, "common")) {
        const auto fields = fieldsOf(line);
        _lineHeight = number(fields, "lineHeight");
        _base = number(fields, "base");
        sawCommon = true;
    } else if (startsWith(line, "page")) {
        const auto fields = fieldsOf(line);
        auto file = fields.find("file");
        // Returning without setting sawPage makes initWithText fail unless another page line is
        // usable. With several usable ones, the last sets the atlas.
        if (file == fields.end() || file->second.empty()) return;
        // Only the file name is taken, always beside the .fnt, so a page entry cannot point elsewhere.
        std::string name = file->second;
        // Refuses ".." anywhere in the name, even in "a..b.png", as well as a leading "/".
        if (name.find("..") != std::string::npos || name[0] == '/') return;
        _atlasFile = ResourcePath::relativeTo(name, _fntPath);
        sawPage = true;
    }
}

// Null when the font lacks the character. The pointer leads into _glyphs, so it must not outlive
// this configuration.
const BMFontConfiguration::Glyph* BMFontConfiguration::glyph(char32_t c) const
{
    auto found = _glyphs.find(c);
    return found == _glyphs.end() ? nullptr : &found->second;
}

// The pair is ordered: an amount stored for "A" then "V" does not apply to "V" then "A". Unlisted
// pairs give 0.
float BMFontConfiguration::kerning(char32_t first, char32_t second) const
{
    if (_kernings.empty()) return 0;
    auto found = _kernings.find({first, second});
    return found == _kernings.end() ? 0.0f : found->second;
}

}  // namespace engine
