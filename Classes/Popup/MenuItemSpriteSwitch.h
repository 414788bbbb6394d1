#pragma once
#include <string>

#include "base/RefPtr.h"
#include "labels/LabelTTF.h"
#include "menus/Menu.h"
#include "menus/MenuItemSprite.h"

// A two-button tab switch: item A on the left (shown selected), item B on
// the right, each with its label. Touching the inactive tab swaps the normal
// and selected pictures of both items at once, so the two tabs trade looks;
// touching the active one leaves them; lifting the finger runs the touched
// item's callback. It does not swallow touches.
class MenuItemSpriteSwitch : public engine::Menu {
public:
    // Further items end with a null (the exchange centre gives none).
    static MenuItemSpriteSwitch* create(const char* normalFrame, const char* selectedFrame, const char* textA,
                                        const char* textB, engine::Ref* target, engine::SEL_MenuHandler selector,
                                        engine::MenuItem* item = nullptr, ...);
    ~MenuItemSpriteSwitch() override;

    virtual bool initSwitch(const char* normalFrame, const char* selectedFrame, const char* textA, const char* textB,
                            engine::Ref* target, engine::SEL_MenuHandler selector);

    bool touchBegan(engine::Touch* touch) override;
    void touchEnded(engine::Touch* touch) override;
    void registerWithTouchDispatcher() override;

    engine::MenuItemSprite* getItemA() const { return _itemA.get(); }
    engine::MenuItemSprite* getItemB() const { return _itemB.get(); }
    engine::LabelTTF* getLabelA() const { return _labelA.get(); }
    engine::LabelTTF* getLabelB() const { return _labelB.get(); }
    // The tab shown active at first (the owner knows which look that is).
    void setActiveItem(engine::MenuItem* item) { _activeItem = item; }
    engine::MenuItem* getActiveItem() const { return _activeItem; }
    // The frame each item shows now.
    const std::string& shownFrame(engine::MenuItemSprite* item) const;

private:
    bool canTakeTouch() const;
    void swapPictures();

    engine::RefPtr<engine::MenuItemSprite> _itemA;
    engine::RefPtr<engine::MenuItemSprite> _itemB;
    engine::RefPtr<engine::LabelTTF> _labelA;
    engine::RefPtr<engine::LabelTTF> _labelB;
    std::string _normalFrame;
    std::string _selectedFrame;
    bool _swapped = false;                     // both items show the pictures the other way round
    engine::MenuItem* _activeItem = nullptr;   // one of the two items (the children hold them)
    engine::MenuItem* _touchedItem = nullptr;  // one of the two items while a touch is tracked
};
