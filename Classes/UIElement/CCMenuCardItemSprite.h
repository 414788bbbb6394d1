#pragma once
#include "base/RefPtr.h"
#include "menus/MenuItemSprite.h"

// A menu item whose picture is a card node; it keeps its own reference on
// the card so the card can be reached through the item for as long as the
// item lives, whatever happens to its picture slots.
class CCMenuCardItemSprite : public engine::MenuItemSprite {
public:
    // The second node (null allowed) is the selected picture; no disabled
    // picture, no target, no callback.
    static CCMenuCardItemSprite* create(engine::Node* normal, engine::Node* selected);
    using engine::MenuItemSprite::init;
    bool init(engine::Node* normal, engine::Node* selected);
    ~CCMenuCardItemSprite() override;

    engine::Node* getCardNode() const { return _cardNode.get(); }

private:
    engine::RefPtr<engine::Node> _cardNode;
};
