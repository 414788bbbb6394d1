#pragma once
#include "base/RefPtr.h"
#include "labels/LabelTTF.h"
#include "scene/Node.h"

enum CurrencyType {
    CurrencyType_Gem = 0,
    CurrencyType_Coin = 1,
    CurrencyType_FriendPoint = 2,
    CurrencyType_Card = 3,
    CurrencyType_Exp = 4,
    CurrencyType_Material = 5,
};

// A currency icon and an amount on the currency bar.
class MZCurrencyBox : public engine::Node {
public:
    // Null, with a log line, for a type outside the table or a missing picture.
    static MZCurrencyBox* create(CurrencyType currencyType, float width);
    virtual engine::LabelTTF* getLabel() const { return _label.get(); }
    virtual void setLabel(engine::LabelTTF* label) { _label = label; }
    using engine::Node::init;
    virtual bool init(CurrencyType currencyType, float width);

    void setValue(int amount);
    void setValueColor(const engine::Color3B& color);
    CurrencyType getCurrencyType() const { return _currencyType; }

private:
    CurrencyType _currencyType = CurrencyType_Gem;
    float _width = 0;
    engine::RefPtr<engine::LabelTTF> _label;
};
