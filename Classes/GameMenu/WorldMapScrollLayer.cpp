/*
 * Chooses the face on the map's avatar and holds the scene nodes of the scroll content. The nodes
 * arrive by name through onAssignCCBMemberVariable, and startUp has to come after that because it
 * works on them. It ends in refreshIcon, which puts up the hero's icon and then, for a player with
 * a social-network id, asks ServerManager for the picture. A picture at hand goes straight to
 * showProfilePicture; one that comes later passes through handleGetProfilePicCompleted.
 */
#include "GameMenu/WorldMapScrollLayer.h"

#include <cstdio>
#include <cstring>

#include "Core/GameManager.h"
#include "Core/HeroCard.h"
#include "GameMenu/TowerSprite.h"
#include "Tools/ServerManager.h"
#include "UIBase/SceneMember.h"
#include "base/Log.h"
#include "scene/Layer.h"
#include "sprites/Sprite.h"
#include "sprites/SpriteFrameCache.h"
#include "textures/Texture2D.h"

using namespace engine;

namespace {
const char* const kSource = "Classes/GameMenu/WorldMapScrollLayer";


// A null id becomes "0", which refreshIcon takes as no id, so callers compare strings without a
// null check.
std::string ownFacebookId()
{
    String* id = GameManager::sharedManager()->getPlayerData()->getFacebookId();
    return id ? id->getString() : "0";
}
}  // namespace

WorldMapScrollLayer* WorldMapScrollLayer::create() { return createAutoreleased<WorldMapScrollLayer>(); }

WorldMapScrollLayer::WorldMapScrollLayer() { preloadSpriteSheet("hero.plist"); }

WorldMapScrollLayer::~WorldMapScrollLayer()
{
    // Withdrawn first, so that a picture still awaited isn't reported to a destroyed layer.
    ServerManager::removeFbProfileEventDelegate(this);
    _playerAvatarNode = nullptr;
    _playerAvatarBg = nullptr;
    _playerAvatarIcon = nullptr;
    _startMap = nullptr;
    _shadowLayer = nullptr;
    // The towers' timelines go with them, not with whoever still holds a manager.
    if (_towerSpriteLayer) {
        // Has to run before the layer is let go below, while its children can still be reached.
        for (Node* child : _towerSpriteLayer->getChildren()) {
            if (auto* tower = dynamic_cast<TowerSprite*>(child)) tower->setAnimationManager(nullptr);
        }
    }
    _towerSpriteLayer = nullptr;
}

bool WorldMapScrollLayer::init() { return Layer::init(); }

void WorldMapScrollLayer::startUp()
{
    if (_startMap && _startMap->getTexture()) _startMap->getTexture()->setAliasTexParameters();
    refreshIcon();
}

void WorldMapScrollLayer::refreshIcon()
{
    GameManager* game = GameManager::sharedManager();
    HeroCard* hero = game->getPlayerSelectedHeroCard();
    char name[40];
    // Type 7 gives "hero_avatar_07_icon.png". With no selected card, the type kept by the game
    // manager is used.
    std::snprintf(name, sizeof(name), "hero_avatar_%02d_icon.png",
                  hero ? hero->heroCardType : game->getPlayerSelectedHeroCardType());
    if (_playerAvatarIcon) {
        if (SpriteFrame* frame = SpriteFrameCache::getInstance()->spriteFrameByName(name)) {
            _playerAvatarIcon->setDisplayFrame(frame);
            // Undoes the scale a profile picture may have left on the icon.
            _playerAvatarIcon->setScale(1);
        }
    }
    const std::string fbid = ownFacebookId();
    if (fbid == "0") return;
    showProfilePicture(ServerManager::getFbProfilePic(fbid, this));
}

bool WorldMapScrollLayer::handleGetProfilePicCompleted(const std::string& fbid, Sprite* picture)
{
    log("WorldMapScrollLayer::handleGetProfilePicCompleted()");
    // Another player's picture, or one without a frame, is refused and the wait goes on.
    if (!picture || !picture->displayFrame() || fbid != ownFacebookId()) return false;
    showProfilePicture(picture);
    return true;
}

void WorldMapScrollLayer::showProfilePicture(Sprite* picture)
{
    if (!picture || !_playerAvatarIcon) return;
    SpriteFrame* frame = picture->displayFrame();
    const float height = picture->getContentSize().height;
    if (!frame || height <= 0) return;
    _playerAvatarIcon->setDisplayFrame(frame);
    // A picture 100 high is scaled to 0.38, one 19 high to 2.
    _playerAvatarIcon->setScale(kFaceHeight / height);
}

SEL_MenuHandler WorldMapScrollLayer::onResolveMenuItemSelector(Ref*, const char*) { return nullptr; }

SEL_ControlHandler WorldMapScrollLayer::onResolveControlSelector(Ref*, const char*) { return nullptr; }

bool WorldMapScrollLayer::onAssignCCBMemberVariable(Ref* target, const char* name, Node* node)
{
    if (target != this || !name) return false;
    if (std::strcmp(name, "playerAvatarNode") == 0) assignSceneMember(_playerAvatarNode, node, kSource, __LINE__);
    else if (std::strcmp(name, "playerAvatarBg") == 0) assignSceneMember(_playerAvatarBg, node, kSource, __LINE__);
    else if (std::strcmp(name, "playerAvatarIcon") == 0) assignSceneMember(_playerAvatarIcon, node, kSource, __LINE__);
    else if (std::strcmp(name, "startMap") == 0) assignSceneMember(_startMap, node, kSource, __LINE__);
    else if (std::strcmp(name, "shadowLayer") == 0) assignSceneMember(_shadowLayer, node, kSource, __LINE__);
    else if (std::strcmp(name, "towerSpriteLayer") == 0) assignSceneMember(_towerSpriteLayer, node, kSource, __LINE__);
    else return false;
    return true;
}
