#pragma once
#include <deque>

#include "base/Ref.h"
#include "base/Array.h"
#include "base/RefPtr.h"
#include "Tools/Popup/RQPopupRequest.h"

namespace engine {
class Array;
class Dictionary;
class Node;
}  // namespace engine
class RQPopup;
class RQPopupDelegate;

// Shows popups as children of a node, keeps a queue of popups waiting to be
// shown (higher priority first, first in first out among equals) and a stack
// of the popups on screen, bottom first.
class RQPopupManager : public engine::Ref {
public:
    static RQPopupManager* create();
    RQPopupManager() = default;
    ~RQPopupManager() override;

    virtual bool init();
    virtual void showPopup(RQPopup* popup, engine::Dictionary* parameters, engine::Node* parent, int z,
                           RQPopupDelegate* delegate);
    virtual void showPopup(RQPopup* popup, engine::Node* parent, RQPopupDelegate* delegate);

    void queueRequest(RQPopupRequest* request);
    void queuePopup(RQPopup* popup, engine::Dictionary* parameters);
    void queuePopup(RQPopup* popup);
    RQPopupRequest* getRequestAtIndex(unsigned int index) const;
    unsigned int getQueueLength() const;
    RQPopupRequest* dequeueRequest();
    RQPopup* dequeuePopup();
    RQPopup* dequeuePopupToNode(engine::Node* parent, int z, RQPopupDelegate* delegate);
    RQPopup* dequeuePopupToNode(engine::Node* parent, RQPopupDelegate* delegate);

    void pushToStack(RQPopup* popup);
    RQPopup* popFromStack();
    RQPopup* topOfStack() const;
    bool isInStack(const RQPopup* popup) const;
    unsigned int getStackSize() const;
    void replaceInstack(RQPopup* oldPopup, RQPopup* newPopup);
    void removeFromStack(RQPopup* popup);
    engine::Array* clearStack();

private:
    // Kept in descending priority, equal priorities first in first out; both
    // ends are reached in constant time, so a chain of n popups costs n steps.
    std::deque<engine::RefPtr<RQPopupRequest>> _requestQueue;
    engine::RefPtr<engine::Array> _popupStack;
};
