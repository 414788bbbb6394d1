// The flow status selector: what it calls, on what, and the cycle with its owner.
#include <gtest/gtest.h>

#include "DrawShopWorld.h"
#include "Panel/FlowStatusSelector.h"
#include "base/AutoreleasePool.h"
#include "base/Dictionary.h"

using namespace engine;

namespace {

class Machine : public Ref {
public:
    ~Machine() override { ++destroyed; }
    void enter() { journal.push_back("enter"); }
    void update(float dt) { journal.push_back("update " + std::to_string(static_cast<int>(dt * 10))); }
    void refresh() { journal.push_back("refresh"); }
    void exit() { journal.push_back("exit"); }
    std::vector<std::string> journal;
    RefPtr<Dictionary> selectors;  // the owner's own selectors: a cycle
    static inline int destroyed = 0;
};

FlowStatusSelector* selectorOf(Machine* machine)
{
    return FlowStatusSelector::create(machine, &Machine::enter, &Machine::update, &Machine::refresh, &Machine::exit);
}

TEST(FlowStatusSelector, CallsEachMemberOnItsTargetAndNothingWithoutOne)
{
    RefPtr<Machine> machine = new Machine();
    machine->release();  // the pointer holds it
    RefPtr<FlowStatusSelector> selector = selectorOf(machine.get());
    selector->enter();
    selector->update(0.5f);
    selector->refreshBoard();
    selector->exit();
    EXPECT_EQ(machine->journal, (std::vector<std::string>{"enter", "update 5", "refresh", "exit"}));

    selector->setMachine(nullptr);
    selector->enter();
    selector->update(1);
    selector->refreshBoard();
    selector->exit();
    EXPECT_EQ(machine->journal.size(), 4u);
    RefPtr<FlowStatusSelector> empty = new FlowStatusSelector();
    empty->release();
    empty->enter();  // no target, no members
    EXPECT_EQ(empty->getMachine(), nullptr);
}

TEST(FlowStatusSelector, HoldsItsTargetUntilTheOwnerEmptiesItsDictionary)
{
    Machine::destroyed = 0;
    auto* machine = new Machine();
    machine->selectors = Dictionary::create();
    machine->selectors->setObject(selectorOf(machine), 0);
    RefPtr<Dictionary> selectors = machine->selectors;
    AutoreleasePool::getInstance()->clear();  // only the dictionary holds the selector now
    machine->release();  // the last outside reference: the cycle keeps it
    EXPECT_EQ(Machine::destroyed, 0);
    selectors->removeAllObjects();
    EXPECT_EQ(Machine::destroyed, 1);
}

}  // namespace
