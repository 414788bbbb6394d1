#pragma once
#include "scene/Node.h"

enum MZBarType {
    MZBarType_Currency = 0,
    MZBarType_Info1 = 1,
    MZBarType_Info2 = 2,
    MZBarType_Info3 = 3,
    MZBarType_Info4 = 4,
};

// A horizontal bar of any width centred on its origin: a left cap, a
// stretched body and the mirrored cap.
class MZBar : public engine::Node {
public:
    // Null, with a log line, for a type outside the table or a missing picture.
    static MZBar* create(MZBarType barType, float width);
    virtual MZBarType getBarType() const { return _barType; }
    using engine::Node::init;
    virtual bool init(MZBarType barType, float width);

private:
    MZBarType _barType = MZBarType_Currency;
};
