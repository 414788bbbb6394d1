/*
 * Makes a Menu and handles its enabled flag before the inherited properties get their turn.
 * Whatever it does not take goes on to LayerLoader.
 */
#include "scenefile/MenuLoader.h"

#include "menus/Menu.h"

namespace engine {

MenuLoader* MenuLoader::loader() { return createAutoreleased<MenuLoader>(); }

Node* MenuLoader::createNode(Node* parent, SceneReader* reader)
{
    (void)parent;
    (void)reader;
    return Menu::create();
}

NodeLoader::PropertyResult MenuLoader::onHandleProperty(Node* node, const std::string& name, const SceneValue& value,
                                                        SceneReader* reader)
{
    auto* menu = dynamic_cast<Menu*>(node);
    // A node that is not a Menu takes this way out too, so its "enabled" is left to the base.
    if (!menu || name != "enabled") return LayerLoader::onHandleProperty(node, name, value, reader);
    bool enabled = true;
    if (!value.toBool(enabled)) return PropertyResult::BadValue;
    menu->setEnabled(enabled);
    return PropertyResult::Taken;
}

}  // namespace engine
