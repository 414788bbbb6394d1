#pragma once
#include "UIElement/MZConfirmationPopup.h"

// Asks whether to trade gems for an exchange offer: the offer's banner and
// icon and "確認用N魔晶石兌換M金幣嗎？" (or 榮譽點). A gold amount other than 0
// makes it a gold offer. The exchange centre reads getConfirmed() when it
// has hidden and knows it by its class (its identity 13 is not unique).
class ExchangeConfirmationPopup : public MZConfirmationPopup {
public:
    static constexpr int IDENTITY = 13;
    // position: the offer's grid place 1-6, which picks its icon. Auto-released.
    static ExchangeConfirmationPopup* create(int price, int gold, int friendPoints, int position);
    ExchangeConfirmationPopup();

    void load() override;

    bool isGoldOffer() const { return _gold != 0; }
    engine::LabelTTF* getQuestionLabel() const { return _questionLabel.get(); }
    const std::string& getIconFrame() const { return _iconFrame; }

    static std::string questionText(int price, int gold, int friendPoints);

private:
    int _price = 0;
    int _gold = 0;
    int _friendPoints = 0;
    int _position = 1;
    std::string _iconFrame;
    engine::RefPtr<engine::LabelTTF> _questionLabel;
};
