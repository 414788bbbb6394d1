#pragma once
#include <cstdint>
#include <filesystem>
#include <string>

#include "base/RefPtr.h"

namespace engine {
class Dictionary;
}

// The sprite-sheet bookkeeping shared by layers, sprites and popups: each
// records the sheets it loaded and, when it goes, frees the frames of those
// that nobody else still draws from.
class SpriteSheetRecord {
public:
    // Adds the name to the dictionary (created on first use) unless it is there.
    static void track(engine::RefPtr<engine::Dictionary>& dict, const std::string& name);
    // track, then the sheet's frames into the shared frame cache.
    static void preload(engine::RefPtr<engine::Dictionary>& dict, const std::string& name);
    // Frees the sheet's frames when only they and the texture cache hold its
    // texture; a recorded start-up sheet is never freed.
    static void unload(engine::Dictionary* dict, const std::string& name);
    // Unloads every recorded sheet, then drops textures nothing uses.
    static void unloadAll(engine::Dictionary* dict);

    // The sheets loaded at start-up that every button and bar draws from.
    static bool isPinned(const std::string& name);

private:
    // What unloading needs of a sheet file: its frame count and its texture's
    // path. Read again only when the file changes, since every sprite that
    // goes away asks; the disk is asked only after FileUtils has forgotten its
    // look-ups (files change through it, or it is told).
    struct SheetFacts {
        long frameCount = 0;
        std::string texturePath;  // "" when the file lacks what unloading needs
        std::filesystem::file_time_type writeTime;
        std::uintmax_t size = 0;
        unsigned long generation = 0;  // FileUtils' look-up generation when last checked
    };
    static const SheetFacts& factsOf(const std::string& name);
};
