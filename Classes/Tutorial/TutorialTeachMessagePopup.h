#pragma once
#include "Tutorial/TutorialMessagePopup.h"
#include "base/RefPtr.h"

namespace engine {
class Array;
}

// The lesson of a poker hand: the message with a subtitle (the hand's name)
// and the three cards of the board's bottom row fanned above the panel,
// whose numbers or suits can blink one card after the other.
class TutorialTeachMessagePopup : public TutorialMessagePopup {
public:
    static TutorialTeachMessagePopup* create(TutorialState step);
    ~TutorialTeachMessagePopup() override;

    virtual bool initTutorialTeachMessagePopup();

    // Blink every card's number, every card's number but the first one's, or every card's suit.
    void set3NumFlashAnim();
    void set2NumFlashAnim();
    void setSuitFlashAnim();

    engine::LabelBMFont* getSubtitleLabel() const { return subtitleLabel.get(); }
    // The card pictures (CardSprite) in the bottom row's order.
    engine::Array* getCardSprites() const { return cardSprites.get(); }

private:
    void addSubtitle();
    void addBottomRowCards();
    void flash(int firstCard, bool suits);

    engine::RefPtr<engine::LabelBMFont> subtitleLabel;
    engine::RefPtr<engine::Array> cardSprites;
};
