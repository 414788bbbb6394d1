// PlayerSettingLayer: the hero change view: the pager of hero boards, and
// what the frame calls of selecting, unlocking and levelling heroes (their
// work comes with the heroes and the hero level-up).
#include "Core/GameManager.h"
#include "Core/HeroCard.h"
#include "PlayerSetting/HeroCardBoardSprite.h"
#include "PlayerSetting/HeroCardScrollView.h"
#include "PlayerSetting/PlayerSettingLayer.h"
#include "base/Log.h"
#include "labels/LabelTTF.h"

using namespace engine;

namespace {
const Size kPagerSize(320, 138);
const Vec2 kPagerAt(0, 77);
constexpr float kBoardStep = 100;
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
        heroCardScrollView->setContentSize(Size((count - 1) * kBoardStep + kPagerSize.width, 100));
        heroCardScrollView->setTouchEnabled(true);
        heroCardScrollView->setDelegate(this);
        heroCardScrollView->setContentOffset(Vec2((1 - shownHeroType) * kBoardStep, 0), false);
    }
    if (heroChangeLayer) heroChangeLayer->setPosition(Vec2(0, 0));
    if (heroChangeTopLayer) heroChangeTopLayer->setPosition(Vec2(0, kHeroTopHiddenY));
    if (heroChangeLeftLayer) heroChangeLeftLayer->setPosition(Vec2(kHeroLeftHiddenX, 0));
    if (heroChangeBotLayer) heroChangeBotLayer->setPosition(Vec2(0, kHeroBottomHiddenY));
}

HeroCardBoardSprite* PlayerSettingLayer::getHeroCardBoardSprite(int heroType) const
{
    if (!heroBoardContainer) return nullptr;
    for (Node* child : heroBoardContainer->getChildren()) {
        auto* board = dynamic_cast<HeroCardBoardSprite*>(child);
        if (board && board->heroCardType == heroType) return board;
    }
    return nullptr;
}

void PlayerSettingLayer::refreshHeroLayer(int) {}

void PlayerSettingLayer::refreshPlayerStatLayerForHeroChange() {}

void PlayerSettingLayer::changeHero(Ref*) {}

void PlayerSettingLayer::unlockHero() {}

void PlayerSettingLayer::levelUpHeroAction(Ref*) {}

void PlayerSettingLayer::levelUpHero() {}

void PlayerSettingLayer::levelUpHeroFinish() {}
