/*
 * Builds the card room on a test clock with an empty backpack and a server client that records
 * requests instead of sending them. SetUp resets the engine, points files at a folder of its own,
 * prepares the profile and, if the fixture wants it, opens the room through the hub; TearDown
 * takes this apart in turn. Tests then add cards with own(), ownElement() or teamCard(), bring the
 * room up to date with refreshRoom() and act by touches or direct calls. Cards given to the game
 * do not show in the room until it is refreshed, which pick() does by itself.
 */
#include "CardRoomWorld.h"

#include <cstdlib>
#include <filesystem>

#include "Core/GameLayerFlowController.h"
#include "Core/HeroCard.h"
#include "GamePopupManager.h"
#include "Tutorial/TutorialManager.h"
#include "audio/AudioEngine.h"
#include "base/AutoreleasePool.h"
#include "base/Dictionary.h"
#include "base/MessageBox.h"
#include "base/String.h"
#include "input/InputEntry.h"
#include "input/TouchDispatcher.h"
#include "network/HttpRequest.h"
#include "platform/FileUtils.h"
#include "platform/UserDefault.h"
#include "scene/Director.h"
#include "sprites/SpriteFrameCache.h"
#include "textures/TextureCache.h"

using namespace engine;

void CardRoomWorld::SetUp()
{
    scene = Director::getInstance()->resetToStage({320, 568});
    Director::getInstance()->setAnimationInterval(1.0 / 30);
    FileUtils* files = FileUtils::getInstance();
    files->restoreDefaults();
    const std::string assets = GILDMARCH_ASSETS_DIR;
    files->setSearchPaths({assets + "/SD", assets + "/SD/Font", assets + "/SD/output/sprite_sheet",
                           assets + "/Common/ccbResources", assets + "/Common/GeneralData",
                           assets + "/Common/LanguageData", assets + "/Common/ParticlesEffect",
                           assets + "/Common/SoundEffect"});
    char pattern[] = "/tmp/gildmarch-cardroom-XXXXXX";
    // mkdtemp writes the real name over the X's, so the pattern must be a writable array. If it
    // fails, _folder stays empty and TearDown deletes nothing.
    if (mkdtemp(pattern)) _folder = pattern;
    files->setWritablePath(_folder + "/");
    UserDefault::resetForTests(_folder + "/UserDefault.xml");
    MessageBox::clear();
    AudioEngine::getInstance()->clearEvents();
    SpriteFrameCache::getInstance()->addSpriteFramesWithFile("button.plist");
    SpriteFrameCache::getInstance()->addSpriteFramesWithFile("common_images.plist");

    game()->init();
    game()->getGameData()->tutorialStartState = TutorialManager::FinishedState;
    game()->getPlayerData()->playerId = 12345678;
    // Takes away whatever cards init() may have given, so a test knows exactly what the player
    // owns.
    game()->getPlayerData()->getPlayerItemArray()->removeAllObjects();
    // The hero is unlocked before being selected on the next line.
    if (HeroCard* hero = game()->getPlayerHeroCardByType(HeroCardType_RoyalWarrior)) hero->isHeroCardUnlocked = true;
    game()->setPlayerSelectedHeroCard(HeroCardType_RoyalWarrior);
    // Purged before the sender is set, because the sender belongs to the client instance and would
    // be lost with it.
    ServerManager::purgeSharedManager();
    client()->setRequestSender([this](HttpRequest*) {
        // Key and body are added together, so the same index in both lists means the same request.
        _keys.push_back(client()->curActionKeyText());
        _bodies.push_back(client()->getCurReqBodyStr()->getString());
    });

    // A fixture without the room stops here: _hub stays null, and the helpers that use room() must
    // not be called.
    if (!wantsRoom()) return;
    _hub = GameMenuLayer::create();
    GameLayerFlowController::sharedManager()->_gameMenuLayer = _hub.get();
    scene->addChild(_hub.get());
    _hub->startUp(GameMenuState_PlayerSetting);
    ASSERT_NE(room(), nullptr) << "PlayerSettingLayer.ccbi could not be read";
    // Loads the room here only if the hub's startUp() has not already done so.
    if (!room()->isStarted()) _hub->loadPlayerSettingLayer();
    frames(2);
    // Cleared last, so the tests see no log lines from the setup.
    logs.clear();
}

void CardRoomWorld::TearDown()
{
    if (_hub) _hub->removeFromParentAndCleanup(true);
    // The controller was given a bare pointer, so it is cleared before _hub lets the layer go.
    GameLayerFlowController::sharedManager()->_gameMenuLayer = nullptr;
    _hub = nullptr;
    ServerManager::purgeSharedManager();
    GamePopupManager::purgeSharedInstance();
    InputEntry::reset();
    TouchDispatcher::getInstance()->removeAllDelegates();
    Director::getInstance()->reset();
    AutoreleasePool::getInstance()->clear();
    SpriteFrameCache::getInstance()->removeSpriteFrames();
    TextureCache::getInstance()->removeAllTextures();
    FileUtils::getInstance()->restoreDefaults();
    MessageBox::clear();
    if (!_folder.empty()) std::filesystem::remove_all(_folder);
}

Item* CardRoomWorld::own(int devilId, int level, int uniqueId)
{
    Item* card = Item::createItemDevilCardFromDevil(devilId, level);
    // A negative ID means that the card gets a fresh one; 0 and above are taken as they are, for
    // tests that need to know the ID.
    if (uniqueId >= 0)
        card->itemUniqueID = uniqueId;
    else
        card->setUniqueID();
    game()->addPlayerItem(card);
    return card;
}

Item* CardRoomWorld::ownElement(int elementId)
{
    Item* card = Item::createItemElementCard(elementId);
    card->setUniqueID();
    game()->addPlayerItem(card);
    return card;
}

void CardRoomWorld::setDevilCost(int devilId, int cost)
{
    Dictionary* param = game()->getDevilAlbumParamDataDict(devilId);
    ASSERT_NE(param, nullptr) << "devil " << devilId;
    // Lowest and highest cost are set alike, so there is no range left between them. This changes
    // the shared data of the devil, not of a single card.
    param->setObject(String::create(std::to_string(cost)), "devilMinCost");
    param->setObject(String::create(std::to_string(cost)), "devilMaxCost");
}

Item* CardRoomWorld::teamCard(int slot, int cost, int uniqueId)
{
    // Devils 1.. carry the team's costs, one devil per slot, so each card has its own.
    const int devil = slot + 1;
    // The cost is set before the card is made. Slot 0, for example, uses devil 1 and slot 1 devil
    // 2.
    setDevilCost(devil, cost);
    Item* card = own(devil, 1, uniqueId);
    card->setItemSelectedPos(slot);
    return card;
}

void CardRoomWorld::pick(Item* card)
{
    // The refresh must come before the lookup: it reloads the page, so a card added since then
    // gets a cell, and a cell found earlier might be gone.
    refreshRoom();
    ItemSprite* cell = room()->getItemDevilCardByUniqueID(card->itemUniqueID);
    ASSERT_NE(cell, nullptr) << "card " << card->itemUniqueID << " is not offered";
    tap(cell);
}

void CardRoomWorld::refreshRoom()
{
    room()->loadEquipDevilCardLayer();
    room()->loadItemDevilCardLayer(true);
    room()->refreshPlayerStatLayer();
}

void CardRoomWorld::enterMode(int mode)
{
    room()->swapLayer(mode);
    // Leaves time for the change between the layers to finish before the test touches anything.
    advance(1.2f);
}

void CardRoomWorld::touchFor(const Vec2& point, float seconds, int finger)
{
    InputEntry::testTouchDown(point, finger);
    // The finger stays down while the clock runs, so a long enough time makes this a long press.
    advance(seconds);
    InputEntry::testTouchUp(point, finger);
    frames(1);
}

Vec2 CardRoomWorld::worldCentre(const Node* node)
{
    const Size size = node->getContentSize();
    // The point is given in the node's own space, where the centre is half the content size: 100
    // by 40 gives (50, 20).
    return node->convertToWorldSpace(Vec2(size.width / 2, size.height / 2));
}

ItemSprite* CardRoomWorld::cell(int index) const
{
    // Cells are tagged with their index on the page. A missing child or one of another kind gives
    // null.
    return dynamic_cast<ItemSprite*>(room()->itemDevilCardLayer->getChildByTag(index));
}

ItemSprite* CardRoomWorld::teamSlot(int slot) const { return room()->getEquipDevilCardItemSpriteBySelectedPos(slot); }

int CardRoomWorld::sent(const std::string& actionKey) const
{
    int count = 0;
    // The comparison counts as 1 or 0.
    for (const std::string& key : _keys) count += key == actionKey;
    return count;
}

void CardRoomWorld::answerDeckSync()
{
    // The network-wait popup goes first, so it does not lie over the room when the answer is
    // handled.
    GamePopupManager::sharedInstance()->networkLoadingEnd();
    const int id = game()->getPlayerData()->playerId;
    client()->setResBodyStr(String::create("{\"playerId\":" + std::to_string(id) +
                                           ",\"actionKey\":\"playerSetting_synchronizePlayerDevilData\",\"resBody\":{}}"));
    client()->playerSetting_synchronizePlayerDevilDataCompleted();
    frames(1);
}

RQPopup* CardRoomWorld::topPopup() { return GamePopupManager::sharedInstance()->topOfStack(); }

std::vector<std::string> CardRoomWorld::asserts()
{
    std::vector<std::string> found;
    // Cuts off the line number, so expectations survive edits to the source. A text without "
    // line:" is kept whole, as substr() then takes everything.
    for (const auto& box : MessageBox::shown()) found.push_back(box.text.substr(0, box.text.find(" line:")));
    return found;
}
