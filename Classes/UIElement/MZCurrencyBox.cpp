/*
 * Puts a currency icon at the left end of a bar and an amount at the right end. init() builds the
 * bar first, because the box takes its content size from it and places the icon and label by that
 * size. The value setters then work on the stored label and do nothing while there is none.
 */
#include "UIElement/MZCurrencyBox.h"

#include "UIElement/MZBar.h"
#include "base/Log.h"
#include "base/String.h"
#include "sprites/Sprite.h"

namespace {

// Gap between the bar's ends and the icon or amount.
constexpr float kInset = 5;

// Indexed by CurrencyType, so the order must match the enum; init() checks the range before the
// lookup.
const char* const kIcons[] = {
    "common_currency_gem_s.png",  "common_currency_coin_s.png", "common_currency_fdpoint_s.png",
    "common_currency_card_s.png", "common_currency_exp_s.png",  "common_currency_material_s.png",
};

}  // namespace

MZCurrencyBox* MZCurrencyBox::create(CurrencyType currencyType, float width)
{
    return engine::createAutoreleased<MZCurrencyBox>(currencyType, width);
}

bool MZCurrencyBox::init(CurrencyType currencyType, float width)
{
    if (!Node::init()) return false;
    if (currencyType < CurrencyType_Gem || currencyType > CurrencyType_Material) {
        engine::log("MZCurrencyBox: unknown currency type %d", static_cast<int>(currencyType));
        return false;
    }
    _currencyType = currencyType;
    _width = width;
    MZBar* bar = MZBar::create(MZBarType_Currency, width);
    engine::Sprite* icon = engine::Sprite::createWithSpriteFrameName(kIcons[currencyType]);
    if (!bar || !icon) return false;
    bar->setPosition(0, 0);
    addChild(bar);
    setContentSize(bar->getContentSize());

    const float w = getContentSize().width;
    icon->setAnchorPoint(engine::Vec2(0, 0.5f));
    // Positions run from the centre: with a width of 100 the icon's left edge is at -45 and the
    // amount's right edge at 45.
    icon->setPosition(-w / 2 + kInset, 0);
    addChild(icon);

    engine::LabelTTF* label = engine::LabelTTF::create("0", "Arial", 12);
    if (!label) return false;
    // Anchored on its right edge, so a longer amount grows to the left and stays inside the bar.
    label->setAnchorPoint(engine::Vec2(1, 0.5f));
    label->setPosition(w / 2 - kInset, 0);
    setLabel(label);
    addChild(label);
    return true;
}

void MZCurrencyBox::setValue(int amount)
{
    if (_label) _label->setString(engine::String::createWithFormat("%d", amount)->getCString());
}

void MZCurrencyBox::setValueColor(const engine::Color3B& color)
{
    if (_label) _label->setColor(color);
}
