#pragma once

// The community's own screens over the game.
class KTPlayC {
public:
    // Opens the community panel; the game goes on when it closes.
    static void show();
    static bool isShowing();
};
