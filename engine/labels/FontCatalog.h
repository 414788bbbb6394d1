#pragma once
#include <map>
#include <string>
#include <vector>

namespace engine {

class FontFace;

// Turns the font names the game uses into font files on this machine:
// "Arial" is Liberation Sans (same metrics), "Marker Felt" a free hand-lettered
// face, and any character the chosen face lacks (Chinese text) comes from the
// CJK fallback. No fontconfig: fixed candidate paths plus a font folder setting.
class FontCatalog {
public:
    static FontCatalog* getInstance();

    // The face for a font name or font file ("Arial", "fonts/x.ttf"); an unknown
    // name logs "FontCatalog: no font named <name>, using Arial" and answers the
    // default face; null only when no usable font exists at all.
    FontFace* faceForName(const std::string& fontName);
    // The face for characters the named face lacks; null when none is installed.
    FontFace* fallbackFace();

    // A folder searched first for font files (by file name), e.g. a bundled copy.
    void setFontFolder(const std::string& folder)
    {
        _fontFolder = folder;
        _resolvedNames.clear();
    }
    const std::string& getFontFolder() const { return _fontFolder; }
    // Adds or replaces a name → candidate file names mapping.
    void mapName(const std::string& fontName, const std::vector<std::string>& candidates);
    // The file a name resolves to, "" when none of its candidates exists.
    std::string fileForName(const std::string& fontName) const;

private:
    FontCatalog();
    std::string findCandidate(const std::vector<std::string>& candidates) const;

    std::map<std::string, std::vector<std::string>> _names;
    std::vector<std::string> _fallbackCandidates;
    std::string _fontFolder;
    // Named fonts already found on disk: labels change text every frame, and
    // looking the files up each time costs a file-system call per candidate.
    mutable std::map<std::string, std::string> _resolvedNames;
};

}  // namespace engine
