#pragma once
#include "base/Ref.h"
#include "base/Dictionary.h"
#include "base/RefPtr.h"
#include "Tools/Popup/RQPopup.h"

namespace engine {
class Dictionary;
}
class RQPopup;

// A popup waiting in a manager's queue with the parameters it will be shown with.
class RQPopupRequest : public engine::Ref {
public:
    static RQPopupRequest* create(RQPopup* popup, engine::Dictionary* parameters);
    RQPopupRequest() = default;
    ~RQPopupRequest() override;

    virtual RQPopup* getPopup() const;
    virtual engine::Dictionary* getParameters() const;
    virtual int getPriority() const { return _priority; }
    virtual void setPriority(int priority) { _priority = priority; }
    virtual bool init(RQPopup* popup, engine::Dictionary* parameters);

    // The popup, handed its parameters first when there are any.
    RQPopup* getLoadedPopup() const;

private:
    engine::RefPtr<RQPopup> _popup;
    engine::RefPtr<engine::Dictionary> _parameters;
    int _priority = 0;
};
