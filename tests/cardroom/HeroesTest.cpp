// The hero change view: the shown hero's buttons and values, selecting an
// unlocked hero (saved, sent with the next deck upload) and unlocking a
// locked one for 10 gems paid before the request.
#include <gtest/gtest.h>

#include "CardRoomWorld.h"
#include "Core/HeroCard.h"
#include "Core/LanguageManager.h"
#include "Core/RecordStoreManager.h"
#include "GamePopupManager.h"
#include "PlayerSetting/HeroCardBoardSprite.h"
#include "Popup/ConfirmUnlockHeroPopup.h"
#include "Popup/InsufficientGemNoticePopup.h"
#include "Popup/SimpleNoticePopup.h"
#include "base/Dictionary.h"
#include "labels/LabelBMFont.h"
#include "labels/LabelTTF.h"
#include "sprites/Sprite.h"

using namespace engine;

namespace {
// Takes three heroes through the hero view: one selected, one unlocked but not selected and one
// locked, so that each state of the change button has its hero. refreshHeroLayer chooses the hero
// on view and changeHero acts on that one: an unlocked hero is selected at once, a locked one asks
// through a popup first. The unlock answer is played by raising the hero's flag and then calling
// the room's completion method, in that order.
class Heroes : public CardRoomWorld {
protected:
    void SetUp() override
    {
        CardRoomWorld::SetUp();
        // Both locks are set before the hero view opens, so it starts out with them. The royal
        // warrior stays the selected hero, which the tests count on.
        hero(HeroCardType_DemonHunter)->isHeroCardUnlocked = true;
        hero(HeroCardType_LegendWizard)->isHeroCardUnlocked = false;
        room()->startHeroChange(room()->heroRoomButton.get());
        advance(1.2f);
    }
    HeroCard* hero(int type) const { return game()->getPlayerHeroCardByType(type); }
    std::string changeLabel() const { return room()->changeHeroButton->getItemLabel()->getString(); }
    // The change button on the hero shown; a confirmation it opens is closed with OK.
    void pressChangeAndConfirm()
    {
        // Fits only a locked hero: an unlocked one is selected without a popup and would fail the
        // assertion below.
        room()->changeHero(room()->changeHeroButton.get());
        auto* confirm = dynamic_cast<ConfirmUnlockHeroPopup*>(topPopup());
        ASSERT_NE(confirm, nullptr);
        confirm->buttonPressed(confirm->getConfirmItem());
        advance(0.5f);
    }
    int albumValue(int type, const char* key) const
    {
        return game()->getPlayerHeroCardAlbumDataDict(static_cast<HeroCardType>(type))->valueForKey(key)->intValue();
    }
};

TEST_F(Heroes, TheButtonsFollowTheShownHerosLockAndSelection)
{
    struct Case {
        int type;
        bool changeShown;
        const char* label;
        bool levelUpShown;
    } cases[] = {
        {HeroCardType_RoyalWarrior, false, nullptr, true},
        {HeroCardType_DemonHunter, true, "轉換英雄", true},
        {HeroCardType_LegendWizard, true, "解鎖英雄", false},
    };
    for (const Case& c : cases) {
        room()->refreshHeroLayer(c.type);
        EXPECT_EQ(room()->changeHeroButton->isVisible(), c.changeShown) << c.type;
        // The warrior's row has no text because its change button is hidden, so there is no label
        // to compare.
        if (c.label) {
            EXPECT_EQ(changeLabel(), c.label) << c.type;
        }
        EXPECT_EQ(room()->levelUpHeroButton->isVisible(), c.levelUpShown) << c.type;
        EXPECT_EQ(room()->heroSelectedSprite->isVisible(), c.type == HeroCardType_RoyalWarrior) << c.type;
        EXPECT_EQ(room()->getShownHeroType(), c.type);
    }
}

TEST_F(Heroes, TheValuesFollowTheCurveAtLevelsOneAndFifty)
{
    for (int level : {1, 50}) {
        hero(HeroCardType_DemonHunter)->heroCardCurLevel = level;
        // Shows another hero first. In the second round the demon hunter is already on view, and
        // this detour makes the next refresh a real switch that must pick up the new level.
        room()->refreshHeroLayer(HeroCardType_RoyalWarrior);
        room()->refreshHeroLayer(HeroCardType_DemonHunter);
        const int min = albumValue(HeroCardType_DemonHunter, "heroCardMinHP");
        const int max = albumValue(HeroCardType_DemonHunter, "heroCardMaxHP");
        // Level 1 gives the minimum and level 50 the middle of the range, since 49/98 is a half.
        // The fraction is dropped only after the minimum is added: a range of 100 to 301 gives
        // 100.5 + 100, shown as 200.
        const int hp = static_cast<int>(static_cast<float>(max - min) * static_cast<float>(level - 1) / 98.0f +
                                        static_cast<float>(min));
        EXPECT_EQ(room()->heroCardHPLabel->getString(), std::to_string(hp)) << level;
        EXPECT_EQ(room()->heroCardLevelLabel->getString(), std::to_string(level));
        EXPECT_EQ(room()->heroCardTitleLabel->getString(), hero(HeroCardType_DemonHunter)->heroCardDisplayName->getString());
    }
}

TEST_F(Heroes, ChangingSelectsSavesAndReachesTheServerWithTheNextUpload)
{
    room()->refreshHeroLayer(HeroCardType_DemonHunter);
    room()->changeHero(room()->changeHeroButton.get());
    EXPECT_EQ(game()->getPlayerSelectedHeroCardType(), HeroCardType_DemonHunter);
    EXPECT_FALSE(room()->changeHeroButton->isVisible());
    EXPECT_EQ(room()->heroSelectedSprite->getOpacity(), 0) << "the mark fades in";
    advance(0.3f);
    EXPECT_EQ(room()->heroSelectedSprite->getOpacity(), 255);
    EXPECT_EQ(room()->heroSelectedSprite->getScale(), 1.0f);
    // Selecting sends nothing by itself; the choice travels with the deck upload that
    // backToLastPage starts below.
    EXPECT_EQ(sent("playerSetting_synchronizePlayerDevilData"), 0);

    // Overwrites the selection in memory, so the demon hunter can only come back from the stored
    // records.
    game()->setPlayerSelectedHeroCard(HeroCardType_RoyalWarrior);
    game()->loadRecords();
    EXPECT_EQ(game()->getPlayerSelectedHeroCardType(), HeroCardType_DemonHunter) << "saved";

    room()->backToLastPage();
    EXPECT_NE(lastBody().find("\"curSelectedHero\": 2"), std::string::npos) << lastBody();
}

TEST_F(Heroes, ALockedHeroIsUnlockedForTenGemsPaidFirst)
{
    // Exactly the price, so the unlock must go through and leave nothing.
    game()->setMagicGem(10);
    room()->refreshHeroLayer(HeroCardType_LegendWizard);
    pressChangeAndConfirm();
    EXPECT_EQ(game()->getMagicGem(), 0);
    ASSERT_EQ(sent("playerSetting_unlockHero"), 1);
    EXPECT_EQ(lastBody(), "{ \"unlockHeroCardType\": 3 }");
    EXPECT_EQ(game()->getPlayerSelectedHeroCardType(), HeroCardType_RoyalWarrior) << "unlocking selects nothing";

    hero(HeroCardType_LegendWizard)->isHeroCardUnlocked = true;  // as the answer stores it
    // Runs after the flag is up, because the lock, the label and the level-up button checked below
    // all depend on the hero being unlocked.
    room()->unlockHeroCompleted();
    HeroCardBoardSprite* board = room()->getHeroCardBoardSprite(HeroCardType_LegendWizard);
    ASSERT_NE(board, nullptr);
    EXPECT_FALSE(board->heroCardLock->isVisible());
    EXPECT_EQ(changeLabel(), "轉換英雄");
    EXPECT_TRUE(room()->levelUpHeroButton->isVisible());
    EXPECT_NE(dynamic_cast<SimpleNoticePopup*>(topPopup()), nullptr);
}

TEST_F(Heroes, TheUnlockConfirmationAsksWithTheLanguageDataTexts)
{
    room()->refreshHeroLayer(HeroCardType_LegendWizard);
    room()->changeHero(room()->changeHeroButton.get());
    auto* confirm = dynamic_cast<ConfirmUnlockHeroPopup*>(topPopup());
    ASSERT_NE(confirm, nullptr);
    LanguageManager* texts = LanguageManager::sharedManager();
    EXPECT_EQ(confirm->getTitleLabel()->getString(), texts->getLocalizedStringByKey(MessageKey_HeroUnlockTitle)->getString());
    bool bodyShown = false;
    for (Node* child : confirm->getChildren()) {
        auto* label = dynamic_cast<LabelTTF*>(child);
        // Text and place must match on the same child. The cast gives null for children of other
        // classes, so label is tested first, and |= keeps an earlier find when later children do
        // not match.
        bodyShown |= label && label->getString() == texts->getLocalizedStringByKey(MessageKey_HeroUnlockBody)->getString() &&
                     label->getPosition() == Vec2(0, 12);
    }
    EXPECT_TRUE(bodyShown);
}

TEST_F(Heroes, NineGemsShowTheNotEnoughGemsNoticeAndSendNothing)
{
    game()->setMagicGem(9);
    room()->refreshHeroLayer(HeroCardType_LegendWizard);
    // One gem short, yet the confirmation must still open for the helper to pass; the notice
    // appears only after its OK.
    pressChangeAndConfirm();
    EXPECT_NE(dynamic_cast<InsufficientGemNoticePopup*>(topPopup()), nullptr);
    EXPECT_EQ(game()->getMagicGem(), 9);
    EXPECT_EQ(sent("playerSetting_unlockHero"), 0);
    EXPECT_FALSE(hero(HeroCardType_LegendWizard)->isUnlocked());
}

}  // namespace
