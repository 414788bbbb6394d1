#pragma once
#include <string>
#include <vector>

#include "RequestWorld.h"
#include "Panel/DrawCardPanel.h"

namespace drawshoptest {

// The request world with the draw and shop sheets, the sound effects on the
// search path and the game's popup manager: popups are shown and queued as
// the game does, taps land on a node's place in the window, and answers go
// through the completions after the network wait ends.
class DrawShopWorld : public requesttest::RequestWorld {
public:
    DrawShopWorld();

    GamePopupManager* popups() const { return GamePopupManager::sharedInstance(); }
    // Shows the popup on the scene with the journal delegate.
    void showPopup(RQPopup* popup, RQPopupDelegate* owner = nullptr);
    RQPopup* top() const { return popups()->topOfStack(); }
    // Taps the middle of a node, wherever it sits.
    void tapNode(engine::Node* node);
    // The answer of an action, handed to its completion as the transport would.
    void reply(const std::string& actionKey, const std::string& resBody);
    // How many times an effect file was asked to play since the last clear.
    int playedSounds(const std::string& file) const;
    void clearSounds();
    void advance(float seconds) { clock.advance(seconds); }

    // A draw answer with these results ({itemType, itemId} pairs as JSON).
    static std::string drawAnswer(const std::string& results, bool isResume = false, int nextDrawIndex = 0,
                                  int available = 1, int gems = 40);
    // Sixteen devil cards with these ids (padded with devil 1).
    static std::string devils(const std::vector<int>& ids);

    // A gem panel shown and answered with the results; its board is then shown.
    DrawCardPanel* openPanel(const std::string& answer, LuckyDrawType type = LuckyDrawType_GemDraw, bool ten = false);
    // Runs the show of a new draw: StartUp, Intro, LoadDeck, ShowDeck (8.5 s).
    void runToShowDeck();
    // ConfirmDeck's shuffle to PickCard (3.8 s).
    void runShuffle();

    engine::RefPtr<DrawCardPanel> panel;
};

}  // namespace drawshoptest
