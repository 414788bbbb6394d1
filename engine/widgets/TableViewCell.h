#pragma once
#include "scene/Node.h"

namespace engine {

// One row (or column) of a table view; the table sets its index.
class TableViewCell : public Node {
public:
    static constexpr unsigned int INVALID_INDEX = 0xffffffffu;
    static TableViewCell* create() { return createAutoreleased<TableViewCell>(); }
    bool init() override
    {
        if (!Node::init()) return false;
        _index = INVALID_INDEX;
        return true;
    }

    unsigned int getIdx() const { return _index; }
    void setIdx(unsigned int index) { _index = index; }
    // Called when the cell goes back to the reuse queue.
    virtual void reset() { _index = INVALID_INDEX; }

private:
    unsigned int _index = INVALID_INDEX;
};

}  // namespace engine
