#pragma once
#include "base/Array.h"
#include "base/Geometry.h"

// The battle's 3x3 board (and the trial boards of the hand search): an array
// of columns, each an array of rows. x is the column (0 left), y the row
// (0 top). Every cell always holds an object: a plain placeholder until a
// card replaces it.
class CC2DArray : public engine::Array {
public:
    // Null when either size is not positive.
    static CC2DArray* create2DArray(int columns, int rows);
    // Sizes truncated toward zero.
    static CC2DArray* create2DArray(const engine::Vec2& size);
    ~CC2DArray() override;

    // Null (with a log line) outside the array.
    engine::Ref* objectAtCoor(int x, int y) const;
    engine::Ref* objectAtCoor(const engine::Vec2& point) const;
    // With releaseOld the array gives up its reference to the replaced object;
    // without it that reference stays with the caller. False outside the array.
    bool replaceObjectAtCoor(int x, int y, engine::Ref* object, bool releaseOld);
    bool replaceObjectAtCoor(const engine::Vec2& point, engine::Ref* object, bool releaseOld);
    bool swapObject(int x1, int y1, int x2, int y2);
    bool swapObject(const engine::Vec2& first, const engine::Vec2& second);
    // Every cell gets a new placeholder; the shape stays.
    void removeAllObjects() override;

    int columnCount = 0;
    int rowCount = 0;

private:
    CC2DArray() = default;
    bool init(int columns, int rows);
    bool checkCoor(int x, int y, const char* function, int line) const;
    engine::Array* column(int x) const;
    void fillColumns();
};
