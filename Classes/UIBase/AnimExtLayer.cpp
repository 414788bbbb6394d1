/*
 * Keeps at most one item-detail overlay above a screen. Opening it disables the screen's menu
 * sprites, and closing it enables them again and takes the dark layer away.
 */
#include "UIBase/AnimExtLayer.h"

#include "base/Log.h"
#include "PlayerSetting/ItemDetailLayer.h"

AnimExtLayer::~AnimExtLayer()
{
    if (_itemDetailDesLayer) {
        _itemDetailDesLayer->setAnimationManager(nullptr);
        _itemDetailDesLayer = nullptr;
    }
    // The base destructor calls this again, which then does nothing because of its flag.
    teardownAnimLayer();
}

void AnimExtLayer::layerDidShown() {}

void AnimExtLayer::keyBackClicked() { engine::log("AnimExtLayer::keyBackClicked()"); }

ItemDetailLayer* AnimExtLayer::getItemDetailDesLayer() const { return _itemDetailDesLayer.get(); }

void AnimExtLayer::setItemDetailDesLayer(ItemDetailLayer* overlay) { _itemDetailDesLayer = overlay; }

void AnimExtLayer::createItemDetailDesLayer()
{
    ItemDetailLayer* overlay = ItemDetailLayer::create();
    if (!overlay) return;
    // A second overlay replaces the first instead of piling up unreachable.
    if (_itemDetailDesLayer) _itemDetailDesLayer->removeFromParentAndCleanup(true);
    setItemDetailDesLayer(overlay);
    addChild(overlay, 3);
    overlay->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    overlay->setPosition(engine::Vec2(0, 0));
}

void AnimExtLayer::addItemDetailDesLayer(Item* item)
{
    // Runs before the overlay becomes a child, so the overlay's own items are not disabled with
    // the rest.
    setTouchEnableForAllMenuSprite(this, false);
    createItemDetailDesLayer();
    if (!_itemDetailDesLayer) return;
    _itemDetailDesLayer->loadItemDetail(item, 0);
    _itemDetailDesLayer->closableOnTouch = true;
}

bool AnimExtLayer::removeItemDetailDesLayer(const engine::Vec2& point)
{
    if (!_itemDetailDesLayer) return false;
    if (!_itemDetailDesLayer->closableAnywhere) {
        // A touch at y = 120 closes the overlay with the 50-point band, but with the 180-point one
        // it is answered with true and the overlay stays.
        const float band = _itemDetailDesLayer->wideCloseBand ? 180.0f : 50.0f;
        if (point.y < band) return true;
    }
    setTouchEnableForAllMenuSprite(this, true);
    // This reference keeps the overlay alive once the member is cleared, until the removal is
    // done.
    engine::RefPtr<ItemDetailLayer> overlay = _itemDetailDesLayer;
    _itemDetailDesLayer = nullptr;
    overlay->setAnimationManager(nullptr);
    overlay->removeFromParentAndCleanup(true);
    removeDarkLayer();
    return true;
}
