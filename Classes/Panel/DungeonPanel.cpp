/*
 * Picks the dungeon events that run at this moment out of the system record and feeds them to a
 * table, acting as both its data source and its delegate. load() filters once into _events, and
 * the table's callbacks then read only that array, so an event that starts or ends later doesn't
 * change the rows. A tap goes from the cell to the event it holds and on to the detail popup,
 * which reports back through popupFinishHide().
 */
#include "Panel/DungeonPanel.h"

#include "Core/CCDate.h"
#include "Core/DungeonsControllerData.h"
#include "Core/GameConstants.h"
#include "Core/GameManager.h"
#include "GamePopupManager.h"
#include "Panel/DungeonListTable.h"
#include "Panel/DungeonListTableCell.h"
#include "Popup/DungeonDetailPopup.h"
#include "scene/Director.h"
#include "sprites/Sprite.h"

using namespace engine;

namespace {
const Size kTableSize(271, 450);
constexpr float kTableY = -250;
}  // namespace

DungeonPanel* DungeonPanel::create() { return createAutoreleased<DungeonPanel>(IDENTITY); }

DungeonPanel::DungeonPanel()
{
    _bgType = 7;
    preloadSpriteSheet("level_detail.plist");
}

DungeonPanel::~DungeonPanel()
{
    // The table must not ask a panel that is going away.
    if (_table) {
        _table->setDataSource(nullptr);
        _table->setDelegate(nullptr);
    }
    _events = nullptr;
    _table = nullptr;
    _cropTop = nullptr;
}

void DungeonPanel::load()
{
    MZPopup::load();
    // Filled before the table is made, because the count the table asks for is 0 while _events is
    // null.
    _events = matchData();
    _table = DungeonListTable::create(this, kTableSize);
    _table->setDelegate(this);
    _table->setVerticalFillOrder(TableView::VerticalFillOrder::TopDown);
    // Moving left by half the view width centres the list on the panel's origin: a view 271 wide
    // starts at x = -135.5.
    _table->setPosition(Vec2(-_table->getViewSize().width / 2, kTableY));
    addChild(_table.get());
    _table->reloadData();
    _cropTop = Sprite::createWithSpriteFrameName("level_detail_crop_top.png");
    // An empty sprite stands in for a missing frame, so the position and child calls below still
    // have an object.
    if (!_cropTop) _cropTop = Sprite::create();
    // With a window 480 high this is y = 180. The z order above the table's lets the strip cover
    // rows that scroll beneath it.
    _cropTop->setPosition(Vec2(0, Director::getInstance()->getWinSize().height * 3 / 8));
    addChild(_cropTop.get(), _table->getZOrder() + 1);
}

Array* DungeonPanel::matchData()
{
    Array* running = Array::create();
    Array* events = GameManager::sharedManager()->getSystemData()->getDungeonsController();
    // Without a record the result is an empty array, not null.
    if (!events) return running;
    // One reading of the clock serves the whole loop, so all events are judged against the same
    // moment.
    const time_t now = CCDate().get_time();
    for (Ref* object : *events) {
        auto* event = dynamic_cast<DungeonsControllerData*>(object);
        if (event && event->startDate.get_time() < now && now < event->endDate.get_time()) running->addObject(event);
    }
    return running;
}

void DungeonPanel::tableCellTouched(TableView*, TableViewCell* cell)
{
    auto* row = dynamic_cast<DungeonListTableCell*>(cell);
    // A cell that was reloaded with null has no event to open.
    if (!row || !row->getDungeonData()) return;
    GamePopupManager::sharedInstance()->showPopup(DungeonDetailPopup::create(row->getDungeonData(), DungeonDifficulty_C),
                                                  nullptr, getParent(), getZOrder() + 1, this);
}

Size DungeonPanel::cellSizeForTable(TableView*) { return Size(DungeonListTableCell::kWidth, DungeonListTableCell::kHeight); }

TableViewCell* DungeonPanel::tableCellAtIndex(TableView* table, unsigned int index)
{
    // The cast gives null both for an empty reuse queue and for a cell of another class; either
    // way a new cell is made.
    auto* cell = dynamic_cast<DungeonListTableCell*>(table->dequeueCell());
    if (!cell) cell = DungeonListTableCell::create();
    DungeonsControllerData* data = nullptr;
    // An index past the end leaves data null, and reload() accepts that.
    if (_events && index < _events->count()) data = dynamic_cast<DungeonsControllerData*>(_events->objectAtIndex(index));
    cell->reload(data);
    return cell;
}

unsigned int DungeonPanel::numberOfCellsInTableView(TableView*) { return _events ? _events->count() : 0; }

void DungeonPanel::popupFinishHide(RQPopup* popup)
{
    MZPanel::popupFinishHide(popup);
    GamePopupManager::sharedInstance()->dequeuePopupToNode(getParent(), getZOrder(), this);
}
