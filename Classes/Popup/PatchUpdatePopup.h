#pragma once
#include <string>

#include "Tools/Popup/RQPopup.h"

// The patch-download progress popup; never on a manager's stack.
class PatchUpdatePopup : public RQPopup {
public:
    static constexpr int IDENTITY = 11;
    static PatchUpdatePopup* create();
    void setManager(RQPopupManager*) override {}

    void refreshProgress(int current, int total);
    int getCurrent() const { return _current; }
    int getTotal() const { return _total; }
    const std::string& getCountText() const { return _countText; }
    const std::string& getPercentText() const { return _percentText; }
    float getPercent() const { return _percent; }

private:
    int _current = 0;
    int _total = 0;
    std::string _countText = "0 / 0";
    std::string _percentText = "0%";
    float _percent = 0;
};
