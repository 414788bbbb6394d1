/*
 * Lays a warning icon and a black text of two lines over the base confirmation, once its own load
 * has run.
 */
#include "Popup/ConfirmUpgradeWithStrongDevilPopup.h"

#include "Core/Utilities.h"
#include "labels/LabelTTF.h"
#include "sprites/Sprite.h"

using namespace engine;

ConfirmUpgradeWithStrongDevilPopup* ConfirmUpgradeWithStrongDevilPopup::create()
{
    return createAutoreleased<ConfirmUpgradeWithStrongDevilPopup>(IDENTITY);
}

ConfirmUpgradeWithStrongDevilPopup::ConfirmUpgradeWithStrongDevilPopup()
{
    _bgType = 0;
    // The warning icon is fetched by frame name in load, so its sheet is requested here, ahead of
    // that.
    preloadSpriteSheet("common_images.plist");
}

void ConfirmUpgradeWithStrongDevilPopup::load()
{
    MZConfirmationPopup::load();
    setTitle("確定合成");
    Sprite* icon = frameSpriteOrEmpty("icon/common_icon_warning.png");
    icon->setPosition(Vec2(0, 50));
    addChild(icon);
    LabelTTF* body = LabelTTF::create("你正要以３星以上的魔卡合成\n合成後該卡將會消失，確定嗎？", "Arial", 13);
    body->setColor(Color3B::BLACK);
    body->setPosition(Vec2(0, -20));
    addChild(body);
}
