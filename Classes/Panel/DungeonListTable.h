#pragma once
#include "widgets/TableView.h"

// The dungeon list's table: single touches at -128, never swallowed; a list
// of fewer than three rows fits the view and does not scroll.
class DungeonListTable : public engine::TableView {
public:
    // Auto-released, with no container node of its own.
    static DungeonListTable* create(engine::TableViewDataSource* dataSource, const engine::Size& size);
    bool initWithViewSize(const engine::Size& viewSize, engine::Node* container);

    void touchMoved(engine::Touch* touch) override;

    static constexpr unsigned int kRowsThatScroll = 3;
};
