/*
 * Creates tables through one shared path, the shorter form passing a null container, and registers
 * their touches at the menus' handler priority, unswallowed, so that handlers behind the table
 * still get them.
 */
#include "UIElement/MZTableView.h"

#include "input/TouchDispatcher.h"
#include "menus/Menu.h"

MZTableView* MZTableView::create(engine::TableViewDataSource* dataSource, const engine::Size& viewSize)
{
    return create(dataSource, viewSize, nullptr);
}

MZTableView* MZTableView::create(engine::TableViewDataSource* dataSource, const engine::Size& viewSize,
                                 engine::Node* container)
{
    return createTable<MZTableView>(dataSource, viewSize, container);
}

void MZTableView::registerWithTouchDispatcher()
{
    engine::TouchDispatcher::getInstance()->addTargetedDelegate(this, engine::Menu::HANDLER_PRIORITY, false);
}
