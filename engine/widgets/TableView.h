#pragma once
#include <set>
#include <vector>

#include "base/RefPtr.h"
#include "widgets/ScrollView.h"
#include "widgets/TableViewCell.h"
#include "widgets/TableViewDataSource.h"
#include "widgets/TableViewDelegate.h"

namespace engine {

// A scroll view of rows from a data source. Only the rows inside the view
// have cells; a row that scrolls out gives its cell back to a reuse queue
// that the data source draws from (dequeueCell). Vertical tables fill top-down
// (row 0 at the top) or bottom-up.
class TableView : public ScrollView, public ScrollViewDelegate {
public:
    enum class VerticalFillOrder { TopDown, BottomUp };

    // The content size is taken from the data source at once.
    static TableView* create(TableViewDataSource* dataSource, const Size& viewSize, Node* container = nullptr);
    bool initWithViewSize(const Size& viewSize, Node* container);
    // The create() steps for a table view class T (this one or a subclass).
    template <class T>
    static T* createTable(TableViewDataSource* dataSource, const Size& viewSize, Node* container)
    {
        auto* table = new T();
        if (!table->initWithViewSize(viewSize, container)) {
            delete table;
            return nullptr;
        }
        table->autorelease();
        table->setDataSource(dataSource);
        table->updateContentSize();
        return table;
    }

    // Not owned: the data source and delegate must outlive the table.
    void setDataSource(TableViewDataSource* source) { _dataSource = source; }
    TableViewDataSource* getDataSource() const { return _dataSource; }
    void setDelegate(TableViewDelegate* delegate) { _tableDelegate = delegate; }
    TableViewDelegate* getDelegate() const { return _tableDelegate; }
    void setVerticalFillOrder(VerticalFillOrder order);
    VerticalFillOrder getVerticalFillOrder() const { return _fillOrder; }

    // Asks the data source again. The first load shows the top of the content
    // (the left end when horizontal); later loads keep the offset, brought back
    // inside the new bounds.
    void reloadData();
    // A cell from the reuse queue, or null when it is empty.
    TableViewCell* dequeueCell();
    // The cell showing the row, null when the row is not in view.
    TableViewCell* cellAtIndex(unsigned int index) const;
    void updateCellAtIndex(unsigned int index);
    size_t usedCellCount() const { return _cellsUsed.size(); }
    size_t freeCellCount() const { return _cellsFree.size(); }
    // Position of a row's cell in the container.
    Vec2 offsetFromIndex(unsigned int index) const;

    void scrollViewDidScroll(ScrollView* view) override;
    void scrollViewDidZoom(ScrollView* view) override;
    void scrollViewDidEndDecelerating(ScrollView* view) override;

    bool touchBegan(Touch* touch) override;
    void touchMoved(Touch* touch) override;
    void touchEnded(Touch* touch) override;
    void touchCancelled(Touch* touch) override;

    // Re-measures the content from the data source (subclasses' create() call it).
    void updateContentSize();

private:
    unsigned int indexFromOffset(Vec2 offset) const;
    void moveCellOutOfSight(TableViewCell* cell);
    void setIndexForCell(unsigned int index, TableViewCell* cell);
    void refillVisibleRows();
    TableViewCell* cellUnderTouch(Touch* touch) const;

    TableViewDataSource* _dataSource = nullptr;  // not owned
    TableViewDelegate* _tableDelegate = nullptr;  // not owned
    VerticalFillOrder _fillOrder = VerticalFillOrder::BottomUp;
    std::vector<float> _positions;  // start of each row along the scrolling axis, plus the end
    std::vector<RefPtr<TableViewCell>> _cellsUsed;
    std::vector<RefPtr<TableViewCell>> _cellsFree;
    TableViewCell* _touchedCell = nullptr;  // one of the used cells; the list holds it
    bool _loaded = false;
    Direction _loadedDirection = Direction::Both;
};

}  // namespace engine
