#pragma once
#include <string>

#include "Core/GameConstants.h"
#include "base/RefPtr.h"
#include "scene/Node.h"

class CardSprite;
class ParamObject;

enum CardType {
    CardType_Blank = 0,  // the filler of an empty board cell
    CardType_Normal = 1,  // a poker card; devil cards are normal cards too
    CardType_Joker = 2,
    CardType_Potion = 3,
    CardType_None = 4,  // the pre-transform kind of a card that is not transformed
};

enum SpecialCardType {
    SpecialCardType_None = 0,
    SpecialCardType_Blank = 1,
    SpecialCardType_Poison = 2,
    SpecialCardType_Bomb = 3,
    SpecialCardType_Trap = 4,
};

enum CardBelongTo {
    CardBelongTo_Deck = 0,
    CardBelongTo_PlayerHand = 1,
    CardBelongTo_DevilCardHand = 2,
    CardBelongTo_Devil = 3,
    CardBelongTo_Board = 4,
    CardBelongTo_Discard = 5,
    CardBelongTo_None = 6,
};

// One card of a battle. It is a counted node that is never shown itself:
// its sprite is. Board cells are points (x column 0..2, y row 0..2 from the
// top); the null board point (-1000, -1000) marks a card off the board.
class CardObject : public engine::Node {
public:
    // Each answers a new auto-released card.
    static CardObject* normalCard(CardNum num, CardSuit suit);
    static CardObject* jokerCard();
    static CardObject* potionCard();
    static CardObject* blankCard();
    static CardObject* devilCard(int devilId);
    ~CardObject() override;

    virtual ParamObject* getSkillParamObjectToPlayer() const;
    virtual void setSkillParamObjectToPlayer(ParamObject* param);
    virtual ParamObject* getSkillParamObjectToDevil() const;
    virtual void setSkillParamObjectToDevil(ParamObject* param);
    virtual CardSprite* getSprite() const;
    virtual void setSprite(CardSprite* sprite);

    // Face and sprite.
    void initSprite();
    void setSpecialCardSprite();
    void removeSprite();
    bool isShowingCardBack() const;
    void resetSpecialCardAnim();

    // Board position.
    bool isCardBoardPosBotLeft() const;
    bool isCardBoardPosBotMiddle() const;
    bool isCardBoardPosBotRight() const;
    bool isCardInCardBoard() const;
    void resetCardBoardPos();
    // 0..8 (y * 3 + x), or -1 when the position is none of the nine cells.
    int getCardBoardIndex() const;

    bool isNullCard() const { return cardType == CardType_Blank; }
    bool isNormalCard() const { return cardType == CardType_Normal; }
    bool isNormalCardWithNoEffect() const { return isNormalCard() && specialCardType == SpecialCardType_None; }
    bool isJokerCard() const { return cardType == CardType_Joker; }
    bool isPotionCard() const { return cardType == CardType_Potion; }
    bool isDevilCard() const { return devilID >= 0; }
    bool isContainSpecialEffect() const { return specialCardType != SpecialCardType_None; }
    bool isBlankCard() const { return specialCardType == SpecialCardType_Blank; }
    bool isPoisonCard() const { return specialCardType == SpecialCardType_Poison; }
    bool isBombCard() const { return specialCardType == SpecialCardType_Bomb; }
    bool isTrapCard() const { return specialCardType == SpecialCardType_Trap; }

    int getAttributeType() const;
    void resetTransformCard();
    void resetSpecialCard(bool resetAnim);
    // "" when the card has no text (no suit and not a joker).
    std::string getCardString() const;
    void printCard() const;

    CardType cardType = CardType_Normal;
    CardSuit cardSuit = CardSuit_None;
    CardNum cardNum = CardNum_None;
    int devilID = -1;
    SpecialCardType specialCardType = SpecialCardType_None;
    int specialCardValue = 0;
    int skillGroup = 0;
    int skillID = -1;
    int selectedPos = -1;
    CardBelongTo belongTo = CardBelongTo_None;
    engine::Vec2 cardBoardPos;
    bool isTouchLocked = false;
    bool isDevilSelected = false;
    CardType preCardType = CardType_None;
    CardSuit preCardSuit = CardSuit_None;
    CardNum preCardNum = CardNum_None;
    bool isSpecialPending = false;
    bool isTipsMarked = false;
    bool isShineTips = false;

private:
    CardObject();
    static CardObject* makeCard(CardType type, CardNum num, CardSuit suit, CardBelongTo place, bool withSprite);

    engine::RefPtr<ParamObject> skillParamObjectToPlayer;
    engine::RefPtr<ParamObject> skillParamObjectToDevil;
    engine::RefPtr<CardSprite> sprite;
};
