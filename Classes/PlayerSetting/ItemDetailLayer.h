#pragma once
#include "base/RefPtr.h"
#include "UIBase/AnimLayer.h"

class Item;

// The card-detail overlay a main screen lays over itself. This first form
// holds what the base layers touch; its layout comes with the card room.
class ItemDetailLayer : public AnimLayer {
public:
    static ItemDetailLayer* create();
    bool init() override;

    // Keeps the item (null does nothing) and the share kind: 0 none, 1 evolution, 2 draw.
    void loadItemDetail(Item* item, int shareWordType);
    Item* getItem() const { return _item.get(); }
    int getShareWordType() const { return _shareWordType; }
    // Reveals a newly obtained card; the reveal itself comes with the card room.
    void setItemShowAnimation() {}

    // Set while a touch may close the overlay (the result screen tests it).
    bool isClosable = false;
    // Read when a touch tries to close the overlay: with closeAnywhere no
    // band is protected; wideBand protects the lowest 180 points instead of 50.
    // Both start false: nothing in the game sets them.
    bool closeAnywhere = false;
    bool wideBand = false;

private:
    engine::RefPtr<Item> _item;
    int _shareWordType = 0;
};
