#pragma once
#include "UIElement/MZPopup.h"
#include "UIElement/MZSortCardMenuItem.h"
#include "base/RefPtr.h"
#include "menus/Menu.h"

// The card room's sort order: eight choices, the one in force red. A choice
// is written into the system record, the records are saved and the popup
// closes; the card room re-sorts the inventory when it hears the popup close.
class SortCardPopup : public MZPopup {
public:
    static constexpr int IDENTITY = 40;
    static constexpr int kChoiceCount = 8;
    // The choices' labels by setting (0 "等級" ... 7 "回復").
    static const char* const kChoiceLabels[kChoiceCount];

    // Auto-released; the caller shows it.
    static SortCardPopup* create();
    ~SortCardPopup() override;

    void load() override;
    void afterLoad() override;
    bool buttonPressed(engine::Ref* sender) override;
    void closePopup();
    // The choice of that setting turns green; other values do nothing.
    void unSelectedButton(int setting);

    MZSortCardMenuItem* getChoice(int setting) const;
    int getShownSetting() const { return _shownSetting; }

private:
    int settingOf(engine::Ref* sender) const;

    engine::RefPtr<engine::Menu> _choiceMenu;
    engine::RefPtr<MZSortCardMenuItem> _choices[kChoiceCount];
    int _shownSetting = 0;
};
