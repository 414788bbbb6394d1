#pragma once
#include "base/RefPtr.h"
#include "UIElement/MZPopup.h"

// A popup with one "Test" button that does nothing; for trying popups out.
class TestPopup : public MZPopup {
public:
    static constexpr int IDENTITY = 1;
    // Auto-released.
    static TestPopup* create();
    ~TestPopup() override;

    void load() override;
    bool buttonPressed(engine::Ref* sender) override;

    MZMenuItem* getTestItem() const { return _testItem.get(); }

private:
    engine::RefPtr<MZMenuItem> _testItem;
};
