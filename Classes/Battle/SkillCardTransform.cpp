/*
 * Picks the cards a cast will change and, separately, hands over the parameters that describe the
 * change. The kind in parameter 0 decides whether the cards come from the player's deck or the
 * middle board, and which option flags narrow the choice.
 */
#include "Battle/SkillCardTransform.h"

#include "Core/ParamObject.h"

SkillCardTransform* SkillCardTransform::skill(engine::Dictionary* dict)
{
    auto* made = new SkillCardTransform();
    made->loadDataFromGeneralDict(dict);
    made->autorelease();
    return made;
}
#include "Core/GameManager.h"
#include "Deck/CardObject.h"
#include "Deck/DeckManager.h"

engine::Array* SkillCardTransform::getCardTransformArry(CardObject* card)
{
    if (!card) return nullptr;
    DeckManager* deck = DeckManager::sharedManager();
    ParamObject* options = ParamObject::create();
    int target = static_cast<int>(getParamFloat(1));
    switch (getParamUnsigned(0)) {
    case 0:
        // For kind 0, parameter 1 is the number of cards to take; the other kinds use it to choose
        // the source.
        return deck->getRandomCardArryFromPlayerDeck(target, options);
    case 1: {
        int count = static_cast<int>(getParamFloat(2));
        // A count of 0 or less is replaced by 99, so an unset parameter doesn't ask for no cards.
        if (count <= 0) count = 99;
        float suitParam = getParamFloat(3);
        // Parameter 3 counts suits from 1: a 3 becomes index 2, and 0 or less means no suit. The
        // range check below keeps an index outside the enum from being cast to a suit.
        int suitIndex = suitParam > 0.0f ? static_cast<int>(suitParam) - 1 : CardSuit_None;
        CardSuit suit = suitIndex >= CardSuit_Club && suitIndex < CardSuit_None ? static_cast<CardSuit>(suitIndex)
                                                                                : CardSuit_None;
        options->_values[0] = static_cast<float>(GameManager::getAttributeTypeFromCardSuit(suit));
        options->_values[2] = card->cardBoardPos.x;
        options->_values[3] = card->cardBoardPos.y;
        options->_flags[3] = options->_flags[4] = options->_flags[5] = options->_flags[9] = true;
        if (target == 0) return deck->getRandomCardArryFromPlayerDeck(count, options);
        if (target == 1) options->_flags[8] = true;
        return deck->getRandomCardArryFromMiddleBoard(count, options);
    }
    case 2:
        options->_flags[2] = options->_flags[3] = options->_flags[4] = options->_flags[5] = options->_flags[6] = true;
        if (target == 0) return deck->getRandomCardArryFromPlayerDeck(10, options);
        return deck->getRandomCardArryFromMiddleBoard(10, options);
    default:
        return nullptr;
    }
}

ParamObject* SkillCardTransform::getAttackSkillCastValueToCard()
{
    ParamObject* bag = ParamObject::create();
    // Copied raw, kind included, so the receiver finds each parameter under its own index.
    for (int i = 0; i < 8; ++i) bag->_values[i] = getParamFloat(i);
    return bag;
}
