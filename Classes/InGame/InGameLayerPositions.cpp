// Screen places of the battle: the hand fan, the board's slots and cells,
// and where the avatars stand and take in crystals. Design points of the
// 320 × 568 screen, origin at the lower left.
#include <cmath>

#include "Battle/Player.h"
#include "Battle/PlayerDevil.h"
#include "Battle/PlayerMain.h"
#include "Core/GameConstants.h"
#include "Core/GameManager.h"
#include "Deck/CardObject.h"
#include "Deck/DeckManager.h"
#include "InGame/DevilAvatarSprite.h"
#include "InGame/DevilIconSprite.h"
#include "InGame/InGameLayer.h"
#include "InGame/PlayerAvatarSprite.h"
#include "scene/Layer.h"
#include "sprites/Sprite.h"

using namespace engine;

namespace {
// Turns battle positions into screen points and screen points into board cells. Hand cards get
// their place from an offset along a curved fan, while board cells go through slot sprites tagged
// 1 to 9, row by row, with y = 2 as the bottom row where cards are placed. Avatar points are sums
// of the positions of nested nodes, a missing node adding nothing. Failed cell searches return
// NullBoardPoint, which callers have to test for.
const Vec2 kFanCentre(160, 37);
constexpr float kFanStep = 34;
constexpr float kFanCurve = 2;
constexpr float kFanExponent = 1.5f;

// The slot tag of a board cell (y × 3 + x + 1), or 0 outside the nine cells.
int slotTagOf(const Vec2& cell)
{
    // Cell (0, 2) gives tag 7 and (2, 2) gives 9. The comparison after the casts rejects
    // fractions: 1.5 is cut to 1 and no longer matches.
    const int x = static_cast<int>(cell.x), y = static_cast<int>(cell.y);
    if (cell.x != static_cast<float>(x) || cell.y != static_cast<float>(y)) return 0;
    if (x < 0 || x > 2 || y < 0 || y > 2) return 0;
    return y * 3 + x + 1;
}

Vec2 positionOf(const Node* node) { return node ? node->getPosition() : Vec2(); }
}  // namespace

Vec2 InGameLayer::fanPosition(float offset)
{
    // Offset 1 lands at (194, 35) and offset 4 at (296, 21), since 4 to the power 1.5 is 8. The
    // absolute value keeps the fan symmetrical and the power defined for cards left of the centre.
    return Vec2(kFanCentre.x + kFanStep * offset,
                kFanCentre.y - kFanCurve * std::pow(std::fabs(offset), kFanExponent));
}

Vec2 InGameLayer::getCardPosAtPlayerDeck(CardObject* card, bool) const
{
    return fanPosition(getCardOffsetAtPlayerDeck(card));
}

float InGameLayer::getCardRotAtPlayerDeck(CardObject* card) const
{
    return fanRotation(getCardOffsetAtPlayerDeck(card));
}

// Tests the bottom row's slots, tags 7 to 9, against a point given in the same space as their
// positions. Slot 7 supplies the size for the three of them, so without it no cell is found.
Vec2 InGameLayer::getCardBoardPos(const Vec2& point) const
{
    Sprite* first = getCardSlotSprite(7);
    if (!first) return NullBoardPoint;
    const Size& size = first->getContentSize();
    for (int column = 0; column < 3; ++column) {
        Sprite* slot = getCardSlotSprite(7 + column);
        if (!slot) continue;
        // Centred on the slot's own position, without its parents' offsets.
        const Rect area(slot->getPositionX() - size.width / 2, slot->getPositionY() - size.height / 2, size.width,
                        size.height);
        if (area.containsPoint(point)) return Vec2(static_cast<float>(column), 2);
    }
    return NullBoardPoint;
}

// Placed cards still sit in the hand lists, so both hands are searched for cards that claim a
// bottom cell. The leftmost unclaimed column is returned.
Vec2 InGameLayer::getAvailableCardBoardPos() const
{
    bool taken[3] = {false, false, false};
    DeckManager* deck = DeckManager::sharedManager();
    for (CardBelongTo place : {CardBelongTo_PlayerHand, CardBelongTo_DevilCardHand}) {
        Array* cards = deck->getDeckArry(place);
        if (!cards) continue;
        for (Ref* object : *cards) {
            auto* card = dynamic_cast<CardObject*>(object);
            if (!card) continue;
            taken[0] = taken[0] || card->isCardBoardPosBotLeft();
            taken[1] = taken[1] || card->isCardBoardPosBotMiddle();
            taken[2] = taken[2] || card->isCardBoardPosBotRight();
        }
    }
    for (int column = 0; column < 3; ++column)
        if (!taken[column]) return Vec2(static_cast<float>(column), 2);
    return NullBoardPoint;
}

// An invalid cell or missing slot gives the zero vector here, not NullBoardPoint.
Vec2 InGameLayer::getInterceptCardSlotPos(const Vec2& cell) const
{
    const int tag = slotTagOf(cell);
    Sprite* slot = tag ? getCardSlotSprite(tag) : nullptr;
    if (!slot) return Vec2();
    return slot->getPosition() + positionOf(middleBoardLayer.get());
}

Sprite* InGameLayer::getCardSlotSprite(int tag) const
{
    return cardSlotSpriteLayer ? dynamic_cast<Sprite*>(cardSlotSpriteLayer->getChildByTag(tag)) : nullptr;
}

DevilIconSprite* InGameLayer::getDevilIconSprite(int tag) const
{
    return devilIconBoardLayer ? dynamic_cast<DevilIconSprite*>(devilIconBoardLayer->getChildByTag(tag)) : nullptr;
}

Node* InGameLayer::getAvatarSprite(Player* player) const
{
    GameManager* game = GameManager::sharedManager();
    // The null test matters: without it a null player would match a hero or devil that does not
    // exist.
    if (player && player == game->getPlayer()) return playerAvatarSprite.get();
    if (player && player == game->getDevil()) return devilAvatarSprite.get();
    return nullptr;
}

Vec2 InGameLayer::getAvatarRealPos(Player* player) const
{
    GameManager* game = GameManager::sharedManager();
    Vec2 point;
    if (player && player == game->getPlayer())
        point = positionOf(playerAvatarSprite.get()) + positionOf(playerAvatarSpriteNode.get());
    else if (player && player == game->getDevil())
        point = positionOf(devilAvatarSprite.get()) + positionOf(devilAvatarSpriteNode.get());
    // For a player who is neither the current hero nor the current devil, this is the top layer's
    // position alone.
    return point + positionOf(topLayer.get());
}

// Unlike getAvatarRealPos, this chooses the avatar by player type, so the player need not be the
// one GameManager holds now.
Vec2 InGameLayer::getAvatarAbsorbPos(Player* player) const
{
    Vec2 point;
    if (player && player->getPlayerType() == 0 && playerAvatarSprite)
        point = playerAvatarSprite->getPosition() + playerAvatarSprite->getAbsorbPos() +
                positionOf(playerAvatarSpriteNode.get());
    else if (player && player->getPlayerType() == 1 && devilAvatarSprite)
        point = devilAvatarSprite->getPosition() + devilAvatarSprite->getAbsorbPos() +
                positionOf(devilAvatarSpriteNode.get());
    return point + positionOf(topLayer.get());
}
