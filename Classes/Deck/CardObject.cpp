/*
 * Creates the cards of a battle and keeps their logical state apart from the sprite that shows
 * them. The factories share makeCard, which sets kind, rank, suit and place and may attach a
 * sprite; initSprite later gives that sprite its face. Special effects and transformations change
 * the card's fields, with the former identity kept in the pre fields until a reset restores it.
 * Sprite methods tolerate a card without a sprite, so the game logic can also run on cards that
 * are not shown.
 */
#include "Deck/CardObject.h"

#include "Core/GameConstants.h"
#include "Core/GameManager.h"
#include "Core/ParamObject.h"
#include "Deck/CardSprite.h"
#include "base/Log.h"

using engine::Vec2;

// A new card must start off the board, or isCardInCardBoard would count it as placed.
CardObject::CardObject() : cardBoardPos(NullBoardPoint) {}

CardObject::~CardObject()
{
    // This has to come before removeSprite, which clears the sprite pointer.
    if (sprite) sprite->setAnimationManager(nullptr);
    removeSprite();
}

// The sprite is created without being told the card's face; call initSprite after the fields are
// final to draw it.
CardObject* CardObject::makeCard(CardType type, CardNum num, CardSuit suit, CardBelongTo place, bool withSprite)
{
    CardObject* card = new CardObject();
    card->autorelease();
    card->cardType = type;
    card->cardNum = num;
    card->cardSuit = suit;
    card->belongTo = place;
    if (withSprite) card->setSprite(CardSprite::create());
    return card;
}

CardObject* CardObject::normalCard(CardNum num, CardSuit suit)
{
    return makeCard(CardType_Normal, num, suit, CardBelongTo_Deck, true);
}

CardObject* CardObject::jokerCard()
{
    return makeCard(CardType_Joker, CardNum_None, CardSuit_None, CardBelongTo_Deck, true);
}

CardObject* CardObject::potionCard()
{
    return makeCard(CardType_Potion, CardNum_None, CardSuit_None, CardBelongTo_Deck, true);
}

CardObject* CardObject::blankCard()
{
    return makeCard(CardType_Blank, CardNum_None, CardSuit_None, CardBelongTo_None, false);
}

// Rank and suit come from the game manager, and the type stays normal. What makes it a devil card
// is a devilID of 0 or more.
CardObject* CardObject::devilCard(int devilId)
{
    GameManager* gm = GameManager::sharedManager();
    CardObject* card = makeCard(CardType_Normal, static_cast<CardNum>(gm->getDevilCardNum(devilId)),
                                static_cast<CardSuit>(gm->getDevilCardSuit(devilId)), CardBelongTo_None, true);
    card->devilID = devilId;
    card->skillID = gm->getSkillIDFromDevilID(devilId);
    return card;
}

// The card holds the references; these getters lend a plain pointer without passing one on.
ParamObject* CardObject::getSkillParamObjectToPlayer() const { return skillParamObjectToPlayer.get(); }
void CardObject::setSkillParamObjectToPlayer(ParamObject* param) { skillParamObjectToPlayer = param; }
ParamObject* CardObject::getSkillParamObjectToDevil() const { return skillParamObjectToDevil.get(); }
void CardObject::setSkillParamObjectToDevil(ParamObject* param) { skillParamObjectToDevil = param; }
CardSprite* CardObject::getSprite() const { return sprite.get(); }
// Only the held reference changes. The former sprite is not taken out of its parent here, which is
// removeSprite's work.
void CardObject::setSprite(CardSprite* newSprite) { sprite = newSprite; }

// A null card is one whose cardType is blank. That differs from isBlankCard, which looks at the
// special effect, so a card blanked by an effect can still get a face here.
void CardObject::initSprite()
{
    if (isNullCard()) return;
    if (!sprite) setSprite(CardSprite::create());
    if (!sprite) return;
    // Devil cards are normal cards too, so this test must come first or they would be drawn as
    // plain poker cards.
    if (isDevilCard())
        sprite->setDevilCardSprite(devilID, cardNum, cardSuit);
    else if (isNormalCard())
        sprite->setNormalCardSprite(cardNum, cardSuit);
    else if (isJokerCard())
        sprite->setJokerSprite();
}

// With no special effect the sprite is left as it is; the earlier look comes back through
// resetSpecialCardAnim.
void CardObject::setSpecialCardSprite()
{
    if (!sprite) return;
    switch (specialCardType) {
    case SpecialCardType_Blank: sprite->setBlankCard(); break;
    case SpecialCardType_Poison: sprite->setPoisonCard(); break;
    case SpecialCardType_Bomb: sprite->setBombCard(); break;
    case SpecialCardType_Trap: sprite->setTrapCard(); break;
    default: break;
    }
}

// The card's own reference keeps the sprite alive while it leaves its parent, and is dropped
// afterwards. A second call does nothing.
void CardObject::removeSprite()
{
    if (!sprite) return;
    sprite->removeFromParentAndCleanup(true);
    sprite = nullptr;
}

bool CardObject::isShowingCardBack() const
{
    return sprite && sprite->isShowingCardBack();
}

// Resets only the picture. The special type and value stay set until resetSpecialCard clears them.
void CardObject::resetSpecialCardAnim()
{
    if (!sprite) return;
    sprite->resetBlankCard();
    if (sprite->bgSprite) sprite->bgSprite->stopAllActions();
    sprite->setColor(engine::Color3B::WHITE);
    sprite->resetSpecialCard();
}

// Row 2 is the bottom one, because y counts from the top.
bool CardObject::isCardBoardPosBotLeft() const { return cardBoardPos == Vec2(0, 2); }
bool CardObject::isCardBoardPosBotMiddle() const { return cardBoardPos == Vec2(1, 2); }
bool CardObject::isCardBoardPosBotRight() const { return cardBoardPos == Vec2(2, 2); }
// Any position other than the null point counts as on the board, even one for which
// getCardBoardIndex answers -1.
bool CardObject::isCardInCardBoard() const { return cardBoardPos != NullBoardPoint; }
void CardObject::resetCardBoardPos() { cardBoardPos = NullBoardPoint; }

// Coordinates must match a cell exactly: (1, 2) gives 2 * 3 + 1 = 7, while the null board point
// matches none and gives -1.
int CardObject::getCardBoardIndex() const
{
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x)
            if (cardBoardPos == Vec2(static_cast<float>(x), static_cast<float>(y))) return y * 3 + x;
    return -1;
}

// Uses the current suit, so the answer can change when resetTransformCard puts the former suit
// back.
int CardObject::getAttributeType() const
{
    return GameManager::sharedManager()->getAttributeTypeFromCardSuit(cardSuit);
}

void CardObject::resetTransformCard()
{
    // Marks a card that is not transformed. Without this return, a second reset would overwrite
    // the real type, rank and suit with the empty values stored below.
    if (preCardType == CardType_None) return;
    isSpecialPending = false;
    cardType = preCardType;
    cardNum = preCardNum;
    cardSuit = preCardSuit;
    preCardType = CardType_None;
    preCardNum = CardNum_None;
    preCardSuit = CardSuit_None;
}

void CardObject::resetSpecialCard(bool resetAnim)
{
    // Must run before the special type is cleared, since isBlankCard reads it; in the other order
    // the former identity would never be restored.
    if (isBlankCard()) resetTransformCard();
    specialCardType = SpecialCardType_None;
    specialCardValue = 0;
    if (resetAnim) resetSpecialCardAnim();
}

std::string CardObject::getCardString() const
{
    // Jokers are made without a suit, so they are answered before the suit test.
    if (isJokerCard()) return "Jo";
    // Keeps suits outside the range away from the name lookup below.
    if (cardSuit < CardSuit_Club || cardSuit > CardSuit_Spade) return "";
    const char* symbol = CardSuitNames.at(cardSuit);
    char text[32];
    if (cardNum == CardNum_A)
        snprintf(text, sizeof text, "A%s", symbol);
    else if (cardNum >= CardNum_2 && cardNum <= CardNum_10)
        snprintf(text, sizeof text, "%d%s", cardNum + 1, symbol);
    else if (cardNum == CardNum_J)
        snprintf(text, sizeof text, "J%s", symbol);
    else if (cardNum == CardNum_Q)
        snprintf(text, sizeof text, "Q%s", symbol);
    else if (cardNum == CardNum_K)
        snprintf(text, sizeof text, "K%s", symbol);
    else
        snprintf(text, sizeof text, "%s", symbol);
    std::string result = text;
    if (isPotionCard()) result = "Po" + result;
    return result;
}

// Cards with an empty text, such as those from blankCard, share one log line.
void CardObject::printCard() const
{
    std::string text = getCardString();
    if (text.empty())
        engine::log("NULL/BLANK CARD");
    else
        engine::log("%s", text.c_str());
}
