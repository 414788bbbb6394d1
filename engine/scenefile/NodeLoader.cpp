/*
 * Creates plain nodes and applies the properties that all node kinds share. It is the end of the
 * chain for the derived loaders: a name they do not take arrives here, and a name unknown here is
 * answered with Unknown, which the reader logs. Each value is converted first and set only when
 * the conversion worked, so a bad value leaves the node as it was.
 */
#include "scenefile/NodeLoader.h"

#include "scene/Node.h"

namespace engine {

namespace {
using Result = NodeLoader::PropertyResult;

// BadValue makes the reader log the property together with a description of the value it found.
Result taken(bool ok) { return ok ? Result::Taken : Result::BadValue; }

// Takes the setter as a member pointer, so one conversion and check serves scaleX, scaleY and
// rotation.
Result handleFloat(const SceneValue& value, Node* node, void (Node::*setter)(float))
{
    float number = 0;
    if (!value.toFloat(number)) return Result::BadValue;
    (node->*setter)(number);
    return Result::Taken;
}

Result handleBool(const SceneValue& value, Node* node, void (Node::*setter)(bool))
{
    bool flag = false;
    if (!value.toBool(flag)) return Result::BadValue;
    (node->*setter)(flag);
    return Result::Taken;
}
}  // namespace

NodeLoader* NodeLoader::loader() { return createAutoreleased<NodeLoader>(); }

Node* NodeLoader::createNode(Node* parent, SceneReader* reader)
{
    (void)parent;
    (void)reader;
    return Node::create();
}

NodeLoader::PropertyResult NodeLoader::onHandleProperty(Node* node, const std::string& name, const SceneValue& value,
                                                        SceneReader* reader)
{
    (void)reader;
    if (name == "position") {
        Vec2 position;
        if (!value.toVec2(position)) return Result::BadValue;
        node->setPosition(position);
        return Result::Taken;
    }
    if (name == "anchorPoint") {
        Vec2 anchor;
        if (!value.toVec2(anchor)) return Result::BadValue;
        node->setAnchorPoint(anchor);
        return Result::Taken;
    }
    if (name == "contentSize") {
        Size size;
        if (!value.toSize(size)) return Result::BadValue;
        node->setContentSize(size);
        return Result::Taken;
    }
    if (name == "scale") {
        // toScale fills both axes from one value. A "scaleX" or "scaleY" handled later overwrites
        // its axis again.
        float scaleX = 1, scaleY = 1;
        if (!value.toScale(scaleX, scaleY)) return Result::BadValue;
        node->setScaleX(scaleX);
        node->setScaleY(scaleY);
        return Result::Taken;
    }
    if (name == "scaleX") return handleFloat(value, node, &Node::setScaleX);
    if (name == "scaleY") return handleFloat(value, node, &Node::setScaleY);
    if (name == "rotation") return handleFloat(value, node, &Node::setRotation);
    if (name == "visible") return handleBool(value, node, &Node::setVisible);
    if (name == "cascadeOpacity") return handleBool(value, node, &Node::setCascadeOpacityEnabled);
    if (name == "cascadeColor") return handleBool(value, node, &Node::setCascadeColorEnabled);
    if (name == "ignoreAnchorPointForPosition") return handleBool(value, node, &Node::ignoreAnchorPointForPosition);
    // Both are whole numbers and share one conversion; the name is tested again only to pick the
    // setter.
    if (name == "tag" || name == "zOrder") {
        int number = 0;
        if (!value.toInt(number)) return Result::BadValue;
        if (name == "tag") {
            node->setTag(number);
        } else {
            node->setZOrder(number);
        }
        return Result::Taken;
    }
    if (name == "opacity") {
        uint8_t opacity = 0;
        bool ok = value.toOpacity(opacity);
        if (ok) node->setOpacity(opacity);
        return taken(ok);
    }
    if (name == "color") {
        Color3B color;
        bool ok = value.toColor(color);
        if (ok) node->setColor(color);
        return taken(ok);
    }
    // A derived loader that passes a name down returns this answer unchanged, so the reader hears
    // of it once.
    return Result::Unknown;
}

void NodeLoader::addChildNode(Node* node, Node* child, size_t index)
{
    (void)index;
    // The reader applies a child's properties before it adds the child, so a "zOrder" from the
    // file is already set when it is read here.
    node->addChild(child, child->getZOrder());
}

// The base answers false, and the reader then logs that this kind of node fires no such callback.
bool NodeLoader::onBindMenuCallback(Node* node, Ref* target, SEL_MenuHandler selector)
{
    (void)node;
    (void)target;
    (void)selector;
    return false;
}

bool NodeLoader::onBindControlCallback(Node* node, Ref* target, SEL_ControlHandler selector, unsigned int events)
{
    (void)node;
    (void)target;
    (void)selector;
    (void)events;
    return false;
}

}  // namespace engine
