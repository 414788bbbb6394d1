/*
 * Offers eight card orders and stores the chosen one in the system data. One index links
 * everything: the label, the place, the menu item and the stored cardSortType. afterLoad builds
 * the items and highlights the current setting; buttonPressed turns the pressed item back into its
 * index, stores it, starts closing and saves the records.
 */
#include "Popup/SortCardPopup.h"

#include "Core/GameManager.h"
#include "Core/RecordStoreManager.h"

using namespace engine;

// The position in this list is the value that gets saved, so reordering it would change the
// meaning of existing settings; kChoicePlaces must keep the same order.
const char* const SortCardPopup::kChoiceLabels[kChoiceCount] = {"等級", "入手次序", "HP", "Cost", "屬性", "星級", "攻擊力", "回復"};

namespace {
// Left column: level, order obtained, HP, cost; right: grouping, rarity, attack, recovery.
const Vec2 kChoicePlaces[SortCardPopup::kChoiceCount] = {{-65, 70}, {-65, 20}, {-65, -30}, {-65, -80},
                                                         {65, 70},  {65, 20},  {65, -30},  {65, -80}};
}  // namespace

SortCardPopup* SortCardPopup::create() { return createAutoreleased<SortCardPopup>(IDENTITY); }

SortCardPopup::~SortCardPopup()
{
    for (auto& choice : _choices) choice = nullptr;
    _choiceMenu = nullptr;
}

void SortCardPopup::load() { MZPopup::load(); }

void SortCardPopup::afterLoad()
{
    MZPopup::afterLoad();
    setTitle("卡片排序");
    _choiceMenu = Menu::create();
    _choiceMenu->setPosition(Vec2(0, 0));
    // Below the front blocker (z-order 1), so a disabled popup's blocker is asked first.
    addChild(_choiceMenu.get(), 0);
    const SEL_MenuHandler press = static_cast<SEL_MenuHandler>(&SortCardPopup::onButton);
    for (int setting = 0; setting < kChoiceCount; ++setting) {
        _choices[setting] = MZSortCardMenuItem::create(kChoiceLabels[setting], this, press);
        // An item that could not be made leaves a null slot, which the later lookups allow for.
        if (!_choices[setting]) continue;
        _choices[setting]->setPosition(kChoicePlaces[setting]);
        _choiceMenu->addChild(_choices[setting].get());
    }
    _shownSetting = GameManager::sharedManager()->getSystemData()->cardSortType;
    // A stored value outside 0 to 7, such as 9, highlights choice 0 without changing the stored
    // value.
    const int red = _shownSetting >= 1 && _shownSetting < kChoiceCount ? _shownSetting : 0;
    if (_choices[red]) _choices[red]->selected();
}

MZSortCardMenuItem* SortCardPopup::getChoice(int setting) const
{
    return setting >= 0 && setting < kChoiceCount ? _choices[setting].get() : nullptr;
}

int SortCardPopup::settingOf(Ref* sender) const
{
    for (int setting = 0; setting < kChoiceCount; ++setting)
        if (sender && sender == _choices[setting].get()) return setting;
    return -1;
}

bool SortCardPopup::buttonPressed(Ref* sender)
{
    if (MZPopup::buttonPressed(sender)) return true;
    // The old highlight goes first, so two choices are not marked at once.
    unSelectedButton(_shownSetting);
    const int chosen = settingOf(sender);
    if (chosen >= 0) {
        GameManager::sharedManager()->getSystemData()->cardSortType = chosen;
        // The slot cannot be null here, since settingOf matched it with a sender that is not null.
        _choices[chosen]->selected();
        closePopup();
        RecordStoreManager::sharedManager()->save();
        return true;
    }
    // The close item: the base has started closing; the setting stays.
    RecordStoreManager::sharedManager()->save();
    return false;
}

void SortCardPopup::closePopup() { triggerClose(); }

void SortCardPopup::unSelectedButton(int setting)
{
    if (MZSortCardMenuItem* choice = getChoice(setting)) choice->unselected();
}
