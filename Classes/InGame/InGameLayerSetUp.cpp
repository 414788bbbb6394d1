// Setting the battle screen up: sheets, scenery, HP bars, icons, boards and
// the hero avatar, around the start of the battle itself.
#include <cstdio>
#include <string>

#include "Battle/Item.h"
#include "Battle/PlayerDevil.h"
#include "Battle/PlayerMain.h"
#include "Core/GameManager.h"
#include "Core/Utilities.h"
#include "Deck/DeckManager.h"
#include "InGame/ComboResultBoardSprite.h"
#include "InGame/DevilAvatarSprite.h"
#include "InGame/DevilIconSprite.h"
#include "InGame/InGameLayer.h"
#include "InGame/PlayerAvatarSprite.h"
#include "Tutorial/TutorialManager.h"
#include "actions/RepeatForever.h"
#include "actions/RotateTo.h"
#include "actions/Sequence.h"
#include "base/Dictionary.h"
#include "base/Log.h"
#include "base/String.h"
#include "effects/ProgressTimer.h"
#include "labels/LabelBMFont.h"
#include "menus/MenuItem.h"
#include "scene/Layer.h"
#include "sprites/Sprite.h"
#include "sprites/SpriteFrameCache.h"
#include "textures/Texture2D.h"
#include "textures/TextureCache.h"

using namespace engine;

namespace {
// The result is fetched anew on each call and used below without a null check, so the hero and the
// devil must exist before the screen is set up.
PlayerMain* gameHero() { return GameManager::sharedManager()->getPlayer(); }
PlayerDevil* gameDevil() { return GameManager::sharedManager()->getDevil(); }

void setZOrderInParent(Node* node, int zOrder)
{
    if (node && node->getParent()) node->getParent()->reorderChild(node, zOrder);
}

// Stricter than setZOrderInParent: the node must be a direct child of the given parent. A node
// that the scene file put elsewhere keeps its order there.
void setZOrderIn(Node* parent, Node* node, int zOrder)
{
    if (parent && node && node->getParent() == parent) parent->reorderChild(node, zOrder);
}

std::string hpText(Player* player)
{
    // Two 32-bit numbers with signs take at most 11 characters each; with the slash and the end
    // mark that makes 24, so the text is not cut.
    char text[32];
    std::snprintf(text, sizeof(text), "%d/%d", player->getCurHP(), player->getMaxHP());
    return text;
}

// Tutorial steps in which the icons show no cooldown number.
bool hidesCooldowns(int checkpoint) { return checkpoint == 3 || checkpoint == 20 || checkpoint == 52; }
}  // namespace

// The order matters: sheets come before the sprites that use their frames, resting places are
// noted before anything moves, and the battle starts before the panels that show its values.
void InGameLayer::startUp()
{
    log("InGameLayer::startUp()");
    stopAllActions();
    loadSS();
    DeckManager::sharedManager()->loopIndex = 0;
    // The resting places are taken before the avatars' own startUp, which could move them. The
    // devil's one is later the base for the slide in setDevilSkillGeneralAnim.
    if (playerAvatarSprite) playerAvatarOrgPos = playerAvatarSprite->getPosition();
    if (devilAvatarSprite) devilAvatarOrgPos = devilAvatarSprite->getPosition();
    if (devilAvatarSprite) devilAvatarSprite->startUp();
    if (playerAvatarSprite) playerAvatarSprite->startUp();
    selectedCard = nullptr;
    if (playerStatButtonBack) playerStatButtonBack->setOpacity(0);
    // The loaders after this call read the HP, the team cards and the current level from the
    // managers, so they show the values as startGame leaves them.
    startGame();
    loadTopBg();
    loadHPBarUI();
    loadTowerUI();
    loadDevilIconBoardLayer();
    loadComboResultBoardLayer();
    loadOtherUI();
    loadPlayerAvatar();
    // Input comes last, with mode and priority set before it is enabled, so no touch reaches a
    // half-built screen.
    setTouchMode(TouchMode::OneByOne);
    setTouchPriority(0);
    setTouchEnabled(true);
}

void InGameLayer::loadSS()
{
    preloadSpriteSheet("battle.plist");
    preloadSpriteSheet("card_small.plist");
    preloadSpriteSheet("common_images.plist");
    // Smooth filtering is set on the shared cached textures, so it holds for each sprite cut from
    // these two sheets. A picture that cannot be loaded is skipped.
    for (const char* picture : {"battle.png", "card_small.png"})
        if (Texture2D* texture = TextureCache::getInstance()->addImage(picture)) texture->setAntiAliasTexParameters();
}

// Worlds are 17 levels long and the numbering starts over every 103 levels. Level 17 gives 16 / 17
// + 1 = 1, level 18 gives 2 and level 102 gives 6. Level 103 has remainder 0, and -1 / 17
// truncates to 0, so it lands in world 1. The result stays within 1 to 6 for levels from 0 up.
int InGameLayer::worldOfLevel(int level) { return ((level % 103) - 1) / 17 + 1; }

// Builds four picture names in the order of kParts, which loadTopBgPictures relies on by index. A
// dungeon with a usable scenery name returns early; a refused one falls through to the world
// scenery, so the background gets names either way.
void InGameLayer::loadTopBg()
{
    GameManager* game = GameManager::sharedManager();
    static const char* const kParts[4] = {"bg1", "bg2", "road", "fg"};
    std::string names[4];
    if (game->_isDungeonGame) {
        Dictionary* level = game->getLevelDataDict(-1);
        String* scenery = level ? dynamic_cast<String*>(level->objectForKey("levelBackgroundPNG")) : nullptr;
        const std::string id = scenery ? scenery->getString() : "";
        // The name comes from data that patches replace: it may only name a file.
        if (isPlainFileName(id)) {
            // With the id "7" the first name is "ingame_d7_bg1.png". The flag true lets a
            // downloaded copy take the place of the bundled name.
            for (int i = 0; i < 4; ++i) names[i] = "ingame_d" + id + "_" + kParts[i] + ".png";
            loadTopBgPictures(names, true);
            return;
        }
        log("InGameLayer::loadTopBg: dungeon scenery \"%s\" refused, world scenery used", id.c_str());
    }
    // Level 20 gives world 2, so the road becomes "ingame_battlebg/ingame_w2_road.png".
    const int world = worldOfLevel(game->_curLevel);
    for (int i = 0; i < 4; ++i) {
        char name[64];
        std::snprintf(name, sizeof(name), "ingame_battlebg/ingame_w%d_%s.png", world, kParts[i]);
        names[i] = name;
    }
    loadTopBgPictures(names, false);
}

void InGameLayer::loadTopBgPictures(const std::string names[4], bool fromWritableFolder)
{
    std::string files[4];
    for (int i = 0; i < 4; ++i) files[i] = fromWritableFolder ? downloadedCopyOrName(names[i]) : names[i];
    setSpritePicture(topBg1.get(), files[0]);
    // The second and third background sprites share one picture, which is why four files dress
    // five targets.
    setSpritePicture(topBg2.get(), files[1]);
    setSpritePicture(topBg3.get(), files[1]);
    // A missing layer yields an empty list, so the loop does nothing. Each road tile gets the same
    // picture, and the foreground tiles below are handled alike.
    for (Node* tile : topRoadLayer ? topRoadLayer->getChildren() : std::vector<Node*>())
        setSpritePicture(dynamic_cast<Sprite*>(tile), files[2]);
    for (Node* tile : topFgLayer ? topFgLayer->getChildren() : std::vector<Node*>())
        setSpritePicture(dynamic_cast<Sprite*>(tile), files[3]);
}

// A horizontal bar with its fixed end at the right, at the marker's place.
// The bars live in the scene's HP bar layer, which owns them; without that
// layer there is no bar (the HUD calls skip it).
ProgressTimer* InGameLayer::makeHPBar(const char* frame, Sprite* marker, float percent, bool mirrored, bool visible)
{
    if (!HPBarLayer) return nullptr;
    Sprite* picture = Sprite::createWithSpriteFrameName(frame);
    // An empty sprite stands in for a missing frame, so the bar still exists and can take
    // percentages.
    if (!picture) picture = Sprite::create();
    ProgressTimer* bar = ProgressTimer::create(picture);
    if (!bar) return nullptr;
    bar->setType(ProgressTimer::Type::Bar);
    bar->setMidpoint(Vec2(1, 1));
    // The change rate has no vertical part, so the bar keeps its full height and shrinks sideways:
    // at 25 percent the rightmost quarter of the picture shows.
    bar->setBarChangeRate(Vec2(1, 0));
    bar->setPercentage(percent);
    if (marker) {
        bar->setAnchorPoint(marker->getAnchorPoint());
        bar->setPosition(marker->getPosition());
    }
    // Flipping the whole bar moves its fixed end to the left, which gives the devil the mirror
    // image of the hero's bar.
    if (mirrored) bar->setScaleX(-1);
    // Hidden through opacity, not the visible flag, so whoever shows this colour later must raise
    // the opacity.
    if (!visible) bar->setOpacity(0);
    HPBarLayer->addChild(bar, 0);
    return bar;
}

// The two HP bar sprites of the scene serve as markers: their anchor and position are copied to
// three stacked bars a side, of which green alone starts opaque. After that the markers leave the
// scene.
void InGameLayer::loadHPBarUI()
{
    if (playerHPBar) playerHPBar->setVisible(false);
    if (devilHPBar) devilHPBar->setVisible(false);
    static const char* const kFrames[3] = {"battle_inGameHPBarGreen.png", "battle_inGameHPBarYellow.png",
                                           "battle_inGameHPBarRed.png"};
    // Addresses of the members are listed so that one loop can fill all six. A member becomes null
    // when makeHPBar gives no bar.
    ProgressTimer** heroBars[3] = {&playerHPBarGreen, &playerHPBarYellow, &playerHPBarRed};
    ProgressTimer** devilBars[3] = {&devilHPBarGreen, &devilHPBarYellow, &devilHPBarRed};
    for (int colour = 0; colour < 3; ++colour) {
        *heroBars[colour] = makeHPBar(kFrames[colour], playerHPBar.get(), 100, false, colour == 0);
        // The devil's bars are built empty; the restore below fills them.
        *devilBars[colour] = makeHPBar(kFrames[colour], devilHPBar.get(), 0, true, colour == 0);
    }
    // This has to follow the loop, since makeHPBar reads the markers' anchor and position.
    if (playerHPBar) playerHPBar->removeFromParentAndCleanup(true);
    if (devilHPBar) devilHPBar->removeFromParentAndCleanup(true);
    if (playerHPLabel) playerHPLabel->setString(hpText(gameHero()));
    if (devilHPLabel) devilHPLabel->setString(hpText(gameDevil()));
    // Every devil attribute starts from this badge; the restore sets the devil's own.
    if (devilTypeBar) devilTypeBar->setDisplayFrameWithName("battle_devil_element_02.png");
    restoreFullHPBar(gameHero());
    restoreFullHPBar(gameDevil());
    // The bars have just been added at order 0. Reordering to the same value makes these nodes the
    // later arrivals, so among siblings they are drawn over the bars.
    setZOrderInParent(playerHPLabel.get(), 0);
    setZOrderInParent(devilHPLabel.get(), 0);
    setZOrderInParent(devilTypeBar.get(), 0);
    hideAllStateNode();
}

void InGameLayer::loadTowerUI()
{
    if (heroCardSkillButton) {
        heroCardSkillButton->setOpacity(0);
        heroCardSkillButton->setVisible(false);
    }
    for (LabelBMFont* label : {playerDmgLabel.get(), devilDmgLabel.get()}) {
        if (!label) continue;
        label->setVisible(false);
        setZOrderInParent(label, 5);
    }
}

void InGameLayer::loadDevilIconBoardLayer()
{
    GameManager* game = GameManager::sharedManager();
    const bool hideCooldowns = hidesCooldowns(TutorialManager::getCurrentCheckpoint());
    // The tag is both the icon's number and the hero's team slot, so icon and card stay paired. A
    // slot without a card hides its icon.
    for (int tag = 0; tag < 6; ++tag) {
        DevilIconSprite* icon = getDevilIconSprite(tag);
        if (!icon) continue;
        if (Item* card = gameHero()->getItem(tag)) {
            if (hideCooldowns) {
                if (icon->devilCDLabel) icon->devilCDLabel->setVisible(false);
            } else {
                icon->setDevilIconCDLabel(card->getItemDevilCardCurCD());
            }
            icon->setDevilIcon(card);
            // The icon keeps its own copy of the card's id and suit, so these must be set again
            // whenever the slot's card changes.
            icon->devilId = card->itemID;
            icon->cardSuit = game->getDevilCardSuit(card->itemID);
        } else {
            icon->hideDevilIcon();
        }
        icon->resetDevilIconDamageLabel();
    }
    setZOrderIn(botLayer.get(), devilBoardLayer.get(), 5);
}

void InGameLayer::loadComboResultBoardLayer()
{
    if (!comboResultBoardLayer) return;
    for (int tag = 0; tag < 6; ++tag) {
        Node* board = comboResultBoardLayer->getChildByTag(tag);
        if (!board) continue;
        // The boards wait 100 points left of the layer's origin until they are moved in. Their
        // orders run from 6 for board 0 down to 1 for board 5.
        board->setPosition(Vec2(-100, 0));
        // Board 0 lies on top.
        comboResultBoardLayer->reorderChild(board, 6 - tag);
    }
}

void InGameLayer::loadOtherUI()
{
    // The bottom layer at -3 lies below the top layer at -1. The gap at -2 is used by the nuke's
    // dark layer, which covers the bottom layer but not the top one.
    setZOrderIn(this, topLayer.get(), -1);
    setZOrderIn(this, botLayer.get(), -3);
    setZOrderIn(this, VSBg.get(), 2);
    setZOrderIn(botLayer.get(), playerHandBoardLayer.get(), 3);
    setZOrderIn(topLayer.get(), topFgLayer.get(), 5);
    if (skillNameBg) {
        skillNameBg->setVisible(false);
        setZOrderInParent(skillNameBg.get(), 3);
    }
    setMagicCircleEffect();
    // One full turn takes four minutes. It is split into halves because RotateTo takes the shorter
    // way round, and a single step to 360 from 0 would not move at all.
    if (magicCircleContainer)
        magicCircleContainer->runAction(
            RepeatForever::create(Sequence::create(RotateTo::create(120, 180), RotateTo::create(120, 360))));
    resetCardTipsEffect();
    GameManager* game = GameManager::sharedManager();
    // A level not cleared yet, a dungeon and the tutorial are played by hand.
    if (autoSendCardButton &&
        (game->_curLevel == game->_progressLevel || game->_isDungeonGame || TutorialManager::isInTutorial()))
        autoSendCardButton->setVisible(false);
    for (Node* node : {static_cast<Node*>(finalComboLabel.get()), static_cast<Node*>(finalComboPercentLabel.get()),
                       static_cast<Node*>(finalComboSprite.get())})
        if (node) node->setOpacity(0);
    setZOrderIn(botLayer.get(), finalComboLabel.get(), 10);
    if (curComboLabel) curComboLabel->setVisible(false);
}

// Swaps the scene's avatar for one built from the hero's card. Position and scale are read from
// the old sprite before it goes; without an old sprite the new one gets the origin and scale 1.
void InGameLayer::loadPlayerAvatar()
{
    float scale = 1;
    Vec2 position;
    if (playerAvatarSprite) {
        scale = playerAvatarSprite->getScale();
        position = playerAvatarSprite->getPosition();
        // The listener is cleared before the manager is let go, so an animation that is still
        // ending cannot call back during the removal.
        if (AnimationManager* manager = playerAvatarSprite->getAnimationManager()) manager->setCompletionListener(nullptr);
        playerAvatarSprite->setAnimationManager(nullptr);
        playerAvatarSprite->removeFromParentAndCleanup(true);
        setPlayerAvatarSprite(nullptr);
    }
    auto* avatar = dynamic_cast<PlayerAvatarSprite*>(getPlayerAvatarSpriteWithPlayerHeroCard());
    // The member is set even when the cast failed, and then it is null. Code that uses the avatar
    // must check it.
    setPlayerAvatarSprite(avatar);
    if (avatar) {
        if (playerAvatarSpriteNode) playerAvatarSpriteNode->addChild(avatar);
        avatar->setVisible(false);
        avatar->setPosition(position);
        avatar->setScale(scale);
        avatar->runAnimations("HeroShow", 0.5f);
    } else {
        log("InGameLayer::loadPlayerAvatar: the hero's avatar could not be read");
    }
    if (playerGoldLabel) playerGoldLabel->setString("0");
    if (playerRewardLabel) playerRewardLabel->setString("0");
}

void InGameLayer::loadPlayer()
{
    // The data is set up first and the HP filled afterwards, so the refill works on the fresh
    // values.
    gameHero()->setupAllPlayerData();
    gameHero()->restoreFullHP();
}
