#pragma once
#include <filesystem>
#include <string>

#include "textures/Image.h"

namespace visualtest {

// A fresh folder for one test's files, below the build tree.
inline std::string scratchFolder(const std::string& name)
{
    const std::filesystem::path folder = std::filesystem::path(GILDMARCH_BINARY_DIR) / "visual-test-files" / name;
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder.string();
}

// Writes a one-colour PNG and answers its path.
inline std::string writePng(const std::string& folder, const std::string& name, int w, int h,
                            uint8_t r = 200, uint8_t g = 100, uint8_t b = 50, uint8_t a = 255)
{
    const std::string path = folder + "/" + name;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    engine::Image::createFilled(w, h, r, g, b, a)->saveToPNG(path);
    return path;
}

inline void writeText(const std::string& path, const std::string& text)
{
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    FILE* f = std::fopen(path.c_str(), "wb");
    std::fwrite(text.data(), 1, text.size(), f);
    std::fclose(f);
}

}  // namespace visualtest
