#pragma once
#include <functional>
#include <string>
#include <vector>

#include "base/Geometry.h"
#include "base/Ref.h"
#include "base/RefPtr.h"

namespace engine {

class Action;
class Renderer;

// A node of the scene graph. Children are kept ordered by z-order, then by
// order of arrival (adding or re-ordering a child gives it a newer arrival).
// Adding and re-ordering only mark the order unsettled; it is settled before
// anything reads the children (getChildren, getChildByTag, the enter, exit and
// cleanup walks, drawing, hit tests), so building and tearing down a tree of n
// children costs one sort, not n insertions.
// Every setter a subclass may override is virtual, and the engine (the scene
// reader included) always calls the virtual one.
class Node : public Ref {
public:
    static Node* create();
    Node();
    ~Node() override;
    virtual bool init();

    // --- tree -----------------------------------------------------------
    virtual void addChild(Node* child);
    virtual void addChild(Node* child, int zOrder);
    virtual void addChild(Node* child, int zOrder, int tag);
    Node* getChildByTag(int tag) const;
    // In the settled order.
    const std::vector<Node*>& getChildren() const { return children(); }
    unsigned int getChildrenCount() const { return static_cast<unsigned int>(_children.size()); }
    Node* getParent() const { return _parent; }
    virtual void setParent(Node* parent) { _parent = parent; }

    // Cleanup stops the node's actions and schedules (recursively). Without it
    // they stay, paused while the node is off stage, and resume when it re-enters.
    virtual void removeFromParent();
    virtual void removeFromParentAndCleanup(bool cleanup);
    virtual void removeChild(Node* child, bool cleanup = true);
    virtual void removeChildByTag(int tag, bool cleanup = true);
    virtual void removeAllChildren();
    virtual void removeAllChildrenWithCleanup(bool cleanup);
    // Sets the child's z-order and gives it a newer order of arrival, so among
    // equal z-orders a re-ordered child comes (and draws) last.
    virtual void reorderChild(Node* child, int zOrder);
    // Settles the order of the children now (every reader does so by itself).
    void sortAllChildren();

    virtual void setTag(int tag) { _tag = tag; }
    int getTag() const { return _tag; }
    virtual void setZOrder(int zOrder);
    int getZOrder() const { return _zOrder; }
    unsigned long getOrderOfArrival() const { return _orderOfArrival; }

    // --- geometry -------------------------------------------------------
    virtual void setPosition(const Vec2& position);
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    const Vec2& getPosition() const { return _position; }
    float getPositionX() const { return _position.x; }
    float getPositionY() const { return _position.y; }
    void setPositionX(float x) { setPosition(Vec2(x, _position.y)); }
    void setPositionY(float y) { setPosition(Vec2(_position.x, y)); }

    virtual void setAnchorPoint(const Vec2& anchor);
    const Vec2& getAnchorPoint() const { return _anchorPoint; }
    Vec2 getAnchorPointInPoints() const;
    // When set, the anchor does not shift the node: its origin sits at its position.
    virtual void ignoreAnchorPointForPosition(bool ignore);
    bool isIgnoreAnchorPointForPosition() const { return _ignoreAnchorPointForPosition; }

    virtual void setContentSize(const Size& size);
    const Size& getContentSize() const { return _contentSize; }

    virtual void setScale(float scale);
    virtual void setScaleX(float scaleX);
    virtual void setScaleY(float scaleY);
    // The X scale (callers that need both read getScaleX and getScaleY).
    float getScale() const { return _scaleX; }
    float getScaleX() const { return _scaleX; }
    float getScaleY() const { return _scaleY; }

    // Degrees, clockwise.
    virtual void setRotation(float degrees);
    float getRotation() const { return _rotation; }
    // Shear in degrees: skew X slants vertical lines, skew Y horizontal ones.
    virtual void setSkewX(float degrees);
    virtual void setSkewY(float degrees);
    float getSkewX() const { return _skewX; }
    float getSkewY() const { return _skewY; }
    // Turn about the vertical axis, in degrees (kept for orbit animations; not drawn).
    virtual void setRotationY(float degrees) { _rotationY = degrees; }
    float getRotationY() const { return _rotationY; }

    virtual void setVisible(bool visible) { _visible = visible; }
    bool isVisible() const { return _visible; }

    // Rectangle of the content in the parent's space.
    Rect boundingBox() const;
    AffineTransform nodeToParentTransform() const;
    // What drawing uses: the parent transform with the turn about the vertical
    // axis (rotationY) seen from in front, the node narrowed about its anchor
    // by the cosine (mirrored past a quarter turn). Geometry and touches keep
    // the flat transform: a card mid-turn is not picked up anyway.
    AffineTransform drawingTransform() const;
    AffineTransform parentToNodeTransform() const;
    AffineTransform nodeToWorldTransform() const;
    AffineTransform worldToNodeTransform() const;
    Vec2 convertToNodeSpace(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpace(const Vec2& nodePoint) const;
    // The same, measured from the anchor point instead of the node's origin.
    Vec2 convertToNodeSpaceAR(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpaceAR(const Vec2& nodePoint) const;

    // --- colour and opacity ----------------------------------------------
    // Displayed values multiply the parent's displayed values only where the
    // parent has cascading switched on.
    virtual void setOpacity(uint8_t opacity);
    uint8_t getOpacity() const { return _opacity; }
    uint8_t getDisplayedOpacity() const { return _displayedOpacity; }
    virtual void setColor(const Color3B& color);
    const Color3B& getColor() const { return _color; }
    const Color3B& getDisplayedColor() const { return _displayedColor; }
    virtual void setCascadeOpacityEnabled(bool enabled);
    bool isCascadeOpacityEnabled() const { return _cascadeOpacity; }
    virtual void setCascadeColorEnabled(bool enabled);
    bool isCascadeColorEnabled() const { return _cascadeColor; }
    virtual void updateDisplayedOpacity(uint8_t parentOpacity);
    virtual void updateDisplayedColor(const Color3B& parentColor);
    virtual void setOpacityModifyRGB(bool modify) { _opacityModifyRGB = modify; }
    virtual bool isOpacityModifyRGB() const { return _opacityModifyRGB; }

    // --- drawing ------------------------------------------------------------
    // Draws the node and its visible subtree: children with a negative
    // z-order first, then the node itself, then the other children, each in
    // child order. `parentToWorld` places the parent in the target (points).
    virtual void visit(Renderer* renderer, const AffineTransform& parentToWorld);
    // The same with only the node's own transform, into whatever the renderer
    // draws to now (a render texture between begin and end). Nothing without a renderer.
    void visit();
    // The node's own picture, placed by `nodeToWorld`; a plain node has none.
    virtual void draw(Renderer* renderer, const AffineTransform& nodeToWorld);

    // --- user data ----------------------------------------------------------
    // The user object is retained; user data is a plain pointer, not owned.
    void setUserObject(Ref* object) { _userObject = object; }
    Ref* getUserObject() const { return _userObject.get(); }
    void setUserData(void* data) { _userData = data; }
    void* getUserData() const { return _userData; }

    // --- life cycle ----------------------------------------------------------
    // Called when the node (and then each child) enters a running scene.
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish();
    // Called when it leaves the running scene (children first).
    virtual void onExit();
    // Stops actions and schedules of this node and its subtree.
    virtual void cleanup();
    bool isRunning() const { return _running; }

    // --- actions ---------------------------------------------------------------
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    Action* getActionByTag(int tag) const;
    unsigned int getNumberOfRunningActions() const;

    // --- scheduling --------------------------------------------------------------
    // update(dt) every frame, lower priority first.
    void scheduleUpdate();
    void scheduleUpdateWithPriority(int priority);
    void unscheduleUpdate();
    virtual void update(float dt);

    // Timed selectors: interval 0 runs every frame; repeat counts extra runs
    // after the first (REPEAT_FOREVER for no end); delay postpones the first run.
    static constexpr unsigned int REPEAT_FOREVER = 0xfffffffe;
    void schedule(SEL_SCHEDULE selector);
    void schedule(SEL_SCHEDULE selector, float interval);
    void schedule(SEL_SCHEDULE selector, float interval, unsigned int repeat, float delay);
    void scheduleOnce(SEL_SCHEDULE selector, float delay);
    void unschedule(SEL_SCHEDULE selector);
    // Function form, identified by a key unique for this node.
    void schedule(const std::function<void(float)>& callback, const std::string& key, float interval = 0,
                  unsigned int repeat = REPEAT_FOREVER, float delay = 0);
    void scheduleOnce(const std::function<void(float)>& callback, const std::string& key, float delay);
    void unschedule(const std::string& key);
    bool isScheduled(SEL_SCHEDULE selector) const;
    bool isScheduled(const std::string& key) const;
    void unscheduleAllSelectors();

    // Pauses or resumes this node's timed selectors, update and actions.
    void pauseSchedulerAndActions();
    void resumeSchedulerAndActions();

    // A short description for logs ("<Node | Tag = 3>").
    virtual std::string description() const;

protected:
    void insertChild(Node* child, int zOrder);
    // Removes the child from the list (no callbacks, no release); false when it is not there.
    bool takeOutChild(Node* child);
    void detachChild(Node* child, bool cleanup);
    void markTransformDirty() {}
    // Children in drawing order around the node's own draw (see visit).
    void visitChildren(Renderer* renderer, const AffineTransform& nodeToWorld);

    // The children in the settled order.
    const std::vector<Node*>& children() const;

    Node* _parent = nullptr;  // not owned: the parent owns this node
    // Each retained. Settling the order changes no child, so readers of a
    // const node may settle it.
    mutable std::vector<Node*> _children;
    int _tag = -1;
    int _zOrder = 0;
    unsigned long _orderOfArrival = 0;
    // Children before this index are in order; the rest arrived since, in
    // order of arrival, and are put in place when the order is next read.
    mutable size_t _settledCount = 0;

    Vec2 _position;
    Vec2 _anchorPoint;
    Size _contentSize;
    bool _ignoreAnchorPointForPosition = false;
    float _scaleX = 1, _scaleY = 1;
    float _rotation = 0;
    float _skewX = 0, _skewY = 0;
    float _rotationY = 0;
    bool _visible = true;

    uint8_t _opacity = 255, _displayedOpacity = 255;
    Color3B _color, _displayedColor;
    bool _cascadeOpacity = false, _cascadeColor = false;
    bool _opacityModifyRGB = false;

    RefPtr<Ref> _userObject;
    void* _userData = nullptr;
    bool _running = false;
    // Off stage or paused on request: new actions and schedules start paused too.
    bool _paused = true;

private:
    void forEachChildSnapshot(void (*visit)(Node* child));
    void settleChildOrder() const;
    void resetDisplayedValues();
};

}  // namespace engine
