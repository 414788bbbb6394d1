#pragma once
#include <string>

#include "base/RefPtr.h"
#include "effects/ProgressTimer.h"
#include "labels/LabelTTF.h"
#include "sprites/Sprite.h"
#include "UIElement/MZPopup.h"

// The patch-download progress: files done over files, a percentage and a
// bar. Never on a manager's stack; shown without a delegate.
class PatchUpdatePopup : public MZPopup {
public:
    static constexpr int IDENTITY = 11;
    static constexpr float kBarScaleX = 47.8f;
    // Only the popup manager creates it. Auto-released.
    static PatchUpdatePopup* create();
    PatchUpdatePopup();
    ~PatchUpdatePopup() override;

    void load() override;
    void setManager(RQPopupManager*) override {}

    virtual int getTotalFileCount() const { return _total; }
    virtual void setTotalFileCount(int total) { _total = total; }
    virtual int getCurrentFileCount() const { return _current; }
    virtual void setCurrentFileCount(int current) { _current = current; }
    // `current` files of `total` are done. The text reads "100%" only while
    // the last file loads, so a finished count never claims more than it has.
    void refreshProgress(int current, int total);

    int getCurrent() const { return _current; }
    int getTotal() const { return _total; }
    std::string getCountText() const { return _countLabel ? _countLabel->getString() : std::string(); }
    std::string getPercentText() const { return _percentLabel ? _percentLabel->getString() : std::string(); }
    float getPercent() const { return _bar ? _bar->getPercentage() : 0.0f; }
    engine::LabelTTF* getCountLabel() const { return _countLabel.get(); }
    engine::LabelTTF* getPercentLabel() const { return _percentLabel.get(); }
    engine::ProgressTimer* getBar() const { return _bar.get(); }

private:
    engine::LabelTTF* addLabel(const std::string& text, float size, const engine::Vec2& position);
    void addBar();

    int _total = 0;
    int _current = 0;
    engine::RefPtr<engine::LabelTTF> _countLabel;
    engine::RefPtr<engine::LabelTTF> _percentLabel;
    engine::RefPtr<engine::Sprite> _barBackground;
    engine::RefPtr<engine::ProgressTimer> _bar;
};
