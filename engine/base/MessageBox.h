#pragma once
#include <string>
#include <vector>

namespace engine {

// The engine's message box. Headless there is no one to click "OK", so a box
// never blocks: it logs "MessageBox: <title>: <text>" and is recorded, so
// tests can ask what the player would have seen.
class MessageBox {
public:
    struct Shown {
        std::string title;
        std::string text;
    };

    // Null texts are shown as empty texts.
    static void show(const char* text, const char* title);

    // Every box shown since the last clear(), oldest first.
    static std::vector<Shown> shown();
    static bool wasShown(const std::string& title, const std::string& text);
    static void clear();
};

// Free-function form for game code: messageBox(text, title).
void messageBox(const char* text, const char* title);

}  // namespace engine
