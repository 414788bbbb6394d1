#pragma once
#include "widgets/TableView.h"

// The engine's table view taking touches at the popups' priority (−128)
// without swallowing them, so the popup's own menus still see them.
class MZTableView : public engine::TableView {
public:
    static MZTableView* create(engine::TableViewDataSource* dataSource, const engine::Size& viewSize);
    static MZTableView* create(engine::TableViewDataSource* dataSource, const engine::Size& viewSize,
                               engine::Node* container);

    void registerWithTouchDispatcher() override;
};
