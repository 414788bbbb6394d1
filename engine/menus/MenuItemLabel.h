#pragma once
#include "menus/MenuItem.h"

namespace engine {

// A menu item showing a label node (any node with a size): it zooms to 1.2×
// over 0.1 s while selected (and back when unselected) and greys out (the
// disabled colour) while disabled.
class MenuItemLabel : public MenuItem {
public:
    static MenuItemLabel* create(Node* label, Ref* target = nullptr, SEL_MenuHandler selector = nullptr);
    bool initWithLabel(Node* label, Ref* target, SEL_MenuHandler selector);

    Node* getLabel() const { return _label; }
    void setLabel(Node* label);
    void setDisabledColor(const Color3B& color) { _disabledColor = color; }
    const Color3B& getDisabledColor() const { return _disabledColor; }

    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;

private:
    static constexpr int kZoomActionTag = 0x7c0c5002;
    void zoomTo(float scale);

    Node* _label = nullptr;  // a child of the item; the child list holds the reference
    Color3B _colorBackup;
    Color3B _disabledColor{126, 126, 126};
    float _originalScale = 1;
};

// A menu item cycling through sub-items: each activation shows the next one
// (wrapping round) before the callback runs.
class MenuItemToggle : public MenuItem {
public:
    static MenuItemToggle* create(const std::vector<MenuItem*>& items, Ref* target = nullptr,
                                  SEL_MenuHandler selector = nullptr);
    bool initWithItems(const std::vector<MenuItem*>& items, Ref* target, SEL_MenuHandler selector);

    void addSubItem(MenuItem* item);
    const std::vector<RefPtr<MenuItem>>& getSubItems() const { return _subItems; }
    unsigned int getSelectedIndex() const { return _selectedIndex; }
    // Out-of-range indexes are ignored.
    void setSelectedIndex(unsigned int index);
    MenuItem* selectedItem() const;

    void selected() override;
    void unselected() override;
    void activate() override;
    void setEnabled(bool enabled) override;

private:
    std::vector<RefPtr<MenuItem>> _subItems;
    unsigned int _selectedIndex = 0;
    static constexpr int kCurrentItemTag = 0x7c0c5001;
};

}  // namespace engine
