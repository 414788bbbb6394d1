#pragma once
#include <string>

#include "UIElement/MZPopup.h"

namespace engine {
class LabelBMFont;
}

// The credits picture over the whole window with four small lines on it:
// the player ID, the account's secret code, the app's version and build,
// and the last applied patch. A tap anywhere closes it; while it shows,
// the hub's bars are slid away.
class CreditPagePopup : public MZPopup {
public:
    static constexpr int IDENTITY = 45;
    // Auto-released; the caller shows it.
    static CreditPagePopup* create();

    // The credits picture; its size is the popup's.
    engine::Node* initBackground() override;
    // An invisible item of the window's size: any tap closes.
    MZMenuItem* initCloseItem() override;
    void load() override;
    void show(RQPopupDelegate* delegate) override;
    void hideFinished() override;

    // The four lines, top to bottom: ID, secret code, patch, version.
    engine::LabelBMFont* lineAt(int index) const;

private:
    void addLine(int index, const std::string& text, const engine::Vec2& anchor, const engine::Vec2& position);
};
