#pragma once
#include "Core/GameConstants.h"
#include "Tools/RequestEventHandler/CardDrawRequestEventHandler.h"
#include "UIElement/MZCurrencyBox.h"
#include "UIElement/MZPopup.h"

// The choice between one draw and ten before a card draw, with both prices.
// A tap checks the backpack (full: the backpack-full notice is queued and
// nothing is sent), then asks the server whether a draw of this kind is
// still open. An open draw queues the draw panel at once (it resumes, with
// a count of one); otherwise the entry price is checked here and the panel
// or the currency's notice is queued. The popup then closes and its owner
// shows what was queued. The subclasses fix the currency.
class DrawCardPopup : public MZPopup, public CardDrawRequestEventHandler {
public:
    static constexpr int kSinglePrice[] = {0, 500, 500, 20};  // by LuckyDrawType: gold, friend points, gems
    static constexpr int kTenPrice[] = {0, 5000, 5000, 200};

    DrawCardPopup();
    ~DrawCardPopup() override;

    void load() override;
    bool buttonPressed(engine::Ref* sender) override;
    MZMenuItem* initCloseItem() override;

    // The two price boxes of the currency; the gem and friend-point
    // currencies also set the banner and the title.
    virtual void setCurrencyBox(CurrencyType currency, int singleCost, int tenCost);
    void handleGetIsResumeCompleted(bool isResume) override;

    LuckyDrawType getDrawType() const { return _drawType; }
    bool getIsTenDraw() const { return _isTenDraw; }
    MZMenuItem* getSingleButton() const { return _singleButton.get(); }
    MZMenuItem* getTenButton() const { return _tenButton.get(); }
    engine::Sprite* getBanner() const { return _banner.get(); }
    MZCurrencyBox* getSingleCostBox() const { return _singleCostBox.get(); }
    MZCurrencyBox* getTenCostBox() const { return _tenCostBox.get(); }

protected:
    // Builds the popup of the type as the identity.
    template <class Popup>
    static Popup* build(LuckyDrawType type, int identity)
    {
        auto* popup = new Popup();
        popup->_drawType = type;
        popup->init(identity);
        popup->autorelease();
        return popup;
    }
    // True when the balance covers the entry price; else queues the notice.
    bool checkEntryPrice();

    LuckyDrawType _drawType = LuckyDrawType_GemDraw;
    engine::RefPtr<MZMenuItem> _singleButton;
    engine::RefPtr<MZMenuItem> _tenButton;
    engine::RefPtr<engine::Sprite> _banner;
    engine::RefPtr<engine::LabelTTF> _singleLabel;
    engine::RefPtr<engine::LabelTTF> _tenLabel;
    engine::RefPtr<engine::LabelTTF> _bonusLabel;
    engine::RefPtr<engine::Sprite> _saleBanner;
    engine::RefPtr<MZCurrencyBox> _singleCostBox;
    engine::RefPtr<MZCurrencyBox> _tenCostBox;
    bool _isTenDraw = false;
    float _singleRowY = 0;
    float _tenRowY = 0;
};
