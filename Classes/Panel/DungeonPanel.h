#pragma once
#include "UIElement/MZPanel.h"
#include "base/Array.h"
#include "base/RefPtr.h"
#include "widgets/TableViewDataSource.h"
#include "widgets/TableViewDelegate.h"

class DungeonListTable;

// The hub's dungeon page: one banner row per timed dungeon event running
// now, as the system record holds them; a tap opens the event's detail.
// The list is built once, when the panel is.
class DungeonPanel : public MZPanel, public engine::TableViewDelegate, public engine::TableViewDataSource {
public:
    static constexpr int IDENTITY = 8;
    // Auto-released; the hub shows it.
    static DungeonPanel* create();
    // Loads "level_detail.plist".
    DungeonPanel();
    ~DungeonPanel() override;

    void load() override;
    // The events whose start lies before now and whose end after it (both strict).
    virtual engine::Array* matchData();

    void scrollViewDidScroll(engine::ScrollView*) override {}
    void scrollViewDidZoom(engine::ScrollView*) override {}
    void scrollViewDidEndDecelerating(engine::ScrollView*) override {}
    void tableCellTouched(engine::TableView* table, engine::TableViewCell* cell) override;
    engine::Size cellSizeForTable(engine::TableView* table) override;
    engine::TableViewCell* tableCellAtIndex(engine::TableView* table, unsigned int index) override;
    unsigned int numberOfCellsInTableView(engine::TableView* table) override;

    void popupFinishHide(RQPopup* popup) override;

    engine::Array* getEvents() const { return _events.get(); }
    DungeonListTable* getTable() const { return _table.get(); }
    engine::Sprite* getCropTop() const { return _cropTop.get(); }

private:
    engine::RefPtr<engine::Array> _events;
    engine::RefPtr<DungeonListTable> _table;
    engine::RefPtr<engine::Sprite> _cropTop;
};
