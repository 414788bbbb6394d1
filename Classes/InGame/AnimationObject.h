#pragma once
#include "base/Geometry.h"
#include "base/Ref.h"

// A counted record of a point and a flag: where the hero avatar's vanish
// effect plays and which way round its frames run, and the point a devil
// avatar takes as its anchor.
class animationObject : public engine::Ref {
public:
    // A new auto-released record.
    static animationObject* create(const engine::Vec2& point, bool flag);
    bool init(const engine::Vec2& point, bool flag);

    const engine::Vec2& getPoint() const { return _point; }
    bool getFlag() const { return _flag; }

private:
    engine::Vec2 _point;
    bool _flag = false;
};
