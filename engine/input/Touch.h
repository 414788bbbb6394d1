#pragma once
#include "base/Geometry.h"
#include "base/Ref.h"

namespace engine {

// One finger on the screen. Locations are kept in view coordinates (design
// points, origin top-left, y down) and in window coordinates (design points,
// origin bottom-left, y up: what nodes and hit tests use).
class Touch : public Ref {
public:
    static Touch* create(int id);
    bool init(int id)
    {
        _id = id;
        return true;
    }

    int getID() const { return _id; }
    // Window coordinates, y up.
    Vec2 getLocation() const { return _location; }
    Vec2 getPreviousLocation() const { return _previousLocation; }
    Vec2 getStartLocation() const { return _startLocation; }
    Vec2 getDelta() const { return _location - _previousLocation; }
    // View coordinates, y down.
    Vec2 getLocationInView() const { return _locationInView; }
    Vec2 getPreviousLocationInView() const { return _previousLocationInView; }

    // The first call sets the start; later calls keep the old location as previous.
    void setTouchInfo(const Vec2& locationInView, float windowHeight);

private:
    int _id = 0;
    bool _started = false;
    Vec2 _location, _previousLocation, _startLocation;
    Vec2 _locationInView, _previousLocationInView;
};

}  // namespace engine
