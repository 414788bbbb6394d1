/*
 * Turns short card texts into card objects and back, and puts the shared deck and game managers
 * into a known state around each battle test. Tests lay a board or give a hand through makeCard(),
 * run the model, then compare its cards as text. The deck is one shared object, so SetUp() and
 * TearDown() both clean it to keep tests apart.
 */
#include "BattleFixture.h"

#include <cstring>

#include "Battle/PlayerMain.h"
#include "Core/GameManager.h"
#include "Deck/CardSprite.h"
#include "base/AutoreleasePool.h"
#include "base/Random.h"
#include "base/String.h"

namespace {
// The position in each table is cast straight to CardSuit or CardNum, so the order must match
// those enums.
const char* kSuits[4] = {"♣", "♦", "♥", "♠"};
const char* kNums[13] = {"A", "2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K"};
}  // namespace

CardObject* makeCard(const std::string& text)
{
    if (text == "Jo") return CardObject::jokerCard();
    if (text == "__") return CardObject::blankCard();
    // The suit is matched at the end and the rest is the number. "10♥" matches suit 2; with its
    // three UTF-8 bytes cut off, "10" is entry 9 of the numbers.
    for (int s = 0; s < 4; ++s) {
        size_t len = std::strlen(kSuits[s]);
        if (text.size() <= len || text.compare(text.size() - len, len, kSuits[s]) != 0) continue;
        std::string num = text.substr(0, text.size() - len);
        for (int n = 0; n < 13; ++n)
            if (num == kNums[n]) return CardObject::normalCard(static_cast<CardNum>(n), static_cast<CardSuit>(s));
    }
    // Marks the test as failed but still returns a card, so callers need not handle null.
    ADD_FAILURE() << "bad card text " << text;
    return CardObject::blankCard();
}

engine::Array* makeCards(std::initializer_list<const char*> texts)
{
    engine::Array* cards = engine::Array::create();
    for (const char* text : texts) cards->addObject(makeCard(text));
    return cards;
}

std::string cardsText(engine::Array* cards)
{
    // A null array reads "(none)", while an empty one gives an empty text.
    if (!cards) return "(none)";
    std::string text;
    for (engine::Ref* object : *cards) {
        if (!text.empty()) text += " ";
        if (auto* s = dynamic_cast<engine::String*>(object))
            text += s->getString();
        else if (auto* card = dynamic_cast<CardObject*>(object))
            text += card->isNullCard() ? "__" : card->getCardString();
    }
    return text;
}

void BattleFixture::SetUp()
{
    DeckManager::debugPrints = true;
    deck()->cleanDeck();
    deck()->resetCardLock();
    deck()->resetPokerHandResult();
    GameManager* gm = GameManager::sharedManager();
    gm->_activePlayer = gm->getPlayer();
    setTutorialCheckpoint(102);
    enterBattleState(false);
}

void BattleFixture::TearDown()
{
    deck()->cleanDeck();
    // Ends any script set by scriptRandom(), so it does not reach the next test.
    engine::Random::useSystemRandom();
    engine::AutoreleasePool::getInstance()->clear();
}

void BattleFixture::layBoard(std::initializer_list<const char*> cells)
{
    // A wrong count fails the test and leaves only this function; the calling test goes on.
    ASSERT_EQ(cells.size(), 9u);
    int index = 0;
    for (const char* text : cells) {
        // Cell 5 becomes x 2, y 1: the last column of the middle row. The index moves on before
        // blanks are skipped, so a "__" still uses up its cell.
        int x = index % 3, y = index / 3;
        ++index;
        if (std::string(text) == "__") continue;
        CardObject* card = makeCard(text);
        card->cardBoardPos = engine::Vec2(static_cast<float>(x), static_cast<float>(y));
        deck()->transferCard(card, CardBelongTo_Board);
    }
}

void BattleFixture::giveHand(std::initializer_list<const char*> cards)
{
    for (const char* text : cards) deck()->transferCard(makeCard(text), CardBelongTo_PlayerHand);
}

void BattleFixture::scriptRandom(std::vector<uint32_t> values)
{
    engine::Random::script(values);
}

std::string BattleFixture::cellText(int x, int y)
{
    CardObject* card = deck()->cardAt(x, y);
    // Keeps a cell without a card object apart from one holding a blank filler.
    if (!card) return "(none)";
    return card->isNullCard() ? "__" : card->getCardString();
}

void BattleFixture::enterBattleState(bool battle)
{
    GameManager::sharedManager()->_curGameState = battle ? 2 : 7;
}

void BattleFixture::setTutorialCheckpoint(int checkpoint)
{
    GameManager::sharedManager()->getGameData()->tutorialStartState = checkpoint;
}
