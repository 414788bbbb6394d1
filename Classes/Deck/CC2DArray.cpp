/*
 * Builds a fixed grid as an array of column arrays and keeps an object in each cell, so lookups
 * inside the bounds need no null check. Creation fills the cells with placeholders, replacing and
 * swapping exchange cell contents in place, and clearing refills the cells without touching the
 * columns. Cell access checks both coordinates before a column is fetched. The columns carry one
 * reference beyond the array's own, which the destructor gives back.
 */
#include "Deck/CC2DArray.h"

#include "base/Log.h"
#include "base/Assert.h"

using engine::Array;
using engine::Ref;

namespace {
// A cell that holds no card yet.
class Placeholder : public Ref {};

Ref* newPlaceholder()
{
    return (new Placeholder())->autorelease();
}

const char* kSource = "Classes/Deck/CC2DArray";
}  // namespace

CC2DArray* CC2DArray::create2DArray(int columns, int rows)
{
    CC2DArray* array = new CC2DArray();
    if (!array->init(columns, rows)) {
        // A refused size is detected before any column is added, so the destructor has nothing to
        // release.
        delete array;
        return nullptr;
    }
    array->autorelease();
    return array;
}

CC2DArray* CC2DArray::create2DArray(const engine::Vec2& size)
{
    return create2DArray(static_cast<int>(size.x), static_cast<int>(size.y));
}

bool CC2DArray::init(int columns, int rows)
{
    if (columns <= 0 || rows <= 0) {
        engine::log("CC2DArray::create2DArray: bad size %d x %d", columns, rows);
        return false;
    }
    columnCount = columns;
    rowCount = rows;
    for (int x = 0; x < columns; ++x) {
        Array* col = Array::createWithCapacity(rows);
        col->retain();  // the extra reference each column keeps until the array goes
        addObject(col);
    }
    fillColumns();
    return true;
}

// Gives back the extra reference from init while the columns are still in the array; the base
// class then drops the array's own.
CC2DArray::~CC2DArray()
{
    for (Ref* col : data()) col->release();
}

// Each cell gets a placeholder of its own, and the column's reference keeps it alive after the
// autorelease. The columns must already exist and rowCount must be set.
void CC2DArray::fillColumns()
{
    for (Ref* col : data()) {
        Array* rows = static_cast<Array*>(col);
        rows->Array::removeAllObjects();
        for (int y = 0; y < rowCount; ++y) rows->addObject(newPlaceholder());
    }
}

// Does no range check itself, so callers must have checked x.
Array* CC2DArray::column(int x) const
{
    return static_cast<Array*>(objectAtIndex(static_cast<unsigned int>(x)));
}

// Reports through the assertion with the calling method's name and line, then still answers false,
// so the caller can back out if execution goes on.
bool CC2DArray::checkCoor(int x, int y, const char* function, int line) const
{
    if (x < 0 || x >= columnCount) {
        engine::assertFailed(kSource, function, line);
        return false;
    }
    if (y < 0 || y >= rowCount) {
        engine::assertFailed(kSource, function, line);
        return false;
    }
    return true;
}

Ref* CC2DArray::objectAtCoor(int x, int y) const
{
    if (x < 0 || x >= columnCount || y < 0 || y >= rowCount) {
        engine::log("CC2DArray::objectAtCoor: (%d, %d) is outside the %d x %d array", x, y, columnCount, rowCount);
        return nullptr;
    }
    return column(x)->objectAtIndex(static_cast<unsigned int>(y));
}

// Fractions are cut off before the range check: (1.9, 0.2) names cell (1, 0).
Ref* CC2DArray::objectAtCoor(const engine::Vec2& point) const
{
    return objectAtCoor(static_cast<int>(point.x), static_cast<int>(point.y));
}

// A null object is refused too, since a cell may not be left empty. With releaseOld false the
// caller must release the old object later.
bool CC2DArray::replaceObjectAtCoor(int x, int y, Ref* object, bool releaseOld)
{
    if (!checkCoor(x, y, "replaceObjectAtCoor", __LINE__) || !object) return false;
    Array* col = column(x);
    Ref* old = col->objectAtIndex(static_cast<unsigned int>(y));
    // Without releaseOld the array's reference on the old object passes to the caller.
    if (!releaseOld) old->retain();
    col->setObject(object, static_cast<unsigned int>(y));
    return true;
}

bool CC2DArray::replaceObjectAtCoor(const engine::Vec2& point, Ref* object, bool releaseOld)
{
    return replaceObjectAtCoor(static_cast<int>(point.x), static_cast<int>(point.y), object, releaseOld);
}

bool CC2DArray::swapObject(int x1, int y1, int x2, int y2)
{
    // Both cells are checked before anything moves, so a refused swap leaves the grid as it was.
    if (!checkCoor(x1, y1, "swapObject", __LINE__) || !checkCoor(x2, y2, "swapObject", __LINE__)) return false;
    Ref* first = objectAtCoor(x1, y1);
    Ref* second = objectAtCoor(x2, y2);
    // Writing the first cell drops its reference to the old object before that object reaches the
    // other cell; these temporary references keep both alive meanwhile.
    first->retain();
    second->retain();
    column(x1)->setObject(second, static_cast<unsigned int>(y1));
    column(x2)->setObject(first, static_cast<unsigned int>(y2));
    first->release();
    second->release();
    return true;
}

bool CC2DArray::swapObject(const engine::Vec2& first, const engine::Vec2& second)
{
    return swapObject(static_cast<int>(first.x), static_cast<int>(first.y), static_cast<int>(second.x),
                      static_cast<int>(second.y));
}

// The base version would drop the columns themselves: later lookups would find no column, and the
// destructor could no longer give back the extra references.
void CC2DArray::removeAllObjects()
{
    fillColumns();
}
