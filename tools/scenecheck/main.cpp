#include <cstdio>
#include <filesystem>

#include "SceneChecker.h"

// Checks each named scene file or folder of scene files; prints every error
// and exits with 1 when there was one.
int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: scenecheck FILE_OR_FOLDER...\n");
        return 2;
    }
    int errors = 0;
    for (int i = 1; i < argc; ++i) {
        SceneChecker checker;
        std::string target = argv[i];
        auto found = std::filesystem::is_directory(target) ? checker.checkFolder(target) : checker.checkFile(target);
        for (const std::string& line : found) std::printf("%s\n", line.c_str());
        errors += static_cast<int>(found.size());
    }
    return errors ? 1 : 0;
}
