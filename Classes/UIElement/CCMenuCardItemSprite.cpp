#include "UIElement/CCMenuCardItemSprite.h"

#include "PlayerSetting/ItemSprite.h"

using namespace engine;

CCMenuCardItemSprite* CCMenuCardItemSprite::create(Node* normal, Node* selected)
{
    return createAutoreleased<CCMenuCardItemSprite>(normal, selected);
}

bool CCMenuCardItemSprite::init(Node* normal, Node* selected)
{
    if (!initWithNormalSprite(normal, selected, nullptr, nullptr, nullptr)) return false;
    _cardNode = normal;
    return true;
}

CCMenuCardItemSprite::~CCMenuCardItemSprite()
{
    // A card-room sprite's animation manager points back at the sprite; it
    // is cut first so neither keeps the other alive.
    if (auto* itemSprite = dynamic_cast<ItemSprite*>(_cardNode.get())) itemSprite->setAnimationManager(nullptr);
    _cardNode = nullptr;
}
