// The magic circle under the board (resting breath, drag glow, the flash of
// a scoring line) and the combo tips: the marks on the cards that would
// complete a hand and the count of the lines that would score.
#include <cstdlib>
#include <string>

#include "Deck/CardObject.h"
#include "Deck/DeckManager.h"
#include "InGame/InGameLayer.h"
#include "labels/LabelBMFont.h"
#include "base/String.h"
#include "actions/DelayTime.h"
#include "actions/FadeTo.h"
#include "actions/RepeatForever.h"
#include "actions/Sequence.h"

using namespace engine;

namespace {
// Whether a placed card stands at the foot of the line: the bottom-left
// cell for the left column and the rising diagonal, the bottom-middle cell
// for the middle column, the bottom-right cell for the right column and the
// falling diagonal.
bool standsAtFootOf(const CardObject* card, int line)
{
    switch (line) {
    case CheckLine_LeftColumn:
    case CheckLine_RisingDiagonal: return card->isCardBoardPosBotLeft();
    case CheckLine_MiddleColumn: return card->isCardBoardPosBotMiddle();
    case CheckLine_RightColumn:
    case CheckLine_FallingDiagonal: return card->isCardBoardPosBotRight();
    default: return false;
    }
}

template <class Visit>
void forEachChild(Node* parent, Visit visit)
{
    if (!parent) return;
    for (Node* child : parent->getChildren()) visit(child);
}
}  // namespace

void InGameLayer::stopMagicCircleShineEffect()
{
    forEachChild(magicCircleContainer.get(), [](Node* ring) { ring->stopAllActions(); });
}

void InGameLayer::setMagicCircleEffect()
{
    stopMagicCircleShineEffect();
    forEachChild(magicCircleContainer.get(), [](Node* ring) {
        ring->runAction(RepeatForever::create(Sequence::create(FadeTo::create(5, 30), FadeTo::create(5, 60))));
    });
}

void InGameLayer::setMagicCircleShineEffect(bool on)
{
    if (!on) {
        setMagicCircleEffect();
        forEachChild(alertShineEffectNode.get(), [](Node* glow) {
            glow->setOpacity(0);
            glow->stopAllActions();
        });
        return;
    }
    stopMagicCircleShineEffect();
    forEachChild(magicCircleContainer.get(), [](Node* ring) { ring->setOpacity(80); });
    for (int tag = 0; tag < 3; ++tag) {
        Node* glow = alertShineEffectNode ? alertShineEffectNode->getChildByTag(tag) : nullptr;
        if (!glow) continue;
        glow->setOpacity(100);
        glow->runAction(RepeatForever::create(Sequence::create(FadeTo::create(1, 50), FadeTo::create(1, 100))));
    }
}

void InGameLayer::setMagicCircleGreatlyShineEffect()
{
    stopMagicCircleShineEffect();
    forEachChild(magicCircleContainer.get(), [](Node* ring) {
        ring->setOpacity(80);
        ring->runAction(Sequence::create(DelayTime::create(0.5f), FadeTo::create(0.3f, 60)));
    });
}

void InGameLayer::resetCardTipsEffect()
{
    forEachChild(tipsShineEffectNode.get(), [](Node* mark) {
        mark->setVisible(false);
        mark->stopAllActions();
        mark->runAction(RepeatForever::create(Sequence::create(FadeTo::create(1, 255), FadeTo::create(1, 200))));
    });
}

void InGameLayer::setCardTips()
{
    DeckManager* deck = DeckManager::sharedManager();
    Array* placed = deck->getSendCardArry(deck->getDeckArry(CardBelongTo_PlayerHand));
    Array* lines = deck->checkComboForBottomCard();
    for (Ref* object : lines ? *lines : *Array::create()) {
        auto* text = dynamic_cast<String*>(object);
        if (!text) continue;
        const int line = std::atoi(text->getCString());
        // The line that the dragged card would leave is not marked (it still counts).
        if (selectedCard && selectedCard->isCardInCardBoard() && standsAtFootOf(selectedCard, line)) continue;
        if (Array* cells = deck->getCheckLineArrayForCardBoard(static_cast<CheckLine>(line))) {
            for (Ref* cell : *cells) {
                auto* card = dynamic_cast<CardObject*>(cell);
                if (card && !card->isNullCard()) card->isTipsMarked = true;
            }
        }
        for (Ref* cell : placed ? *placed : *Array::create()) {
            auto* card = dynamic_cast<CardObject*>(cell);
            if (card && standsAtFootOf(card, line)) card->isTipsMarked = true;
        }
    }
    const auto& marks = tipsShineEffectNode ? tipsShineEffectNode->getChildren() : std::vector<Node*>();
    auto showMark = [&marks](int x, int y, bool shown) {
        const size_t index = static_cast<size_t>(y * 3 + x);
        if (index < marks.size()) marks[index]->setVisible(shown);
    };
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 3; ++x) {
            CardObject* card = deck->cardAt(x, y);
            const bool filled = card && !card->isNullCard();
            showMark(x, y, filled && card->isTipsMarked);
            if (filled) card->isTipsMarked = false;
        }
    }
    for (Ref* cell : placed ? *placed : *Array::create()) {
        auto* card = dynamic_cast<CardObject*>(cell);
        if (!card) continue;
        showMark(static_cast<int>(card->cardBoardPos.x), static_cast<int>(card->cardBoardPos.y), card->isTipsMarked);
        card->isTipsMarked = false;
    }
    if (!curComboLabel) return;
    const unsigned int scoring = lines ? lines->count() : 0;
    curComboLabel->setVisible(scoring > 0);
    if (scoring > 0) curComboLabel->setString("Combo X " + std::to_string(scoring));
}
