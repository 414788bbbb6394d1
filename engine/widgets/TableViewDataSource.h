#pragma once
#include "base/Geometry.h"

namespace engine {

class TableView;
class TableViewCell;

// Supplies a table view's rows: how many, how big, and the cell for a row
// (ideally one taken from dequeueCell, filled for that row).
class TableViewDataSource {
public:
    virtual ~TableViewDataSource() = default;
    virtual Size cellSizeForTable(TableView* table) { (void)table; return Size(); }
    // Defaults to cellSizeForTable: every row the same size.
    virtual Size tableCellSizeForIndex(TableView* table, unsigned int index)
    {
        (void)index;
        return cellSizeForTable(table);
    }
    virtual TableViewCell* tableCellAtIndex(TableView* table, unsigned int index) = 0;
    virtual unsigned int numberOfCellsInTableView(TableView* table) = 0;
};

}  // namespace engine
