#pragma once
#include "base/RefPtr.h"
#include "menus/MenuItem.h"

class CardSprite;
class Item;
namespace engine {
class Sprite;
}

// One of the sixteen tappable cards of the draw board. It shows the card it
// holds face up, covered, flipping, flashing or glowing, and remembers which
// card that is and whether the player has seen it turned up. Every animation
// answers how long it runs so that the board can wait for it. A tap calls the
// target's callback with the card; a pressed card has no pressed look.
//
// The pictures, back to front: gold glow (rarity 5), rarity frame, hold glow,
// face, back, white cover, all at the centre of the 75.5 x 92 area.
class DrawCardChoiceItem : public engine::MenuItem {
public:
    static constexpr float kWidth = 75.5f;
    static constexpr float kHeight = 92;

    // Auto-released; null when the menu item cannot be made.
    static DrawCardChoiceItem* create(engine::Ref* target, engine::SEL_MenuHandler selector);
    ~DrawCardChoiceItem() override;

    // Builds the hold glow, the back, the white cover and the gold glow.
    virtual bool initItem(engine::Ref* target, engine::SEL_MenuHandler selector);

    // Puts the card's face on (null clears the card: no face, item id -1).
    void setID(Item* card);

    // Each answers its length in seconds.
    float animateCover(bool animated);   // face down: 1.0 animated, else at once
    float animateReveal(bool animated);  // face up, frame and gold glow: 0.5
    float animateShow();                 // white flash, face shown under it: 1.3
    float animateHide();                 // flash and shrink away: 0.5
    float animateHideBack();             // the back fades out: 0.25
    float animateShowBack();             // the back fades in: 0.25

    // Held for an extra pick: the highlight at full opacity, no pulse.
    void pickHold(bool hold);
    // A card that may be picked pulses its highlight (1 s in, 1 s out). Only
    // the first card made available since the flag was last cleared plays the
    // pick sound at the start of each pulse.
    void setAvailable(bool available);

    void callbackSetReveal(engine::Node* node, void* data);
    void callbackSetCardVisible(engine::Node* node, void* data);

    void selected() override { engine::MenuItem::selected(); }
    void unselected() override { engine::MenuItem::unselected(); }

    virtual bool getIsRevealed() const { return _isRevealed; }
    virtual bool getHold() const { return _hold; }
    virtual int getItemID() const { return _itemID; }
    virtual bool getIsElement() const { return _isElement; }
    virtual void setIsElement(bool element) { _isElement = element; }
    virtual bool getIsDevil() const { return _isDevil; }
    virtual void setIsDevil(bool devil) { _isDevil = devil; }
    virtual bool getShowGoldEffect() const { return _showGoldEffect; }
    virtual void setShowGoldEffect(bool show) { _showGoldEffect = show; }

    engine::Sprite* getGoldGlow() const { return _goldGlow.get(); }
    engine::Sprite* getRarityFrame() const { return _rarityFrame.get(); }
    engine::Sprite* getHoldGlow() const { return _holdGlow.get(); }
    CardSprite* getCardFace() const { return _cardFace.get(); }
    engine::Sprite* getCardBack() const { return _cardBack.get(); }
    engine::Sprite* getWhiteCover() const { return _whiteCover.get(); }

    // Shared by the sixteen cards: set once a glow loop carries the pick sound.
    static bool hasGlowSoundCard;

    // The frame of a rarity's border, or null when the rarity has none.
    static const char* rarityFrameName(int rarity);

private:
    engine::Sprite* addPicture(const char* frame, int z, bool fit);
    float backScale() const;
    float faceScale() const;

    engine::RefPtr<engine::Sprite> _goldGlow;
    engine::RefPtr<engine::Sprite> _rarityFrame;
    engine::RefPtr<engine::Sprite> _holdGlow;
    engine::RefPtr<CardSprite> _cardFace;
    engine::RefPtr<engine::Sprite> _cardBack;
    engine::RefPtr<engine::Sprite> _whiteCover;
    bool _isRevealed = false;
    bool _hold = false;
    int _itemID = -1;
    bool _isElement = false;
    bool _isDevil = false;
    bool _showGoldEffect = false;
};
