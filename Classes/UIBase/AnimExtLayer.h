#pragma once
#include "base/RefPtr.h"
#include "PlayerSetting/ItemDetailLayer.h"
#include "UIBase/AnimLayer.h"

class Item;

// The base of the main screens: an AnimLayer that can lay the card-detail
// overlay over itself, hears when its scene has been shown and takes the back key.
class AnimExtLayer : public AnimLayer {
public:
    AnimExtLayer() = default;
    ~AnimExtLayer() override;

    virtual void layerDidShown();
    void keyBackClicked() override;

    void createItemDetailDesLayer();
    void addItemDetailDesLayer(Item* item);
    // Closes the overlay for a touch at a window point, unless the point
    // falls in its protected bottom band. False when no overlay is shown.
    bool removeItemDetailDesLayer(const engine::Vec2& point);
    ItemDetailLayer* getItemDetailDesLayer() const;
    void setItemDetailDesLayer(ItemDetailLayer* overlay);

private:
    engine::RefPtr<ItemDetailLayer> _itemDetailDesLayer;
};
