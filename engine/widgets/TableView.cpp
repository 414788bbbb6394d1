/*
 * Shows rows from a data source, keeping cells just for the rows in view. updateContentSize
 * measures the rows into _positions, and the lookups between index and offset read that list, so
 * it has to run before they do. The table registers itself as its scroll view's delegate: a scroll
 * notification runs refillVisibleRows, which moves departed cells from _cellsUsed to _cellsFree
 * and asks the data source for rows without one, before the table delegate hears of it. A touch
 * remembers one used cell until a drag, release or recycling drops it.
 */
#include "widgets/TableView.h"

#include <algorithm>

#include "input/Touch.h"

namespace engine {

TableView* TableView::create(TableViewDataSource* dataSource, const Size& viewSize, Node* container)
{
    return createTable<TableView>(dataSource, viewSize, container);
}

bool TableView::initWithViewSize(const Size& viewSize, Node* container)
{
    if (!ScrollView::initWithViewSize(viewSize, container)) return false;
    // Qualified because the table's own setDelegate takes the row delegate; without this link,
    // scrolling would not refill rows.
    ScrollView::setDelegate(this);
    setDirection(Direction::Vertical);
    return true;
}

void TableView::setVerticalFillOrder(VerticalFillOrder order)
{
    if (_fillOrder == order) return;
    _fillOrder = order;
    if (!_cellsUsed.empty()) reloadData();
}

void TableView::updateContentSize()
{
    const unsigned int count = _dataSource ? _dataSource->numberOfCellsInTableView(this) : 0;
    const bool horizontal = getDirection() == Direction::Horizontal;
    _positions.assign(1, 0.0f);
    for (unsigned int i = 0; i < count; ++i) {
        const Size cell = _dataSource->tableCellSizeForIndex(this, i);
        // Rows of 40, 60 and 50 give 0, 40, 100, 150. A negative size counts as 0, keeping the
        // list sorted for the binary search in indexFromOffset.
        _positions.push_back(_positions.back() + std::max(0.0f, horizontal ? cell.width : cell.height));
    }
    const float length = _positions.back();
    setContentSize(horizontal ? Size(length, getViewSize().height) : Size(getViewSize().width, length));
    if (!_loaded || _loadedDirection != getDirection()) {
        _loaded = true;
        _loadedDirection = getDirection();
        // For vertical tables the minimum offset shows the top of the content: -300 for 500 points
        // in a view of 200.
        setContentOffset(horizontal ? Vec2(0, 0) : Vec2(0, minContainerOffset().y));
    } else {
        // Set even when unchanged, because the scroll notification is what refills the rows after
        // reloadData has emptied the list.
        setContentOffset(clampedOffset(getContentOffset()));
    }
}

void TableView::reloadData()
{
    for (auto& cell : _cellsUsed) {
        if (_tableDelegate) _tableDelegate->tableCellWillRecycle(this, cell.get());
        cell->reset();
        if (cell->getParent() == getContainer()) cell->removeFromParentAndCleanup(true);
        _cellsFree.push_back(cell);
    }
    _cellsUsed.clear();
    _touchedCell = nullptr;
    updateContentSize();
}

TableViewCell* TableView::dequeueCell()
{
    if (_cellsFree.empty()) return nullptr;
    TableViewCell* cell = _cellsFree.back().get();
    // Handed over auto-released: alive until the data source gives it back to us.
    cell->retain();
    cell->autorelease();
    _cellsFree.pop_back();
    return cell;
}

TableViewCell* TableView::cellAtIndex(unsigned int index) const
{
    for (const auto& cell : _cellsUsed) {
        if (cell->getIdx() == index) return cell.get();
    }
    return nullptr;
}

Vec2 TableView::offsetFromIndex(unsigned int index) const
{
    if (index + 1 >= _positions.size()) return Vec2();
    if (getDirection() == Direction::Horizontal) return Vec2(_positions[index], 0);
    // Row 0 has the highest y: with rows of 40, 60 and 50 it sits at 150 - 40 = 110, and row 2 at
    // 0.
    if (_fillOrder == VerticalFillOrder::TopDown) return Vec2(0, _positions.back() - _positions[index + 1]);
    return Vec2(0, _positions[index]);
}

// The row at a container coordinate along the scrolling axis, clamped to the rows.
unsigned int TableView::indexFromOffset(Vec2 offset) const
{
    const size_t count = _positions.size() - 1;
    if (count == 0) return 0;
    float along = getDirection() == Direction::Horizontal ? offset.x : offset.y;
    if (getDirection() != Direction::Horizontal && _fillOrder == VerticalFillOrder::TopDown) {
        along = _positions.back() - along;
    }
    // Finds the last row starting at or before the point: with starts 0, 40, 100, a value of 40
    // gives row 1. Values before 0 give -1, which the clamp turns into row 0.
    const auto after = std::upper_bound(_positions.begin(), _positions.end() - 1, along);
    const long index = long(after - _positions.begin()) - 1;
    return unsigned(std::clamp(index, 0L, long(count) - 1));
}

void TableView::setIndexForCell(unsigned int index, TableViewCell* cell)
{
    cell->setAnchorPoint(Vec2(0, 0));
    cell->setPosition(offsetFromIndex(index));
    cell->setIdx(index);
}

void TableView::moveCellOutOfSight(TableViewCell* cell)
{
    RefPtr<TableViewCell> keep = cell;
    if (_tableDelegate) _tableDelegate->tableCellWillRecycle(this, cell);
    if (_touchedCell == cell) _touchedCell = nullptr;
    _cellsUsed.erase(std::remove(_cellsUsed.begin(), _cellsUsed.end(), keep), _cellsUsed.end());
    cell->reset();
    if (cell->getParent() == getContainer()) cell->removeFromParentAndCleanup(true);
    _cellsFree.push_back(keep);
}

void TableView::updateCellAtIndex(unsigned int index)
{
    if (!_dataSource || index + 1 >= _positions.size()) return;
    // The old cell is queued first, so the data source can dequeue it for this same row.
    if (TableViewCell* old = cellAtIndex(index)) moveCellOutOfSight(old);
    TableViewCell* cell = _dataSource->tableCellAtIndex(this, index);
    // The row stays without a cell, and the next refill that covers it asks again.
    if (!cell) return;
    setIndexForCell(index, cell);
    // A source handing back a cell still in use for another row gives up that row.
    _cellsFree.erase(std::remove(_cellsFree.begin(), _cellsFree.end(), RefPtr<TableViewCell>(cell)), _cellsFree.end());
    _cellsUsed.erase(std::remove(_cellsUsed.begin(), _cellsUsed.end(), RefPtr<TableViewCell>(cell)), _cellsUsed.end());
    _cellsUsed.emplace_back(cell);
    if (cell->getParent() != getContainer()) {
        if (cell->getParent()) cell->removeFromParentAndCleanup(false);
        getContainer()->addChild(cell);
    }
}

void TableView::refillVisibleRows()
{
    const size_t count = _positions.size() - 1;
    if (!_dataSource || count == 0) return;
    const float zoom = getZoomScale();
    // The view's lower-left corner in container coordinates: offset -300 at zoom 2 is 150, and a
    // view 200 high then reaches to 250.
    const Vec2 low = -getContentOffset() / zoom;
    const Vec2 high = low + Vec2(getViewSize().width, getViewSize().height) / zoom;
    const float inset = 0.001f;  // a row that only touches the view's edge is not shown
    const unsigned int a = indexFromOffset(low + Vec2(inset, inset));
    const unsigned int b = indexFromOffset(high - Vec2(inset, inset));
    // Top-down rows count against the y axis, so there the lower corner gives the larger index.
    const unsigned int first = std::min(a, b), last = std::max(a, b);
    // Collected first, because moveCellOutOfSight erases from the list being walked.
    std::vector<TableViewCell*> outside;
    for (const auto& cell : _cellsUsed) {
        if (cell->getIdx() < first || cell->getIdx() > last) outside.push_back(cell.get());
    }
    for (TableViewCell* cell : outside) moveCellOutOfSight(cell);
    for (unsigned int i = first; i <= last; ++i) {
        if (!cellAtIndex(i)) updateCellAtIndex(i);
    }
}

void TableView::scrollViewDidScroll(ScrollView* view)
{
    (void)view;
    refillVisibleRows();
    if (_tableDelegate) _tableDelegate->scrollViewDidScroll(this);
}

void TableView::scrollViewDidZoom(ScrollView* view)
{
    (void)view;
    // No refill here: setZoomScale applies the offset next, and that notification does it.
    if (_tableDelegate) _tableDelegate->scrollViewDidZoom(this);
}

void TableView::scrollViewDidEndDecelerating(ScrollView* view)
{
    (void)view;
    if (_tableDelegate) _tableDelegate->scrollViewDidEndDecelerating(this);
}

TableViewCell* TableView::cellUnderTouch(Touch* touch) const
{
    const Vec2 point = getContainer()->convertToNodeSpace(touch->getLocation());
    const Size content = getContainer()->getContentSize();
    // indexFromOffset clamps, so a touch beyond the content would otherwise pick the first or last
    // row.
    if (point.x < 0 || point.y < 0 || point.x > content.width || point.y > content.height) return nullptr;
    return cellAtIndex(indexFromOffset(point));
}

bool TableView::touchBegan(Touch* touch)
{
    if (!ScrollView::touchBegan(touch)) return false;
    _touchedCell = cellUnderTouch(touch);
    if (_touchedCell && _tableDelegate) _tableDelegate->tableCellHighlight(this, _touchedCell);
    return true;
}

void TableView::touchMoved(Touch* touch)
{
    ScrollView::touchMoved(touch);
    // Once a drag starts the cell is dropped, so the release does not count as a tap.
    if (_touchedCell && isTouchMoved()) {
        if (_tableDelegate) _tableDelegate->tableCellUnhighlight(this, _touchedCell);
        _touchedCell = nullptr;
    }
}

void TableView::touchEnded(Touch* touch)
{
    // Handled before the base call, which clears _touch.
    if (touch == _touch && _touchedCell && viewRectInWorld().containsPoint(touch->getLocation())) {
        RefPtr<TableViewCell> cell = _touchedCell;
        _touchedCell = nullptr;
        if (_tableDelegate) {
            _tableDelegate->tableCellUnhighlight(this, cell.get());
            _tableDelegate->tableCellTouched(this, cell.get());
        }
    }
    _touchedCell = nullptr;
    ScrollView::touchEnded(touch);
}

void TableView::touchCancelled(Touch* touch)
{
    // Comes before the base call, whose correction of the offset may recycle the cell.
    if (touch == _touch && _touchedCell && _tableDelegate) _tableDelegate->tableCellUnhighlight(this, _touchedCell);
    _touchedCell = nullptr;
    ScrollView::touchCancelled(touch);
}

}  // namespace engine
