/*
 * Declares a card sprite whose looks are set by one face call at a time, with the special mark
 * kept as separate state on top. Callers create it, pick a face, and may then add, play out or
 * reset a mark; the getters report the face, the kind and whether the number counts as shown. The
 * layers are public, exist from init onwards, and are shared by the face setters, so a change made
 * to one directly lasts until a setter touches it.
 */
#pragma once
#include <string>

#include "base/RefPtr.h"
#include "sprites/Sprite.h"
#include "UIBase/AnimSprite.h"

// The on-screen face of a card: poker card, joker, devil card, element card,
// hero picture or back, with a shine overlay and the icon of a special state.
class CardSprite : public AnimSprite {
public:
    // Names the last face set. Showing or hiding the back does not change it.
    enum Face { Face_None, Face_Normal, Face_Joker, Face_Devil, Face_Element, Face_Hero };

    static CardSprite* create();
    bool init() override;
    void setPosition(const engine::Vec2& position) override;
    using Node::setPosition;

    void setNormalCardSprite(int cardNum, int cardSuit);
    void setJokerSprite();
    // Pass CardNum_None or CardSuit_None to have both looked up from the devil id.
    void setDevilCardSprite(int devilId, int cardNum, int cardSuit);
    void setElementCardSprite(int elementCardId, bool show);
    void setHeroCardSprite(const std::string& fileName);
    void showCardBackSprite();
    void hideCardBackSprite();
    // Kept for callers that pass the wanted state.
    void showCardBackSprite(bool show) { show ? showCardBackSprite() : hideCardBackSprite(); }
    bool isShowingCardBack() const;
    void setCardOpacity(int opacity);
    void resetBlankCard();
    void setCardSpriteFadeAnim();

    void setBlankCard();
    void setPoisonCard();
    void setBombCard();
    void setTrapCard();
    // The icon must carry its SpecialCardType as tag; null is ignored.
    void addSpecialCardEffect(engine::Sprite* icon);
    void showCardEffectIcon(engine::Sprite* icon);
    void useAndRemoveSpecialCardEffect(engine::Sprite* sprite);
    void resetSpecialCard();
    void removeCardEffectIcon(engine::Sprite* icon);

    void runAnimations(const char* name, float delay) override;
    void runAnimations(const char* name) { runAnimations(name, 0); }
    bool isConsiderAsIdle() const;

    Face getFace() const { return _face; }
    int getSpecialEffect() const { return _specialEffect; }
    // False from a blank state until resetBlankCard.
    bool isNumberShown() const { return _numberShown; }

    // Owned here as well as by the node tree, so the pointers stay valid if a layer is taken out
    // of the card.
    engine::RefPtr<engine::Sprite> shineSprite;
    engine::RefPtr<engine::Sprite> bgSprite;
    engine::RefPtr<engine::Sprite> devilSprite;
    engine::RefPtr<engine::Sprite> frontSprite;
    engine::RefPtr<engine::Sprite> numSprite;
    engine::RefPtr<engine::Sprite> suitSprite;
    engine::RefPtr<engine::Sprite> smallSuitSprite;
    engine::RefPtr<engine::Sprite> cardBackSprite;
    engine::RefPtr<engine::Sprite> flashSprite;
    engine::RefPtr<engine::Sprite> effectIconSprite;
    engine::RefPtr<engine::Sprite> elementSprite;

    CardSprite() = default;
    ~CardSprite() override;

private:
    void initLayout();
    void showFaceLayers(bool number, bool suit, bool back, bool devil, bool front);
    engine::Sprite* makeIcon(int kind);

    Face _face = Face_None;
    // Set when an effect starts, before its icon shows, and cleared by resetSpecialCard.
    int _specialEffect = 0;  // a SpecialCardType
    bool _numberShown = true;
};
