/*
 * Keeps one Element per target node, with a slot for each action, and steps the slots in the order
 * they were added. Removing an action only empties its slot, and an element that dies during an
 * update is only marked, so the index loops of update and stepElement stay valid; sweep drops both
 * when the outermost update ends. The frame number stored in a slot holds back a new action until
 * the next frame. Each action's _runningIn ties it to the manager running it and is cleared before
 * stop is called.
 */
#include "actions/ActionManager.h"

#include <algorithm>
#include <vector>

#include "actions/Action.h"
#include "base/Log.h"
#include "base/RefPtr.h"
#include "scene/Node.h"

namespace engine {

namespace {
struct Slot {
    RefPtr<Action> action;  // null once removed
    std::uint64_t startFrame = 0;
};
}  // namespace

struct ActionManager::Element {
    RefPtr<Node> target;  // kept alive while any of its actions runs
    std::vector<Slot> actions;
    bool paused = false;
    bool removed = false;

    unsigned int liveCount() const
    {
        return static_cast<unsigned int>(
            std::count_if(actions.begin(), actions.end(), [](const Slot& slot) { return slot.action; }));
    }
};

ActionManager* ActionManager::create()
{
    ActionManager* manager = new ActionManager();
    manager->autorelease();
    return manager;
}

ActionManager::~ActionManager()
{
    // Stops whatever still runs and frees those elements through forgetIfEmpty; the loop below
    // frees the ones left in the list.
    removeAllActions();
    for (Element* element : _targets) delete element;
}

ActionManager::Element* ActionManager::find(const Node* target) const
{
    auto it = _byTarget.find(target);
    return it == _byTarget.end() ? nullptr : it->second;
}

// --- adding ----------------------------------------------------------------------

void ActionManager::addAction(Action* action, Node* target, bool paused)
{
    if (!action || !target) {
        log("ActionManager::addAction: no action or no target");
        return;
    }
    // The same action in two slots would be stepped twice a frame on one shared elapsed time.
    if (action->_runningIn == this) {
        log("ActionManager::addAction: the action is already running");
        return;
    }
    Element* element = find(target);
    if (!element) {
        element = new Element();
        element->target = target;
        // The paused argument counts only for a target that has no element yet; a later action
        // joins the target in its present state, paused or not.
        element->paused = paused;
        _targets.push_back(element);
        _byTarget[target] = element;
    }
    // With _frame at 5 the slot stores 5, so stepElement skips it while _frame is 5 and first
    // steps it when _frame is 6.
    element->actions.push_back(Slot{RefPtr<Action>(action), _frame});
    action->_runningIn = this;
    action->startWithTarget(target);
}

// --- removing ----------------------------------------------------------------------

// The action whose step is running is stopped when its step returns.
void ActionManager::stopDetached(Action* action)
{
    action->_runningIn = nullptr;
    _needsSweep = true;  // the emptied slot goes at the end of the next update
    // Calling stop here would clear the target of an action that is still inside its step, so the
    // flag hands that call over to stepElement.
    if (action == _currentAction) {
        _currentRemoved = true;
        return;
    }
    action->stop();
}

void ActionManager::forgetIfEmpty(Element* element)
{
    if (element->removed || element->liveCount() > 0) return;
    element->removed = true;
    // Out of the map at once: an action added to this node later in the same update gets a fresh
    // element instead of the dying one.
    _byTarget.erase(element->target.get());
    // Erasing from _targets now would shift the indices under the loop in update.
    if (_updating) {
        _needsSweep = true;
        return;
    }
    _targets.erase(std::find(_targets.begin(), _targets.end(), element));
    // Deleting releases the target last, when no bookkeeping refers to it.
    delete element;
}

void ActionManager::removeAllActionsFromTarget(Node* target)
{
    Element* element = find(target);
    if (!element) return;
    // The element may hold the last reference to the node, and forgetIfEmpty can delete the
    // element.
    RefPtr<Node> keepAlive(target);
    // Released only once the bookkeeping is done: letting an action go can
    // destroy what it held (a card whose clean-up stops this same node).
    std::vector<RefPtr<Action>> removed;
    for (Slot& slot : element->actions) {
        if (!slot.action) continue;
        removed.push_back(std::move(slot.action));
        // The slot is emptied before stop runs, so lookups made from inside stop no longer find
        // this action.
        slot.action = nullptr;
        stopDetached(removed.back().get());
    }
    forgetIfEmpty(element);
}

void ActionManager::removeAllActions()
{
    // Works on a copy of the targets because each removal can erase an entry from _targets. The
    // references also keep the nodes alive until the loop has finished.
    std::vector<RefPtr<Node>> targets;
    for (Element* element : _targets) {
        if (!element->removed) targets.emplace_back(element->target);
    }
    for (auto& target : targets) removeAllActionsFromTarget(target.get());
}

void ActionManager::removeAction(Action* action)
{
    if (!action || action->_runningIn != this) return;
    Element* element = find(action->getOriginalTarget());
    auto holds = [action](const Element* e) {
        return std::any_of(e->actions.begin(), e->actions.end(),
                           [action](const Slot& slot) { return slot.action.get() == action; });
    };
    // The original target is the quick way to the element. If it was changed after the action was
    // added, the lookup misses and every live element is searched for the action itself.
    if (!element || !holds(element)) {
        auto it = std::find_if(_targets.begin(), _targets.end(),
                               [&](const Element* e) { return !e->removed && holds(e); });
        if (it == _targets.end()) return;
        element = *it;
    }
    for (Slot& slot : element->actions) {
        if (slot.action.get() != action) continue;
        // Both references must outlive the calls below: the slot may have owned the action, and
        // forgetIfEmpty may delete the element along with its hold on the node.
        RefPtr<Action> keep = std::move(slot.action);
        slot.action = nullptr;
        RefPtr<Node> keepTarget = element->target;
        stopDetached(keep.get());
        forgetIfEmpty(element);
        return;
    }
}

void ActionManager::removeActionByTag(int tag, Node* target)
{
    if (tag == Action::INVALID_TAG) {
        log("ActionManager::removeActionByTag: invalid tag");
        return;
    }
    if (Action* action = getActionByTag(tag, target)) removeAction(action);
}

// --- queries -------------------------------------------------------------------------

Action* ActionManager::getActionByTag(int tag, Node* target) const
{
    if (tag == Action::INVALID_TAG) {
        log("ActionManager::getActionByTag: invalid tag");
        return nullptr;
    }
    const Element* element = find(target);
    if (!element) return nullptr;
    for (const Slot& slot : element->actions) {
        // With several actions under one tag the earliest added wins, so removeActionByTag takes
        // away one action per call.
        if (slot.action && slot.action->getTag() == tag) return slot.action.get();
    }
    return nullptr;
}

unsigned int ActionManager::numberOfRunningActionsInTarget(const Node* target) const
{
    const Element* element = find(target);
    return element ? element->liveCount() : 0;
}

void ActionManager::pauseTarget(Node* target)
{
    // Pausing is stored in the element, so it has no effect on a node without actions and is
    // forgotten once the last one ends.
    if (Element* element = find(target)) element->paused = true;
}

void ActionManager::resumeTarget(Node* target)
{
    if (Element* element = find(target)) element->paused = false;
}

bool ActionManager::isTargetPaused(const Node* target) const
{
    const Element* element = find(target);
    return element && element->paused;
}

// --- the frame ----------------------------------------------------------------------------

void ActionManager::beginFrame()
{
    ++_frame;
    _frameBegun = true;
}

void ActionManager::update(float dt)
{
    // The frame number rises once per frame, either in beginFrame or here. An action added between
    // beginFrame and update carries the current number and so waits for the following frame.
    if (!_frameBegun) ++_frame;
    _frameBegun = false;
    // A callback may release the last outside reference to the manager while the loop is still
    // using it.
    RefPtr<ActionManager> keepAlive(this);
    // An action's callback may call update again; only the outermost call may sweep, since the
    // outer loops still hold indices and element pointers.
    bool outer = !_updating;
    _updating = true;
    // Elements added during the loop are appended; their actions wait for the next frame.
    for (std::size_t i = 0; i < _targets.size(); ++i) {
        Element* element = _targets[i];
        if (element->removed || element->paused) continue;
        stepElement(element, dt);
    }
    if (outer) {
        _updating = false;
        if (_needsSweep) sweep();
    }
}

void ActionManager::stepElement(Element* element, float dt)
{
    // The target lives through its actions' steps, whatever their callbacks do.
    RefPtr<Node> target = element->target;
    _current = element;
    for (std::size_t j = 0; j < element->actions.size(); ++j) {
        // Checked before every slot, because the action just stepped may have paused or removed
        // its own target; the remaining actions then do not step.
        if (element->removed || element->paused) break;
        Slot& slot = element->actions[j];
        if (!slot.action || slot.startFrame >= _frame) continue;
        // Holds the action through its step even if a callback empties the slot. After the step
        // the slot reference may dangle, so only this copy and the index are used.
        RefPtr<Action> action = slot.action;
        // Saved and restored around the step so that a nested update does not lose track of the
        // outer action.
        Action* previous = _currentAction;
        bool previousRemoved = _currentRemoved;
        _currentAction = action.get();
        _currentRemoved = false;
        action->step(dt);
        bool removedDuringStep = _currentRemoved;
        _currentAction = previous;
        _currentRemoved = previousRemoved;
        if (removedDuringStep) {
            // The removal has already emptied the slot and cleared _runningIn; only the postponed
            // stop is left to do.
            action->stop();
            continue;
        }
        // The callback may have added actions: the vector may have moved.
        if (action->isDone()) finishAction(element, j);
    }
    _current = nullptr;
    forgetIfEmpty(element);
}

void ActionManager::finishAction(Element* element, std::size_t index)
{
    RefPtr<Action> action = std::move(element->actions[index].action);
    // Emptied before stop, so that the action already counts as gone if stop calls back into the
    // manager.
    element->actions[index].action = nullptr;
    action->_runningIn = nullptr;
    _needsSweep = true;
    action->stop();
}

void ActionManager::sweep()
{
    std::vector<Element*> dead;
    for (Element* element : _targets) {
        if (element->removed) {
            dead.push_back(element);
            continue;
        }
        auto& actions = element->actions;
        actions.erase(std::remove_if(actions.begin(), actions.end(), [](const Slot& slot) { return !slot.action; }),
                      actions.end());
    }
    _targets.erase(std::remove_if(_targets.begin(), _targets.end(), [](const Element* e) { return e->removed; }),
                   _targets.end());
    // Cleared before the deletions, so that a removal made by a dying node can ask for another
    // sweep.
    _needsSweep = false;
    // Releasing targets may destroy nodes, which may call back into this manager.
    for (Element* element : dead) delete element;
}

}  // namespace engine
