/*
 * Builds scroll views from scene elements, sets their scrolling properties and places their
 * children. Properties it does not know, and nodes that are not scroll views, go on to
 * LayerLoader. The first child becomes the view's container and later ones are added inside that
 * container, so children must arrive in index order.
 */
#include "scenefile/ScrollViewLoader.h"

#include "widgets/ScrollView.h"

namespace engine {

namespace {
bool directionOf(const SceneValue& value, ScrollView::Direction& out)
{
    std::string name;
    // The result can be ignored: a value that is not text leaves the name unset, which matches
    // none of the three words and is refused like an unknown one.
    value.toString(name);
    if (name == "horizontal") out = ScrollView::Direction::Horizontal;
    else if (name == "vertical") out = ScrollView::Direction::Vertical;
    else if (name == "both") out = ScrollView::Direction::Both;
    else return false;
    return true;
}
}  // namespace

ScrollViewLoader* ScrollViewLoader::loader() { return createAutoreleased<ScrollViewLoader>(); }

Node* ScrollViewLoader::createNode(Node* parent, SceneReader* reader)
{
    (void)parent;
    (void)reader;
    return ScrollView::create(Size());
}

NodeLoader::PropertyResult ScrollViewLoader::onHandleProperty(Node* node, const std::string& name,
                                                              const SceneValue& value, SceneReader* reader)
{
    // The node's real type decides, so a node of another kind still gets the base loader's
    // handling.
    auto* view = dynamic_cast<ScrollView*>(node);
    if (!view) return LayerLoader::onHandleProperty(node, name, value, reader);
    Size size;
    Vec2 offset;
    bool flag = false;
    float number = 0;
    // Has no initial value; it is read only after directionOf has succeeded and set it.
    ScrollView::Direction direction;
    if (name == "viewSize") {
        if (!value.toSize(size)) return PropertyResult::BadValue;
        view->setViewSize(size);
    } else if (name == "direction") {
        if (!directionOf(value, direction)) return PropertyResult::BadValue;
        view->setDirection(direction);
    } else if (name == "bounces" || name == "clipsToBounds" || name == "paging") {
        if (!value.toBool(flag)) return PropertyResult::BadValue;
        if (name == "bounces") view->setBounceable(flag);
        else if (name == "clipsToBounds") view->setClippingToBounds(flag);
        else view->setPagingEnabled(flag);
    } else if (name == "pageSize") {
        if (!value.toSize(size)) return PropertyResult::BadValue;
        view->setPageSize(size);
    } else if (name == "decelerationRate") {
        // Both ends are allowed: 0 and 1 pass, 1.2 is a bad value and leaves the view's rate as it
        // was.
        if (!value.toFloat(number) || number < 0 || number > 1) return PropertyResult::BadValue;
        view->setDecelerationRate(number);
    } else if (name == "contentOffset") {
        if (!value.toVec2(offset)) return PropertyResult::BadValue;
        view->setContentOffset(offset);
    } else {
        return LayerLoader::onHandleProperty(node, name, value, reader);
    }
    return PropertyResult::Taken;
}

void ScrollViewLoader::addChildNode(Node* node, Node* child, size_t index)
{
    auto* view = dynamic_cast<ScrollView*>(node);
    if (!view) {
        LayerLoader::addChildNode(node, child, index);
        return;
    }
    if (index == 0) {
        // The container keeps the scroll view's content size, if one was set first.
        Size content = view->getContentSize();
        view->setContainer(child);
        // One positive side is enough to restore the size, so 800 x 0 is put back as it was;
        // otherwise the size left by setContainer stands.
        if (content.width > 0 || content.height > 0) view->setContentSize(content);
        return;
    }
    // Children 1, 2 and so on become children of child 0, not of the view itself, and keep their
    // own z-order there.
    view->getContainer()->addChild(child, child->getZOrder());
}

}  // namespace engine
