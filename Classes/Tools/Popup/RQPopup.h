#pragma once
#include <string>

#include "base/RefPtr.h"
#include "base/Dictionary.h"
#include "menus/Menu.h"
#include "scene/Node.h"
#include "Tools/Popup/RQPopupAnimation.h"
#include "Tools/Popup/RQPopupBlocker.h"
#include "Tools/Popup/RQPopupDelegate.h"

class RQPopupManager;

// The base of every modal window: built in three steps, shown and hidden by
// a manager with an optional animation, reporting each step to one delegate,
// and keeping every touch away from what lies beneath it while on stage.
class RQPopup : public engine::Node, public RQPopupDelegate {
public:
    enum AnimationStatus { Idle = 0, Showing = 1, Hiding = 2 };

    RQPopup() = default;
    ~RQPopup() override;

    using engine::Node::init;
    // Stores the identity and runs beforeLoad, load, afterLoad; always true.
    bool init(int identity);

    virtual bool getIsEnabled() const { return _isEnabled; }
    virtual void setIsEnabled(bool enabled);
    virtual RQPopupDelegate* getPopupDelegate() const { return _popupDelegate; }
    virtual void setPopupDelegate(RQPopupDelegate* delegate) { _popupDelegate = delegate; }
    virtual RQPopupManager* getManager() const { return _manager; }
    virtual void setManager(RQPopupManager* manager) { _manager = manager; }
    virtual engine::Dictionary* getSpriteSheetDict() const;
    virtual void setSpriteSheetDict(engine::Dictionary* dict);
    virtual bool getAutoRemove() const { return _autoRemove; }
    virtual void setAutoRemove(bool autoRemove) { _autoRemove = autoRemove; }
    virtual RQPopupAnimation* getAnimation() const;
    virtual void setAnimation(RQPopupAnimation* animation);
    virtual int getAnimationStatus() const { return _animationStatus; }
    virtual int getIdentity() const { return _identity; }
    virtual engine::Node* initBackground();
    virtual void beforeLoad();
    virtual void load();
    virtual void afterLoad();
    virtual bool buttonPressed(engine::Ref* sender);

    // As a delegate of the popups it opens, a popup hears nothing.
    void popupTriggerClose(RQPopup*) override {}
    void popupStartShow(RQPopup*) override {}
    void popupFinishShow(RQPopup*) override {}
    void popupStartHide(RQPopup*) override {}
    void popupFinishHide(RQPopup*) override {}

    virtual void loadParameters(engine::Dictionary* parameters);
    virtual void triggerClose();
    virtual void show(RQPopupDelegate* delegate);
    virtual void showFinished();
    virtual void hide();
    virtual void hideFinished();

    void trackSpriteSheet(const std::string& name);
    void preloadSpriteSheet(const std::string& name);
    void unloadSpriteSheet(const std::string& name);

    engine::Node* getBackgroundNode() const { return _backgroundNode.get(); }
    engine::Menu* getMenu() const { return _menu.get(); }
    RQPopupBlocker* getBackgroundBlocker() const { return _backgroundBlocker.get(); }
    RQPopupBlocker* getFrontgroundBlocker() const { return _frontgroundBlocker.get(); }

protected:
    engine::RefPtr<engine::Node> _backgroundNode;
    engine::RefPtr<engine::Menu> _menu;

private:
    engine::RefPtr<RQPopupBlocker> _backgroundBlocker;
    engine::RefPtr<RQPopupBlocker> _frontgroundBlocker;
    bool _isEnabled = false;
    RQPopupDelegate* _popupDelegate = nullptr;  // not owned: the owner outlives the showing
    RQPopupManager* _manager = nullptr;          // not owned: the manager lives for the run
    engine::RefPtr<engine::Dictionary> _spriteSheetDict;
    bool _autoRemove = true;
    engine::RefPtr<RQPopupAnimation> _animation;
    int _animationStatus = Idle;
    int _identity = -1;
};
