#pragma once
#include "base/Ref.h"
#include "base/RefPtr.h"

// One status of a screen's flow: the four members of the target that run
// when the status is entered, every frame while it is current, when the
// target refreshes its board, and when it is left. The members are stored
// as member pointers of the target's class, so virtual members work too.
//
// The selector holds a counted reference to its target. A target that keeps
// a dictionary of its own selectors forms a cycle with them and breaks it by
// emptying the dictionary when it closes.
class FlowStatusSelector : public engine::Ref {
public:
    using Member = engine::SEL_CallFunc;
    using UpdateMember = engine::SEL_SCHEDULE;

    // Auto-released; never null.
    static FlowStatusSelector* create(engine::Ref* target, Member enter, UpdateMember update, Member refreshBoard,
                                      Member exit);
    // The same with the target's own member pointers.
    template <class Target>
    static FlowStatusSelector* create(Target* target, void (Target::*enter)(), void (Target::*update)(float),
                                      void (Target::*refreshBoard)(), void (Target::*exit)())
    {
        return create(target, static_cast<Member>(enter), static_cast<UpdateMember>(update),
                      static_cast<Member>(refreshBoard), static_cast<Member>(exit));
    }
    FlowStatusSelector() = default;
    ~FlowStatusSelector() override;

    // Keeps the target (retained) and the four members; always true.
    bool init(engine::Ref* target, Member enter, UpdateMember update, Member refreshBoard, Member exit);

    // Each calls its member on the target; nothing without a target or member.
    virtual void enter();
    virtual void update(float dt);
    virtual void refreshBoard();
    virtual void exit();

    virtual engine::Ref* getMachine() const { return _machine.get(); }
    // Nothing when given the target already held.
    virtual void setMachine(engine::Ref* machine);

private:
    void call(Member member);

    engine::RefPtr<engine::Ref> _machine;
    Member _enter = nullptr;
    UpdateMember _update = nullptr;
    Member _refreshBoard = nullptr;
    Member _exit = nullptr;
};
