/*
 * Shows patch progress as a count, a percentage and a bar, all driven by refreshProgress(). load()
 * builds the labels and the bar, then calls it with 0 of 0 to set the starting state. Labels and
 * bar are tested for null there, so a call before load() only stores the numbers.
 */
#include "Popup/PatchUpdatePopup.h"
#include "Popup/PopupLabels.h"

#include <cstdio>

#include "Core/LanguageManager.h"
#include "base/Log.h"

using namespace engine;

namespace {
constexpr int kSmallBackground = 1;
const Vec2 kBarPosition(0, -4);
}  // namespace

PatchUpdatePopup* PatchUpdatePopup::create() { return createAutoreleased<PatchUpdatePopup>(IDENTITY); }

PatchUpdatePopup::PatchUpdatePopup()
{
    _bgType = kSmallBackground;
    preloadSpriteSheet("patch_update.plist");
}

PatchUpdatePopup::~PatchUpdatePopup()
{
    _countLabel = nullptr;
    _percentLabel = nullptr;
    _barBackground = nullptr;
    _bar = nullptr;
}

LabelTTF* PatchUpdatePopup::addLabel(const std::string& text, float size, const Vec2& position)
{
    return PopupLabels::black(text, size, position, this);
}

void PatchUpdatePopup::load()
{
    MZPopup::load();
    // The player gets no visible button to close the popup with.
    if (_closeItem) _closeItem->setVisible(false);
    LanguageManager* texts = LanguageManager::sharedManager();
    addLabel(texts->getLocalizedStringByKey(MessageKey_UpdatePatchTitle)->getString(), 20, Vec2(0, 50));
    _percentLabel = addLabel("", 20, Vec2(0, 16));
    _countLabel = addLabel("0 / 0", 20, Vec2(0, -26));
    addBar();
    addLabel(texts->getLocalizedStringByKey(MessageKey_UpdatePatchReminder)->getString(), 12, Vec2(0, -60));
    refreshProgress(0, 0);
}

void PatchUpdatePopup::addBar()
{
    _barBackground = Sprite::createWithSpriteFrameName("patch_bar_bg.png");
    Sprite* slice = Sprite::createWithSpriteFrameName("patch_bar.png");
    if (!_barBackground || !slice) {
        log("PatchUpdatePopup: no bar frames in patch_update.plist");
        // _bar stays null here, and the popup then works with its texts alone.
        return;
    }
    _barBackground->setPosition(kBarPosition);
    addChild(_barBackground.get());
    _bar = ProgressTimer::create(slice);
    _bar->setType(ProgressTimer::Type::Bar);
    _bar->setScaleX(kBarScaleX);
    // Midpoint x 0 with a change rate of (1, 0) makes the bar grow from its left edge, in width
    // only.
    _bar->setMidpoint(Vec2(0, 0.5f));
    _bar->setBarChangeRate(Vec2(1, 0));
    _bar->setPercentage(100);
    _bar->setPosition(kBarPosition);
    addChild(_bar.get());
}

void PatchUpdatePopup::refreshProgress(int current, int total)
{
    _current = current;
    _total = total;
    char text[64];
    std::snprintf(text, sizeof text, "%d / %d", current, total);
    if (_countLabel) _countLabel->setString(text);
    // A total of 0 gives 0 instead of a division by zero.
    const float fraction = total >= 1 ? static_cast<float>(current) / static_cast<float>(total) : 0.0f;
    std::snprintf(text, sizeof text, "%.0f%%", fraction * 100);
    std::string percent = text;
    // Rounding reaches 100 early: 997 of 1000 is 99.7 and would read "100%", so it is held at
    // "99%", while 999 of 1000 keeps "100%". The bar below takes the unrounded fraction.
    if (percent == "100%" && total != current + 1) percent = "99%";
    if (_percentLabel) _percentLabel->setString(percent);
    if (_bar) _bar->setPercentage(fraction * 100);
}
