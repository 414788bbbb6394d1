#include "Popup/PatchUpdatePopup.h"

#include <cstdio>

PatchUpdatePopup* PatchUpdatePopup::create() { return engine::createAutoreleased<PatchUpdatePopup>(IDENTITY); }

void PatchUpdatePopup::refreshProgress(int current, int total)
{
    _current = current;
    _total = total;
    char text[64];
    std::snprintf(text, sizeof text, "%d / %d", current, total);
    _countText = text;
    _percent = total < 1 ? 0.0f : static_cast<float>(current) / static_cast<float>(total) * 100.0f;
    std::snprintf(text, sizeof text, "%.0f%%", _percent);
    _percentText = text;
    // A finished count reads 100% only when the last file is really done.
    if (_percentText == "100%" && total != current + 1) _percentText = "99%";
}
