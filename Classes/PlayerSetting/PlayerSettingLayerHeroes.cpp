// PlayerSettingLayer: the hero change view: the pager of hero boards, the
// shown hero with its values and buttons, selecting an unlocked hero and
// unlocking a locked one for 10 gems (paid before the request goes out).
#include "Battle/PlayerMain.h"
#include "Core/GameManager.h"
#include "Core/HeroCard.h"
#include "Core/LanguageManager.h"
#include "Core/RecordStoreManager.h"
#include "Core/SoundManager.h"
#include "GameMenu/GameMenuLayer.h"
#include "GamePopupManager.h"
#include "PlayerSetting/HeroCardBoardSprite.h"
#include "PlayerSetting/HeroCardScrollView.h"
#include "PlayerSetting/PlayerSettingLayer.h"
#include "Popup/ConfirmUnlockHeroPopup.h"
#include "Popup/InsufficientGemNoticePopup.h"
#include "Popup/SimpleNoticePopup.h"
#include "Tools/ServerManager.h"
#include "actions/EaseBackOut.h"
#include "actions/FadeIn.h"
#include "actions/ScaleTo.h"
#include "actions/Spawn.h"
#include "base/Log.h"
#include "labels/LabelTTF.h"
#include "sprites/Sprite.h"

using namespace engine;

namespace {
// Builds a horizontal pager with one board per hero and keeps the buttons and values in step with
// the hero shown. loadHeroChangeLayer creates it and parks its three panels off screen;
// refreshHeroLayer then moves shownHeroType to another hero, and changeHero and unlockHero act on
// that hero. The shown and the selected hero are separate: refreshHeroLayer changes the shown one
// alone, and changeHero makes it the selected one. For a locked hero changeHero opens the unlock
// confirmation instead.
const Size kPagerSize(320, 138);
const Vec2 kPagerAt(0, 77);
// Distance between two boards and the page size in one; enterMode computes its offset with
// HeroCardScrollView::kPageWidth, which must stay equal to it.
constexpr float kBoardStep = 100;
constexpr int kUnlockGems = 10;
constexpr const char* kChangeLabel = "轉換英雄";
constexpr const char* kUnlockLabel = "解鎖英雄";
constexpr float kButtonFontSize = 18;

}  // namespace

void PlayerSettingLayer::loadHeroChangeLayer()
{
    heroBoardContainer = Layer::create();
    heroBoardContainer->setContentSize(kPagerSize);
    heroCardScrollView = HeroCardScrollView::create(kPagerSize, heroBoardContainer.get());
    if (heroCardScrollView) {
        heroCardScrollView->setDirection(ScrollView::Direction::Horizontal);
        heroCardScrollView->setPosition(kPagerAt);
        heroCardScrollView->setClippingToBounds(true);
        heroCardScrollView->setBounceable(false);
        if (heroChangeBotLayer) heroChangeBotLayer->addChild(heroCardScrollView.get());
    }
    Array* heroes = GameManager::sharedManager()->getHeroCardAlbumArry();
    const int count = heroes ? static_cast<int>(heroes->count()) : 0;
    for (int i = 0; i < count; ++i) {
        auto* hero = dynamic_cast<HeroCard*>(heroes->objectAtIndex(static_cast<unsigned int>(i)));
        if (!hero) continue;
        HeroCardBoardSprite* board = HeroCardBoardSprite::heroCardBoardSprite("HeroCardBoardSprite.ccbi");
        if (!board) {
            log("PlayerSettingLayer: HeroCardBoardSprite.ccbi cannot be read; hero %d has no board", hero->heroCardType);
            continue;
        }
        // The first board stands at 160, the middle of the 320 wide pager, and the third at 360. A
        // skipped hero leaves its place empty, as i still counts it.
        board->setPosition(Vec2(160 + kBoardStep * i, 36));
        board->setHPBuffIcon(hero->heroCardHPStar);
        board->setATKBuffIcon(hero->heroCardATKStar);
        board->setRECBuffIcon(hero->heroCardRECStar);
        if (board->heroCardName && hero->heroCardDisplayName) board->heroCardName->setString(hero->heroCardDisplayName->getString());
        board->heroCardType = hero->heroCardType;
        board->setLockedHero(!hero->isUnlocked(), hero->heroCardType);
        heroBoardContainer->addChild(board, hero->heroCardType);
    }
    if (heroCardScrollView) {
        heroCardScrollView->setPagingEnabled(true);
        heroCardScrollView->setPageSize(Size(kBoardStep, 0));
        heroCardScrollView->setDecelerationRate(0.9f);
        heroCardScrollView->setDecelerationStopDistance(0.9f);
        // Wide enough for the last board to reach the middle: five heroes give 4 * 100 + 320 =
        // 720, so the view can scroll by 400, the last board's distance from the first.
        heroCardScrollView->setContentSize(Size((count - 1) * kBoardStep + kPagerSize.width, 100));
        heroCardScrollView->setTouchEnabled(true);
        heroCardScrollView->setDelegate(this);
        // Hero type t needs the offset (1 - t) * 100: type 1 stays at 0, type 3 goes to -200,
        // which brings the board at 360 to 160. This relies on the album listing the heroes in
        // order of type, from 1.
        heroCardScrollView->setContentOffset(Vec2((1 - shownHeroType) * kBoardStep, 0), false);
    }
    if (heroChangeLayer) heroChangeLayer->setPosition(Vec2(0, 0));
    // The parts start at their hidden places, from which showHeroChangeLayer slides them in.
    if (heroChangeTopLayer) heroChangeTopLayer->setPosition(Vec2(0, kHeroTopHiddenY));
    if (heroChangeLeftLayer) heroChangeLeftLayer->setPosition(Vec2(kHeroLeftHiddenX, 0));
    if (heroChangeBotLayer) heroChangeBotLayer->setPosition(Vec2(0, kHeroBottomHiddenY));
}

// Finds the board by its heroCardType, not by its place in the pager; null before the pager is
// built or when that hero has no board.
HeroCardBoardSprite* PlayerSettingLayer::getHeroCardBoardSprite(int heroType) const
{
    if (!heroBoardContainer) return nullptr;
    for (Node* child : heroBoardContainer->getChildren()) {
        auto* board = dynamic_cast<HeroCardBoardSprite*>(child);
        if (board && board->heroCardType == heroType) return board;
    }
    return nullptr;
}

void PlayerSettingLayer::refreshHeroLayer(int heroType)
{
    GameManager* game = GameManager::sharedManager();
    HeroCard* hero = game->getPlayerHeroCardByType(heroType);
    if (!hero) return;
    const bool selected = heroType == game->getPlayerSelectedHeroCardType();
    // The buttons are set before the return for an unchanged hero, so a hero just unlocked or
    // selected gets the right ones too.
    if (changeHeroButton) {
        changeHeroButton->setVisible(!(hero->isUnlocked() && selected));
        changeHeroButton->setLabelText(hero->isUnlocked() ? kChangeLabel : kUnlockLabel, kButtonFontSize);
    }
    if (levelUpHeroButton) levelUpHeroButton->setVisible(hero->isUnlocked());
    // Back on the hero already shown: mark, picture and values stay.
    if (heroType == shownHeroType) return;
    shownHeroType = heroType;
    if (heroSelectedSprite) heroSelectedSprite->setVisible(selected);
    refreshPlayerAvatarLayer(hero);
}

void PlayerSettingLayer::refreshPlayerStatLayerForHeroChange()
{
    // The player's hero card is set up first, so that the refresh reads the values of the newly
    // selected hero.
    if (PlayerMain* player = GameManager::sharedManager()->getPlayer()) player->setupPlayerHeroCard();
    refreshPlayerStatLayer();
}

void PlayerSettingLayer::disableHeroCardScrollView()
{
    if (heroCardScrollView) heroCardScrollView->setTouchEnabled(false);
}

void PlayerSettingLayer::changeHero(Ref* sender)
{
    SoundManager::sharedManager()->playsfx(SE_Click);
    if (auto* button = dynamic_cast<Node*>(sender)) bounce(button, button->getScale() + 0.1f, button->getScale());
    GameManager* game = GameManager::sharedManager();
    HeroCard* hero = game->getPlayerHeroCardByType(getShownHeroType());
    if (!hero) return;
    if (!hero->isUnlocked()) {
        GamePopupManager::sharedInstance()->showPopupOnTop(ConfirmUnlockHeroPopup::create(), nullptr, this);
        return;
    }
    game->setPlayerSelectedHeroCard(hero->heroCardType);
    refreshPlayerStatLayerForHeroChange();
    if (heroSelectedSprite) {
        heroSelectedSprite->setVisible(true);
        // Transparent and at double size first: the mark then fades in while shrinking to 1 within
        // 0.2 seconds.
        heroSelectedSprite->setOpacity(0);
        heroSelectedSprite->setScale(2.0f);
        heroSelectedSprite->runAction(
            Spawn::create(FadeIn::create(0.2f), EaseBackOut::create(ScaleTo::create(0.2f, 1))));
    }
    if (changeHeroButton) changeHeroButton->setVisible(false);
    // The server hears of the choice with the next deck upload.
    RecordStoreManager::sharedManager()->save();
}

void PlayerSettingLayer::unlockHero()
{
    if (!GameManager::sharedManager()->paidMagicGem(kUnlockGems)) {
        GamePopupManager::sharedInstance()->showPopupOnTop(InsufficientGemNoticePopup::create(), nullptr, this);
        return;
    }
    // The card isn't marked unlocked here; so far just the gems have gone and the request is out.
    ServerManager::sharedManager()->playerSetting_unlockHero(getShownHeroType());
}
