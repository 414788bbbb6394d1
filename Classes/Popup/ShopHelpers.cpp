/*
 * Free functions that keep no state of their own. Some reach the hub, the language data and the
 * popup queue through singletons; others build a piece and add it to the given parent.
 * placeOfferButton and spriteOfFrame attach nothing, so adding their result is left to the caller.
 */
#include "Popup/ShopHelpers.h"

#include "Core/GameLayerFlowController.h"
#include "Core/LanguageManager.h"
#include "GameMenu/GameMenuLayer.h"
#include "GamePopupManager.h"
#include "UIElement/MZBar.h"
#include "base/Log.h"
#include "UIElement/MZCurrencyBox.h"
#include "UIElement/MZMenuItem.h"
#include "sprites/Sprite.h"
#include "labels/LabelTTF.h"

using namespace engine;

GameMenuLayer* currentHub() { return GameLayerFlowController::sharedManager()->_gameMenuLayer; }

void refreshHubPlayerInfo()
{
    GameMenuLayer* hub = currentHub();
    if (!hub) return;
    // The bar has to exist before its values can be refreshed, so this call comes first.
    hub->loadPlayerInfoLayer();
    hub->refreshPlayerInfoLayer();
}

const char* messageText(MessageKey key) { return LanguageManager::sharedManager()->getLocalizedStringByKey(key)->getCString(); }

void queuePopup(RQPopup* popup) { GamePopupManager::sharedInstance()->queuePopup(popup); }

LabelTTF* addShopLabel(Node* parent, const char* text, float size, float x, float y)
{
    LabelTTF* label = LabelTTF::create(text, "Arial", size);
    label->setColor(Color3B::BLACK);
    label->setPosition(Vec2(x, y));
    parent->addChild(label);
    return label;
}

float addOfferBar(Node* parent, float width)
{
    MZBar* bar = MZBar::create(MZBarType_Info4, width);
    if (!bar) {  // its frames are missing: the popup still works without the bar
        log("addOfferBar: no bar frames");
        return 0;
    }
    // Keeps the bar's top edge at -5 whatever its height: a bar 60 high is centred at -35.
    bar->setPosition(Vec2(0, -5 - bar->getContentSize().height / 2));
    parent->addChild(bar);
    return bar->getContentSize().height;
}

MZMenuItem* placeOfferButton(MZMenuItem* button, const char* label, float x, float popupHeight)
{
    button->setLabelText(label, 13);
    // With a popup 300 high and a button 40 high, y is -150 + 40 + 5 = -105.
    button->setPosition(Vec2(x, -popupHeight / 2 + button->getContentSize().height + 5));
    return button;
}

Sprite* spriteOfFrame(const char* frame)
{
    Sprite* sprite = Sprite::createWithSpriteFrameName(frame);
    // The fallback lets callers position and add the result without a null test.
    return sprite ? sprite : Sprite::create();
}

MZCurrencyBox* addGemPriceBox(Node* parent, int price, float y)
{
    MZCurrencyBox* box = MZCurrencyBox::create(CurrencyType_Gem, 100);
    box->setValue(price);
    box->setValueColor(Color3B::BLACK);
    box->setPosition(Vec2(0, y));
    parent->addChild(box);
    return box;
}
