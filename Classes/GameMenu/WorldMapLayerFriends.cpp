// WorldMapLayer: up to two friends' profile pictures at the tower of the
// level each friend has reached.
#include <map>
#include <vector>

#include "Core/FriendData.h"
#include "Core/GameManager.h"
#include "GameMenu/TowerSprite.h"
#include "GameMenu/WorldMapLayer.h"
#include "Tools/ServerManager.h"
#include "base/Log.h"
#include "base/Random.h"
#include "sprites/Sprite.h"
#include "sprites/SpriteFrameCache.h"

using namespace engine;

namespace {
const char* const kPlaceholderFrame = "common_facebook_profile_pic.png";
constexpr int kPictureTag = 0;

// The friends' social-network ids by the level each has reached, in list
// order; friends without an id are left out.
std::map<int, std::vector<std::string>> friendsByProgress()
{
    std::map<int, std::vector<std::string>> byLevel;
    Array* friends = GameManager::sharedManager()->getFriendListData()->friendArray.get();
    if (!friends) return byLevel;
    for (Ref* object : *friends) {
        auto* friendData = dynamic_cast<FriendData*>(object);
        String* fbid = friendData ? friendData->getFriendFbid() : nullptr;
        if (!fbid || fbid->getString().empty() || fbid->getString() == "0") continue;
        byLevel[friendData->playerProgress].push_back(fbid->getString());
    }
    return byLevel;
}

const std::string& drawOne(const std::vector<std::string>& ids) { return ids[engine::arc4random() % ids.size()]; }

// The placeholder's height: every picture is drawn that high.
float pictureHeight()
{
    SpriteFrame* frame = SpriteFrameCache::getInstance()->spriteFrameByName(kPlaceholderFrame);
    return frame ? frame->getOriginalSize().height : 0;
}

// The icon takes the picture's frame at the placeholder's height; false when
// the picture has nothing to show yet.
bool showPicture(Sprite* icon, Sprite* picture)
{
    SpriteFrame* frame = picture ? picture->displayFrame() : nullptr;
    const float height = picture ? picture->getContentSize().height : 0;
    if (!icon || !frame || height <= 0) return false;
    icon->setDisplayFrame(frame);
    icon->setScale(pictureHeight() / height);
    return true;
}
}  // namespace

void WorldMapLayer::refreshWorldMapFriendIcon()
{
    const auto byLevel = friendsByProgress();
    for (int index = 1; index <= kTowerCount; ++index) {
        TowerSprite* tower = getTowerSpriteByTag(index);
        if (!tower) continue;
        auto found = byLevel.find(levelOfTower(index));
        Node* first = tower->getFriendIconNode1();
        Node* second = tower->getFriendIconNode2();
        if (found == byLevel.end()) {
            if (first) first->setVisible(false);
            if (second) second->setVisible(false);
            continue;
        }
        const std::vector<std::string>& candidates = found->second;
        const std::string chosen = drawOne(candidates);
        if (first) {
            first->setVisible(true);
            showFriendIcon(first, chosen);
        }
        // A second, different friend; when every candidate shares the first
        // one's id there is none, and the second place stays empty.
        std::vector<std::string> others;
        for (const std::string& id : candidates) {
            if (id != chosen) others.push_back(id);
        }
        if (!second) continue;
        second->setVisible(!others.empty());
        if (!others.empty()) showFriendIcon(second, drawOne(others));
    }
}

void WorldMapLayer::showFriendIcon(Node* iconNode, const std::string& fbid)
{
    auto* icon = dynamic_cast<Sprite*>(iconNode->getChildByTag(kPictureTag));
    if (!icon) return;
    if (showPicture(icon, ServerManager::getFbProfilePic(fbid, this))) return;
    icon->setDisplayFrameWithName(kPlaceholderFrame);
    if (!_pendingFriendIcons) _pendingFriendIcons = Dictionary::create();
    _pendingFriendIcons->setObject(icon, fbid);
}

bool WorldMapLayer::handleGetProfilePicCompleted(const std::string& fbid, Sprite* picture)
{
    log("WorldMapLayer::handleGetProfilePicCompleted()");
    if (!_pendingFriendIcons) return true;
    auto* icon = dynamic_cast<Sprite*>(_pendingFriendIcons->objectForKey(fbid));
    if (icon && showPicture(icon, picture)) _pendingFriendIcons->removeObjectForKey(fbid);
    return _pendingFriendIcons->count() == 0;
}
