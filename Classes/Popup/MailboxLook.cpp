/*
 * Builds the tab bar and the list's frame from sheet pictures and adds them to the popup passed
 * in.
 */
#include "Popup/MailboxLook.h"

#include "base/Log.h"
#include "sprites/Sprite.h"

using namespace engine;

namespace MailboxLook {

Sprite* picture(const char* frame)
{
    Sprite* sprite = Sprite::createWithSpriteFrameName(frame);
    if (!sprite) log("mailbox look: no frame %s", frame);
    return sprite;
}

Sprite* addTabBar(Node* popup)
{
    Sprite* bar = picture("mailbox_tab_news_bar.png");
    if (!bar) return nullptr;
    bar->setPosition(Vec2(0, 180 - bar->getContentSize().height));
    popup->addChild(bar);
    return bar;
}

void addFrame(Node* popup)
{
    Node* frame = Node::create();
    Sprite* bottom = picture("mailbox_frame_bot.png");
    Sprite* middle = picture("mailbox_frame_mid.png");
    if (bottom && middle) {
        bottom->setAnchorPoint(Vec2(0.5f, 0));
        bottom->setPosition(Vec2(0, -170));
        middle->setAnchorPoint(Vec2(0.5f, 1));
        middle->setPosition(Vec2(0, 170));
        // Stretches the middle down to half the bottom's height. With a bottom 40 high and a
        // middle 10 high the scale is (340 - 20) / 10 = 32, so it runs from y 170 to -150, over
        // the bottom's upper half.
        middle->setScaleY((340 - bottom->getContentSize().height / 2) / middle->getContentSize().height);
        frame->addChild(bottom);
        frame->addChild(middle);
    }
    popup->addChild(frame);
}

}  // namespace MailboxLook
