/*
 * Resolves a font name to a file path and then to a shared FontFace. A name in the table is tried
 * candidate by candidate, the font folder being checked before each candidate's own path; a name
 * outside the table that ends like a font file is taken as a path. faceForName falls back to the
 * default name and then to the CJK candidates. Successful table lookups are remembered in
 * _resolvedNames, which must be cleared whenever the table or the font folder changes.
 */
#include "labels/FontCatalog.h"

#include "base/Log.h"
#include "labels/FontFace.h"
#include "platform/FileUtils.h"
#include "textures/ResourcePath.h"

namespace engine {

namespace {
const char* const kDefaultFontName = "Arial";

// Remembered by FileUtils: labels ask for their faces at every layout.
bool isFile(const std::string& path)
{
    return FileUtils::getInstance()->isRegularFile(path);
}

std::string baseName(const std::string& path)
{
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool looksLikeFontFile(const std::string& name)
{
    const auto dot = name.find_last_of('.');
    if (dot == std::string::npos) return false;
    const std::string ext = name.substr(dot);
    return ext == ".ttf" || ext == ".otf" || ext == ".ttc" || ext == ".TTF" || ext == ".OTF";
}
}  // namespace

FontCatalog* FontCatalog::getInstance()
{
    static FontCatalog instance;
    return &instance;
}

FontCatalog::FontCatalog()
{
    const std::string liberation = "/usr/share/fonts/truetype/liberation/";
    const std::string liberation2 = "/usr/share/fonts/truetype/liberation2/";
    const std::string comic = "/usr/share/fonts/opentype/comic-neue/";
    // Order matters here: findCandidate returns the first file that exists, so the second
    // directory counts when the first lacks the file.
    _names["Arial"] = {liberation + "LiberationSans-Regular.ttf", liberation2 + "LiberationSans-Regular.ttf"};
    // Aliases copy the list as it stands now, so remapping "Arial" later through mapName leaves
    // "ArialMT" and "Helvetica" on these files.
    _names["ArialMT"] = _names["Arial"];
    _names["Helvetica"] = _names["Arial"];
    _names["Arial-BoldMT"] = {liberation + "LiberationSans-Bold.ttf", liberation2 + "LiberationSans-Bold.ttf"};
    _names["Arial Bold"] = _names["Arial-BoldMT"];
    _names["Marker Felt"] = {comic + "ComicNeue-Regular.otf", comic + "ComicNeue-Bold.otf"};
    _names["MarkerFelt-Thin"] = _names["Marker Felt"];
    _names["MarkerFelt-Wide"] = {comic + "ComicNeue-Bold.otf", comic + "ComicNeue-Regular.otf"};
    _fallbackCandidates = {"/usr/share/fonts/truetype/wqy/wqy-microhei.ttc",
                           "/usr/share/fonts/truetype/wqy/wqy-zenhei.ttc"};
}

void FontCatalog::mapName(const std::string& fontName, const std::vector<std::string>& candidates)
{
    _names[fontName] = candidates;
    // A remembered path may come from the candidates just replaced.
    _resolvedNames.clear();
}

std::string FontCatalog::findCandidate(const std::vector<std::string>& candidates) const
{
    for (const std::string& candidate : candidates) {
        if (!_fontFolder.empty()) {
            // The candidate's directory is dropped: with the folder "fonts", the first Arial
            // candidate is looked for as "fonts/LiberationSans-Regular.ttf".
            const std::string local = _fontFolder + "/" + baseName(candidate);
            if (isFile(local)) return local;
        }
        if (isFile(candidate)) return candidate;
    }
    return "";
}

std::string FontCatalog::fileForName(const std::string& fontName) const
{
    auto found = _names.find(fontName);
    if (found != _names.end()) {
        auto resolved = _resolvedNames.find(fontName);
        if (resolved != _resolvedNames.end()) return resolved->second;
        std::string file = findCandidate(found->second);
        // A miss is not stored, so the candidates are walked again on the next call.
        if (!file.empty()) _resolvedNames[fontName] = file;
        return file;
    }
    if (looksLikeFontFile(fontName)) {
        if (!_fontFolder.empty() && isFile(_fontFolder + "/" + baseName(fontName))) {
            return _fontFolder + "/" + baseName(fontName);
        }
        return ResourcePath::fullPathFor(fontName);
    }
    return "";
}

FontFace* FontCatalog::faceForName(const std::string& fontName)
{
    const std::string file = fileForName(fontName);
    if (!file.empty()) {
        // A file that exists but that FreeType cannot open gives null here and continues to the
        // default font.
        if (FontFace* face = FontFace::faceForFile(file)) return face;
    }
    log("FontCatalog: no font named %s, using %s", fontName.c_str(), kDefaultFontName);
    const std::string fallback = fileForName(kDefaultFontName);
    // The CJK face stands in when no candidate of the default name is on disk.
    return fallback.empty() ? fallbackFace() : FontFace::faceForFile(fallback);
}

FontFace* FontCatalog::fallbackFace()
{
    const std::string file = findCandidate(_fallbackCandidates);
    return file.empty() ? nullptr : FontFace::faceForFile(file);
}

}  // namespace engine
