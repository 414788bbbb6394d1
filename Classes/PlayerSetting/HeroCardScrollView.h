#pragma once
#include "widgets/ScrollView.h"

// The pager of the hero boards. Touches at priority −128, not swallowed;
// every move hides the room's change and level-up buttons before it scrolls,
// and the room shows them again when the pager comes to rest.
class HeroCardScrollView : public engine::ScrollView {
public:
    // Null when the view cannot be set up.
    static HeroCardScrollView* create(const engine::Size& viewSize, engine::Node* container);

    void registerWithTouchDispatcher() override;
    void touchMoved(engine::Touch* touch) override;
    // The page in the middle: 1 at offset 0, one more per 100 points to the left.
    int getHorizontalPageNumber() const;

    static constexpr float kPageWidth = 100;
};
