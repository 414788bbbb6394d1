#pragma once
#include "UIElement/MZPanel.h"

namespace engine {
class MenuItemSprite;
class Sprite;
class Texture2D;
}  // namespace engine

// The shop, a page of the hub: five picture buttons on the stone page (the
// exchange centre, the gem and friend-point draws, the backpack extension
// and the stamina refill), each opening its popup over the page with the
// page as delegate. A picture that a resource patch left in the writable
// folder replaces the built-in one when the page is built. When one of its
// popups has hidden the page shows the next queued popup (the notices the
// popups leave behind, the draw panel); in the tutorial it moves the lesson
// on when the draw panel or the backpack extension has closed.
class ShopPanel : public MZPanel {
public:
    static constexpr int IDENTITY = 15;
    // Auto-released; the hub shows it.
    static ShopPanel* create();
    ShopPanel();
    ~ShopPanel() override;

    void load() override;
    bool buttonPressed(engine::Ref* sender) override;
    void popupFinishHide(RQPopup* popup) override;

    // The tutorial's first-draw lesson: only the gem draw works, and it pulses.
    void setItemGemDrawFlashAnim();
    // The other four work again and the gem draw stops pulsing.
    void setItemGemDrawEnable();
    // The patched picture of that name in the writable folder, or null.
    engine::Texture2D* getTextureFormDLPatch(const char* fileName);

    engine::MenuItemSprite* getGemDrawButton() const { return _gemDrawButton.get(); }
    engine::MenuItemSprite* getFriendPointDrawButton() const { return _friendPointDrawButton.get(); }
    engine::MenuItemSprite* getBackpackButton() const { return _backpackButton.get(); }
    engine::MenuItemSprite* getStaminaButton() const { return _staminaButton.get(); }
    engine::MenuItemSprite* getExchangeButton() const { return _exchangeButton.get(); }
    engine::Sprite* getStaminaPicture() const { return _staminaPicture.get(); }
    engine::Sprite* getExchangePicture() const { return _exchangePicture.get(); }

private:
    engine::Sprite* makePicture(const char* fileName);
    engine::MenuItemSprite* makeButton(engine::Sprite* picture, const engine::Vec2& position);
    // Every popup of the page goes over it with the page as delegate.
    void showOverPage(RQPopup* popup);
    void setOtherButtonsEnabled(bool enabled);

    engine::RefPtr<engine::Sprite> _exchangePicture;
    engine::RefPtr<engine::Sprite> _gemDrawPicture;
    engine::RefPtr<engine::Sprite> _friendPointDrawPicture;
    engine::RefPtr<engine::Sprite> _backpackPicture;
    engine::RefPtr<engine::Sprite> _staminaPicture;
    engine::RefPtr<engine::MenuItemSprite> _gemDrawButton;
    engine::RefPtr<engine::MenuItemSprite> _friendPointDrawButton;
    engine::RefPtr<engine::MenuItemSprite> _backpackButton;
    engine::RefPtr<engine::MenuItemSprite> _staminaButton;
    engine::RefPtr<engine::MenuItemSprite> _exchangeButton;
};
