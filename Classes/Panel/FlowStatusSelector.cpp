/*
 * Forwards the phases of a status to member pointers that are called on one retained target. Three
 * of them share call(), while update() passes the frame time and so makes its own call.
 */
#include "Panel/FlowStatusSelector.h"

using namespace engine;

FlowStatusSelector* FlowStatusSelector::create(Ref* target, Member enter, UpdateMember update, Member refreshBoard,
                                               Member exit)
{
    auto* selector = new FlowStatusSelector();
    selector->init(target, enter, update, refreshBoard, exit);
    // The pool takes over the reference from new, so a caller that keeps the selector must retain
    // it.
    selector->autorelease();
    return selector;
}

FlowStatusSelector::~FlowStatusSelector()
{
    _machine = nullptr;
    _enter = _refreshBoard = _exit = nullptr;
    _update = nullptr;
}

bool FlowStatusSelector::init(Ref* target, Member enter, UpdateMember update, Member refreshBoard, Member exit)
{
    setMachine(target);
    _enter = enter;
    _update = update;
    _refreshBoard = refreshBoard;
    _exit = exit;
    return true;
}

void FlowStatusSelector::setMachine(Ref* machine)
{
    if (machine == _machine.get()) return;
    _machine = machine;
}

void FlowStatusSelector::call(Member member)
{
    // A null member simply skips its phase, so a status can leave out those it doesn't need.
    if (_machine && member) (_machine.get()->*member)();
}

void FlowStatusSelector::enter() { call(_enter); }
void FlowStatusSelector::refreshBoard() { call(_refreshBoard); }
void FlowStatusSelector::exit() { call(_exit); }

void FlowStatusSelector::update(float dt)
{
    if (_machine && _update) (_machine.get()->*_update)(dt);
}
