/*
 * Completes the base table's setup with its own touch settings, then filters drags by row count
 * before the base class can scroll.
 */
#include "Panel/DungeonListTable.h"

#include "menus/Menu.h"

using namespace engine;

DungeonListTable* DungeonListTable::create(TableViewDataSource* dataSource, const Size& size)
{
    return TableView::createTable<DungeonListTable>(dataSource, size, nullptr);
}

bool DungeonListTable::initWithViewSize(const Size& viewSize, Node* container)
{
    if (!TableView::initWithViewSize(viewSize, container)) return false;
    setTouchPriority(Menu::HANDLER_PRIORITY);
    setSwallowsTouches(false);
    return true;
}

void DungeonListTable::touchMoved(Touch* touch)
{
    TableViewDataSource* source = getDataSource();
    // Counted anew on each move: two rows drop the drag, three pass it on.
    if (!source || source->numberOfCellsInTableView(this) < kRowsThatScroll) return;
    TableView::touchMoved(touch);
}
