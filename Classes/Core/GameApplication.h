#pragma once
#include <string>
#include <vector>

#include "scene/Application.h"

// How the resource folder was chosen, kept in the system record.
enum ResolutionType {
    ResolutionType_SD = 1,
    ResolutionType_HD = 2,
    ResolutionType_FullHD = 3,
};

// The game's application object: its launch fixes the screen geometry, the
// asset search paths and the resource folder, the frame rate, loads the game
// state and shows the first scene; background and foreground suspend and
// resume the game.
class GameApplication : public engine::Application {
public:
    GameApplication() = default;

    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;

    // Appends the resource folder's subfolders, each as "<folder>/<sub>".
    void pushSubDirectorySearchPathForDirectory(std::vector<std::string>& paths, const char* folder);

    // The search paths and resolution type for a frame height (exposed for tests).
    static std::vector<std::string> searchPathsForFrameHeight(float height, int* resolutionType, float* contentScale);

    int getResolutionType() const { return _resolutionType; }

private:
    int _resolutionType = ResolutionType_SD;
};
