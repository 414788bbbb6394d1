/*
 * Makes an auto-released frame record, which CCAnimatedSprite::framesFrom fills in.
 */
#include "UIBase/CCAnimatedSpriteFrame.h"

CCAnimatedSpriteFrame* CCAnimatedSpriteFrame::create() { return engine::createAutoreleased<CCAnimatedSpriteFrame>(); }
