#pragma once

namespace engine {

class ScrollView;

// Told when the content moves, zooms, or comes to rest after a fling.
class ScrollViewDelegate {
public:
    virtual ~ScrollViewDelegate() = default;
    virtual void scrollViewDidScroll(ScrollView* view) { (void)view; }
    virtual void scrollViewDidZoom(ScrollView* view) { (void)view; }
    // After a fling's deceleration (and, with paging, the snap to a page) ends.
    virtual void scrollViewDidEndDecelerating(ScrollView* view) { (void)view; }
};

}  // namespace engine
