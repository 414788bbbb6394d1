/*
 * Dresses a notice popup with its animation, picture and texts; showing it is left to the caller.
 */
#include "GameMenu/WorldMapNotice.h"

#include "Tools/Popup/RQPopupAnimationPop.h"
#include "UIElement/MZNoticePopup.h"
#include "sprites/Sprite.h"

using namespace engine;

void buildWorldMapNotice(MZNoticePopup* popup, const char* title, const char* body, const Vec2& bodyAt, float bodyScale)
{
    popup->setAnimation(RQPopupAnimationPop::create());
    // If the picture can't be loaded, the notice goes on with its texts alone.
    if (Sprite* picture = Sprite::create("popup/popup_worldmap_finish_all.png")) {
        picture->setPosition(Vec2(0, 40));
        popup->addChild(picture);
    }
    popup->setTitle(title);
    popup->setBody(body);
    if (LabelTTF* label = popup->getBodyLabel()) {
        label->setPosition(bodyAt);
        label->setScale(bodyScale);
    }
}
