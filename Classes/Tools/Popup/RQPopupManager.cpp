/*
 * Puts popups into the scene and tracks them in two independent containers: a queue of requests
 * sorted by priority, and a stack. Queueing wraps a popup and its parameters in a request;
 * dequeuing takes the front request, loads the parameters into the popup and, through
 * dequeuePopupToNode, shows it at once. showPopup itself does not touch the stack, which changes
 * only through the stack methods. init has to run first, because it creates the array that those
 * methods use unchecked.
 */
#include "Tools/Popup/RQPopupManager.h"

#include <algorithm>

#include "base/Array.h"
#include "base/Assert.h"
#include "base/Dictionary.h"
#include "scene/Node.h"
#include "Tools/Popup/RQPopup.h"
#include "Tools/Popup/RQPopupRequest.h"

using namespace engine;

namespace {
constexpr const char* kSource = "Classes/Tools/Popup/RQPopupManager";

// Keeps an object alive until the end of the frame after it leaves a list.
template <typename T>
T* handOut(T* object)
{
    if (object) {
        // Call this before the list drops its entry, which may hold the last reference. The
        // autorelease balances the retain, so the receiver has nothing to release.
        object->retain();
        object->autorelease();
    }
    return object;
}
}  // namespace

RQPopupManager* RQPopupManager::create() { return createAutoreleased<RQPopupManager>(); }

RQPopupManager::~RQPopupManager() = default;

bool RQPopupManager::init()
{
    _requestQueue.clear();
    _popupStack = Array::create();
    return true;
}

void RQPopupManager::showPopup(RQPopup* popup, Dictionary* parameters, Node* parent, int z, RQPopupDelegate* delegate)
{
    if (!popup || !parent) return;
    parent->addChild(popup, z);
    // Null comes in from the shorter overload and from dequeuePopupToNode, whose popup already has
    // its parameters, so loadParameters has to accept null. Parameters and manager are set before
    // show, so that it finds both in place.
    popup->loadParameters(parameters);
    popup->setManager(this);
    popup->show(delegate);
}

void RQPopupManager::showPopup(RQPopup* popup, Node* parent, RQPopupDelegate* delegate)
{
    showPopup(popup, nullptr, parent, 0, delegate);
}

void RQPopupManager::queueRequest(RQPopupRequest* request)
{
    if (!request) return;
    // Priority counts only here, at insertion: changing it on a request already queued does not
    // move it and would break the order that the search below relies on.
    const int priority = request->getPriority();
    // The common case, equal priorities: nothing queued is lower, so it goes last.
    if (_requestQueue.empty() || _requestQueue.back()->getPriority() >= priority) {
        _requestQueue.emplace_back(request);
        return;
    }
    // Before the first queued request of a lower priority, found by halving:
    // the queue is sorted, so no request scans it whole.
    auto at = std::partition_point(_requestQueue.begin(), _requestQueue.end(),
                                   [priority](const RefPtr<RQPopupRequest>& queued) { return queued->getPriority() >= priority; });
    // With 5, 3, 3, 1 queued, a new 3 goes in before the 1 and after its equals, giving 5, 3, 3,
    // 3, 1.
    _requestQueue.emplace(at, request);
}

void RQPopupManager::queuePopup(RQPopup* popup, Dictionary* parameters)
{
    // The new request has priority 0, so it waits behind queued requests of 0 or more and goes
    // ahead of negative ones.
    queueRequest(RQPopupRequest::create(popup, parameters));
}

void RQPopupManager::queuePopup(RQPopup* popup) { queuePopup(popup, nullptr); }

RQPopupRequest* RQPopupManager::getRequestAtIndex(unsigned int index) const
{
    if (index >= _requestQueue.size()) return nullptr;
    return _requestQueue[index].get();
}

unsigned int RQPopupManager::getQueueLength() const { return static_cast<unsigned int>(_requestQueue.size()); }

RQPopupRequest* RQPopupManager::dequeueRequest()
{
    if (_requestQueue.empty()) return nullptr;
    auto* request = handOut(_requestQueue.front().get());
    _requestQueue.pop_front();
    return request;
}

RQPopup* RQPopupManager::dequeuePopup()
{
    RQPopupRequest* request = dequeueRequest();
    // Null means an empty queue, or a request made without a popup. The autoreleased request still
    // holds the popup, so the pointer outlives this call.
    return request ? request->getLoadedPopup() : nullptr;
}

RQPopup* RQPopupManager::dequeuePopupToNode(Node* parent, int z, RQPopupDelegate* delegate)
{
    RQPopup* popup = dequeuePopup();
    // One above the given z: the overload without a z adds the popup at 1. The parameters were
    // loaded while dequeuing, hence the null.
    if (popup) showPopup(popup, nullptr, parent, z + 1, delegate);
    return popup;
}

RQPopup* RQPopupManager::dequeuePopupToNode(Node* parent, RQPopupDelegate* delegate)
{
    return dequeuePopupToNode(parent, 0, delegate);
}

void RQPopupManager::pushToStack(RQPopup* popup)
{
    if (!popup) return;
    if (isInStack(popup)) {
        // A popup shown again while still on screen keeps its one entry, so
        // one hide cannot leave a stale entry above the next popup.
        engine::assertFailed(kSource, "pushToStack", __LINE__);
        return;
    }
    _popupStack->addObject(popup);
}

RQPopup* RQPopupManager::popFromStack()
{
    if (_popupStack->count() == 0) return nullptr;
    auto* popup = handOut(static_cast<RQPopup*>(_popupStack->lastObject()));
    _popupStack->removeLastObject();
    return popup;
}

RQPopup* RQPopupManager::topOfStack() const
{
    return _popupStack->count() ? static_cast<RQPopup*>(_popupStack->lastObject()) : nullptr;
}

bool RQPopupManager::isInStack(const RQPopup* popup) const { return popup && _popupStack->containsObject(popup); }

unsigned int RQPopupManager::getStackSize() const { return _popupStack->count(); }

void RQPopupManager::replaceInstack(RQPopup* oldPopup, RQPopup* newPopup)
{
    // A null popup is turned into NOT_FOUND, so one test below covers both null and absent.
    const unsigned int index = oldPopup ? _popupStack->indexOfObject(oldPopup) : Array::NOT_FOUND;
    if (index == Array::NOT_FOUND || !newPopup) {
        engine::assertFailed(kSource, "replaceInstack", __LINE__);
        return;
    }
    _popupStack->setObject(newPopup, index);
}

void RQPopupManager::removeFromStack(RQPopup* popup)
{
    const unsigned int index = popup ? _popupStack->indexOfObject(popup) : Array::NOT_FOUND;
    if (index == Array::NOT_FOUND) {
        engine::assertFailed(kSource, "removeFromStack", __LINE__);
        return;
    }
    handOut(popup);
    _popupStack->removeObjectAtIndex(index);
}

Array* RQPopupManager::clearStack()
{
    // Copied before the stack is emptied, so the popups stay referenced. The result is a separate
    // array, still bottom first, and later pushes do not change it.
    Array* popups = Array::create();
    popups->addObjectsFromArray(_popupStack.get());
    _popupStack->removeAllObjects();
    return popups;
}
