#include "Deck/CardSprite.h"

#include "Deck/CardObject.h"

CardSprite* CardSprite::create()
{
    return engine::createAutoreleased<CardSprite>();
}

bool CardSprite::init()
{
    if (!Node::init()) return false;
    bgSprite = engine::Node::create();
    addChild(bgSprite);
    return true;
}

void CardSprite::setNormalCardSprite(int, int) { _face = Face_Normal; }
void CardSprite::setJokerSprite() { _face = Face_Joker; }
void CardSprite::setDevilCardSprite(int, int, int) { _face = Face_Devil; }

void CardSprite::setBlankCard()
{
    _specialEffect = SpecialCardType_Blank;
    _numberShown = false;
}

void CardSprite::setPoisonCard() { _specialEffect = SpecialCardType_Poison; }
void CardSprite::setBombCard() { _specialEffect = SpecialCardType_Bomb; }
void CardSprite::setTrapCard() { _specialEffect = SpecialCardType_Trap; }
void CardSprite::resetBlankCard() { _numberShown = true; }
void CardSprite::resetSpecialCard() { _specialEffect = SpecialCardType_None; }
