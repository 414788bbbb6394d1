#pragma once
#include "Core/MessageKey.h"

class GameMenuLayer;
class MZBar;
class MZCurrencyBox;
class MZMenuItem;
class RQPopup;
namespace engine {
class LabelTTF;
class Node;
class Sprite;
}  // namespace engine

// What the draw and shop screens share: the hub they are shown on, the
// popup queue their results go through and their small layout pieces.

// The hub of the game-menu state, or null outside it.
GameMenuLayer* currentHub();
// The hub's top bar, made when it has none, shows the balances of the
// records again (after a draw, an extension, a refill or an exchange).
void refreshHubPlayerInfo();
// The text of a message key from the language data.
const char* messageText(MessageKey key);
// Queues a popup on the game's popup manager for the owner to show next.
void queuePopup(RQPopup* popup);
// A black Arial label at the point, added to the parent.
engine::LabelTTF* addShopLabel(engine::Node* parent, const char* text, float size, float x, float y);
// The information bar of the backpack and stamina offers, as wide as the
// banner, under the banner at (0, -5 - height / 2). Returns its height (0
// when its frames are missing).
float addOfferBar(engine::Node* parent, float width);
// The price of those offers: a gem box 100 wide showing the amount in black.
MZCurrencyBox* addGemPriceBox(engine::Node* parent, int price, float y);
// Their small buttons: the label at size 13, the button's own height plus 5
// above the popup's bottom edge.
MZMenuItem* placeOfferButton(MZMenuItem* button, const char* label, float x, float popupHeight);
// A sprite of the sheet's frame, or an empty sprite when no sheet has it
// (the sprite layer has logged the name).
engine::Sprite* spriteOfFrame(const char* frame);
