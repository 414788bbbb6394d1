#pragma once
#include "base/RefPtr.h"
#include "scene/Node.h"

// The on-screen face of a battle card. It knows which face it shows and the
// special effect put on it; pictures and animations come with the sprite sheets.
class CardSprite : public engine::Node {
public:
    enum Face { Face_None, Face_Normal, Face_Joker, Face_Devil };

    static CardSprite* create();
    bool init() override;

    void setNormalCardSprite(int cardNum, int cardSuit);
    void setJokerSprite();
    void setDevilCardSprite(int devilId, int cardNum, int cardSuit);
    void setBlankCard();
    void setPoisonCard();
    void setBombCard();
    void setTrapCard();
    // Number and suit shown again after a blank state.
    void resetBlankCard();
    // The special-effect icon hidden.
    void resetSpecialCard();
    void showCardBackSprite(bool show) { _showingBack = show; }
    bool isShowingCardBack() const { return _showingBack; }

    Face getFace() const { return _face; }
    int getSpecialEffect() const { return _specialEffect; }
    bool isNumberShown() const { return _numberShown; }

    engine::RefPtr<engine::Node> bgSprite;

    CardSprite() = default;

private:
    Face _face = Face_None;
    int _specialEffect = 0;  // a SpecialCardType
    bool _numberShown = true;
    bool _showingBack = false;
};
