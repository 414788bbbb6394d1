// The battle's own sprites: the devil-card icon's count, the devil avatar's
// moves by name, the cell lock's frames, the combo board and the hero
// avatar's moves and idle loop.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "BattleLayerWorld.h"
#include "Core/GameManager.h"
#include "Deck/DeckManager.h"
#include "InGame/AnimationObject.h"
#include "InGame/CardLockSprite.h"
#include "InGame/ComboResultBoardSprite.h"
#include "InGame/DevilAvatarSprite.h"
#include "InGame/DevilIconSprite.h"
#include "InGame/PlayerAvatarSprite.h"
#include "base/Log.h"
#include "base/String.h"
#include "labels/LabelBMFont.h"
#include "scenefile/AnimationManager.h"
#include "sprites/Sprite.h"
#include "sprites/SpriteFrame.h"
#include "sprites/SpriteFrameCache.h"
#include "textures/Image.h"
#include "textures/Texture2D.h"

namespace {

using BattleSpritesTest = BattleLayerWorld;

// Compares by the frame registered under that name in the shared cache. A null sprite or a name
// the cache does not hold gives false, so a missing picture fails the expectation instead of
// crashing the test.
bool shows(engine::Sprite* sprite, const char* frame)
{
    engine::SpriteFrame* wanted = engine::SpriteFrameCache::getInstance()->spriteFrameByName(frame);
    return sprite && wanted && sprite->isFrameDisplayed(wanted);
}

// ---- the devil-card icon

class DevilIconTest : public BattleLayerWorld {
protected:
    // The base SetUp must run first, since it provides battle. Slot 0 then gets a real card id,
    // because an id of -1 counts as an empty slot and yields no damage. The reset comes last and
    // gives each test the same start: shown damage 0, absorbed 0 percent, hand 100 percent, label
    // hidden.
    void SetUp() override
    {
        BattleLayerWorld::SetUp();
        icon = battle->getDevilIconSprite(0);
        ASSERT_NE(icon, nullptr);
        icon->devilId = kCardDevilId;
        icon->resetDevilIconDamageLabel();
    }
    // Reads the number printed on the label. It can differ from shownDamage, both while a roll is
    // running and after the talent has been folded in.
    std::string damageText() const { return icon->devilIconDamageLabel->getString(); }

    DevilIconSprite* icon = nullptr;
};

// The count is attack times absorbed percent times hand percent: 200 * 1.10 * 1.30 = 286. The
// talent factor then gives 286 * 1.2 = 343.2, which the label prints as 343.
TEST_F(DevilIconTest, TheWorkedExampleCountsTwoEightySixAndFoldsTheTalentToThreeFortyThree)
{
    icon->cardATK = 200;
    icon->absorbedPercent = 110;  // crystals of 100 and 10
    icon->handPercent = 130;      // one line whose hand gives 30 percent
    EXPECT_FLOAT_EQ(icon->getDevilIconDamage(), 286);
    // The stored value jumps to its goal at once while the label takes up to half a second to
    // reach it, so the two are checked on either side of the wait.
    icon->setDevilIconDamageLabelAnim();
    EXPECT_EQ(icon->shownDamage, 286) << "at once, before the roll ends";
    advance(0.5f);
    EXPECT_EQ(damageText(), "286");
    EXPECT_TRUE(icon->devilIconDamageLabel->isVisible());

    // The factor is printed with two decimals, hence x1.20. The fold is a separate call made
    // afterwards: it rolls the damage label on from 286 and fades the factor's own label away.
    icon->talentSkillFactor = 1.2f;
    icon->setDevilIconBuffNumAnim();
    EXPECT_EQ(icon->devilIconBuffNumLabel->getString(), "x1.20");
    icon->setDevilIconbuffNumAddAnim();
    advance(0.7f);
    EXPECT_EQ(damageText(), "343");
    EXPECT_EQ(icon->shownDamage, 286) << "the folded value is shown only";
    EXPECT_EQ(icon->devilIconBuffNumLabel->getOpacity(), 0);
}

// Attack and hand percent are set high so that a wrongly counted slot would show up: without the
// check on the id, the first case would give 500 * 2.00 * 3.00 = 3000. In the second case the zero
// absorbed percent alone brings the product to 0. The talent form must agree in both.
TEST_F(DevilIconTest, AnEmptySlotOrACardWithoutCrystalsCountsNothing)
{
    struct Case {
        const char* what;
        int devilId;
        float absorbed;
    };
    for (const Case& c : {Case{"an empty slot", -1, 200}, Case{"no crystal", kCardDevilId, 0}}) {
        icon->devilId = c.devilId;
        icon->cardATK = 500;
        icon->absorbedPercent = c.absorbed;
        icon->handPercent = 300;
        EXPECT_FLOAT_EQ(icon->getDevilIconDamage(), 0) << c.what;
        EXPECT_FLOAT_EQ(icon->getDevilIconDamageWithTalentBuff(), 0) << c.what;
    }
}

TEST_F(DevilIconTest, ASecondRollStartsWhereTheFirstEndedAndTheLabelTakesTheSuitsColour)
{
    // The colour is taken from the suit in the card's info text, here a heart, which gives pure
    // red. The entry is written into the dictionary held by the shared GameManager, so it stays
    // until it is removed further down.
    GameManager::sharedManager()->getDevilAlbumParamDataDict(kCardDevilId)->setObject(engine::String::create("5♥"), "devilCardInfo");
    // A colour that no suit uses, so that both a change and the absence of one can be seen.
    icon->devilIconDamageLabel->setColor(engine::Color3B(1, 2, 3));
    icon->setDevilIconDamageLabelAnim(100);
    EXPECT_EQ(icon->devilIconDamageLabel->getColor(), engine::Color3B(255, 0, 0));
    EXPECT_EQ(icon->devilCDLabel->getOpacity(), 255) << "the plain-value form leaves the cooldown alone";
    advance(0.5f);
    // With 100 on the label, 0.2 s into the second roll the number has to lie strictly between 100
    // and 300. A label that jumped straight to its goal, or had not moved yet, would fail here.
    icon->setDevilIconDamageLabelAnim(300);
    advance(0.2f);
    const int midway = std::stoi(damageText());
    EXPECT_GT(midway, 100);
    EXPECT_LT(midway, 300);
    advance(0.3f);
    EXPECT_EQ(damageText(), "300");

    // Without this entry there is no suit to read, and the label must keep whatever colour it had.
    GameManager::sharedManager()->getDevilAlbumParamDataDict(kCardDevilId)->removeObjectForKey("devilCardInfo");
    icon->devilIconDamageLabel->setColor(engine::Color3B(1, 2, 3));
    // Gives the form without an argument something to count: 10 * 1.00 * 1.00 = 10, the hand
    // percent still being 100 from the reset in SetUp.
    icon->cardATK = 10;
    icon->absorbedPercent = 100;
    icon->setDevilIconDamageLabelAnim();
    EXPECT_EQ(icon->devilIconDamageLabel->getColor(), engine::Color3B(1, 2, 3)) << "a card without a suit keeps its colour";
    EXPECT_EQ(icon->devilCDLabel->getOpacity(), 100) << "the counted form dims the cooldown";
}

TEST_F(DevilIconTest, TheResetKeepsTheKillBuffAndTheCardAndTheReadyPulseRunsUntilStopped)
{
    // Values unlike the ones a reset leaves, so that each field shows whether it was cleared or
    // kept. The split matters to callers: the running count goes, while the attack and the kill
    // buff survive and enter the next count.
    icon->killBuffPercent = 150;
    icon->cardATK = 80;
    icon->shownDamage = 55;
    icon->absorbedPercent = 40;
    icon->resetDevilIconDamageLabel();
    EXPECT_EQ(icon->shownDamage, 0);
    EXPECT_FLOAT_EQ(icon->absorbedPercent, 0);
    EXPECT_FLOAT_EQ(icon->handPercent, 100);
    EXPECT_FLOAT_EQ(icon->killBuffPercent, 150);
    EXPECT_EQ(icon->cardATK, 80);
    EXPECT_FALSE(icon->devilIconDamageLabel->isVisible());

    icon->setDevilIconActiveAnim();
    advance(0.8f);
    // The pulse dims the background to about 50 by this time; the margin accepts 38 to 62, as the
    // exact value depends on where the last frame fell.
    EXPECT_NEAR(icon->devilIconBg->getOpacity(), 50, 12);
    // Several pulses later exactly one action is still running, so the pulse repeats as a single
    // action and does not pile up new ones.
    advance(5.0f);
    EXPECT_EQ(icon->devilIconBg->getNumberOfRunningActions(), 1u) << "the pulse has no end of its own";
}

// ---- the devil avatar

TEST_F(BattleSpritesTest, TheDevilAvatarMovesItsPictureByTheSequenceName)
{
    // The avatar node itself stays put; the moves are carried out on the picture inside it.
    // Positions are therefore measured from the picture's own starting place.
    DevilAvatarSprite* avatar = battle->devilAvatarSprite.get();
    engine::Sprite* picture = avatar->getDevilItem();
    ASSERT_NE(picture, nullptr);
    const engine::Vec2 home = picture->getPosition();
    const std::string show = devil->getDevilAnimName(DevilAnimType_Show);
    // The rows run in order on one avatar, and each starts from the place and state the row before
    // it left. The second show row depends on this: it has to bring the picture back from 500 to
    // the right. Reordering the rows changes what they check.
    struct Case {
        std::string name;
        float dx;       // where the picture stands once the move is over
        int state;      // avatarState afterwards
    };
    const std::vector<Case> cases = {
        {show, 0, DevilAvatarSprite::State_Shown},
        {"DevilEscapeNow", 0, DevilAvatarSprite::State_Shown},  // only the exact text runs away
        {"DevilEscape", 500, DevilAvatarSprite::State_RunAway},
        {show, 0, DevilAvatarSprite::State_Shown},  // back from the right
        {"ShowDevil", 0, DevilAvatarSprite::State_Shown},  // at the start: no rule
        {"AttackDevil", 0, DevilAvatarSprite::State_Shown},
        {devil->getDevilAnimName(DevilAnimType_Idle), 0, DevilAvatarSprite::State_Shown},
    };
    for (const Case& c : cases) {
        avatar->runAnimations(c.name.c_str(), 0);
        // Longer than each of these moves, so the position read is the resting place and not a
        // point on the way.
        advance(0.7f);
        EXPECT_EQ(picture->getPosition(), home + engine::Vec2(c.dx, 0)) << c.name;
        EXPECT_EQ(avatar->avatarState, c.state) << c.name;
    }
    avatar->runAnimations(devil->getDevilAnimName(DevilAnimType_Attack).c_str(), 0);
    float leftmost = home.x;
    // The lunge ends where it began, so its reach can be seen only by sampling each frame. A frame
    // need not fall exactly on the turning point, which is why the far end is accepted from 200 up
    // to the full 240.
    for (int frame = 0; frame < 21; ++frame) {
        advanceFrames(1);
        leftmost = std::min(leftmost, picture->getPositionX());
    }
    EXPECT_LT(leftmost, home.x - 200) << "the lunge goes 240 to the left";
    EXPECT_GE(leftmost, home.x - 240);
    EXPECT_EQ(picture->getPosition(), home);
    // Comes last because it leaves the picture fully transparent and the avatar in its dead state.
    avatar->runAnimations(devil->getDevilAnimName(DevilAnimType_Dead).c_str(), 0);
    advance(0.3f);
    EXPECT_EQ(picture->getOpacity(), 0);
    EXPECT_EQ(avatar->avatarState, DevilAvatarSprite::State_Dead);
    avatar->removeRageEffect();  // without a glow: nothing
}

TEST_F(BattleSpritesTest, TheDevilAvatarsObjectFormStartsNoTimelineAndAPointRecordAnchorsIt)
{
    DevilAvatarSprite* avatar = battle->devilAvatarSprite.get();
    // Hidden beforehand, so that a call which shows the avatar would be noticed.
    avatar->setVisible(false);
    avatar->runAnimations(engine::String::create("Idle"));
    EXPECT_FALSE(avatar->isVisible()) << "the timeline form would have shown it";
    EXPECT_EQ(avatar->getAnimationName(), nullptr);
    // The record's point becomes the anchor. A null record, passed next, is accepted and leaves
    // the previous anchor in place.
    avatar->setArchPointByObject(animationObject::create(engine::Vec2(0.25f, 0.75f), false));
    EXPECT_EQ(avatar->getAnchorPoint(), engine::Vec2(0.25f, 0.75f));
    avatar->setArchPointByObject(nullptr);
    EXPECT_EQ(avatar->getAnchorPoint(), engine::Vec2(0.25f, 0.75f));
}

// ---- the cell lock

class CardLockTest : public BattleLayerWorld {
protected:
    // The cast gives null both when no child has the tag and when that child is of another type,
    // so one assertion covers the two. The lock is then made visible for the tests.
    void SetUp() override
    {
        BattleLayerWorld::SetUp();
        lock = dynamic_cast<CardLockSprite*>(battle->cardLockLayer->getChildByTag(4));
        ASSERT_NE(lock, nullptr);
        lock->setVisible(true);
    }
    // The lock frames logged since the log began, as their numbers.
    static std::vector<int> framesLogged(const engine::LogCapture& log)
    {
        std::vector<int> frames;
        for (const std::string& line : log.lines()) {
            int frame = 0;
            // The result is 1 as soon as the number has been read, so lines of any other form are
            // passed over. The frames come back in the order they were logged.
            if (std::sscanf(line.c_str(), "battle_effect_inGameLock_%d.png", &frame) == 1) frames.push_back(frame);
        }
        return frames;
    }

    CardLockSprite* lock = nullptr;
};

// Names are compared exactly, case included: "lock" and "UNLOCK" are not taken for the first two
// names and end in the locked state, just as "Locked" does.
TEST_F(CardLockTest, NamesOtherThanTheExactThreePlayAsLocked)
{
    const std::pair<const char*, int> cases[] = {{"Lock", CardLockSprite::LockState_Locking},
                                                 {"Unlock", CardLockSprite::LockState_Unlocking},
                                                 {"Locked", CardLockSprite::LockState_Locked},
                                                 {"lock", CardLockSprite::LockState_Locked},
                                                 {"UNLOCK", CardLockSprite::LockState_Locked}};
    for (const auto& [name, state] : cases) {
        lock->runAnimations(name, 0);
        EXPECT_EQ(lock->lockState, state) << name;
    }
}

TEST_F(CardLockTest, LockingCountsUpThirteenthsThenFadesTheRoundsIn)
{
    // Opened before the run, since the frame names are logged while the animation is being built,
    // not one by one as it plays.
    engine::LogCapture log;
    lock->runAnimations("Lock", 0);
    ASSERT_NE(lock->roundsLabel, nullptr);
    EXPECT_EQ(lock->roundsLabel->getString(), "4");
    // The label is placed relative to the lock's own position, not inside it. Label, lock and
    // picture take three neighbouring z orders, +1, 0 and -1, so the number is drawn above the
    // picture.
    EXPECT_EQ(lock->roundsLabel->getPosition(), lock->getPosition() + engine::Vec2(-2, -1));
    EXPECT_EQ(lock->roundsLabel->getZOrder(), lock->getZOrder() + 1);
    // Even with no delay the picture is made by a scheduled step, so a couple of frames must pass
    // before it exists and its twelve frames appear in the log.
    advanceFrames(2);
    ASSERT_NE(lock->lockPicture, nullptr);
    EXPECT_EQ(lock->lockPicture->getZOrder(), lock->getZOrder() - 1);
    EXPECT_EQ(framesLogged(log), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
    EXPECT_EQ(lock->getOpacity(), 0) << "the scene file's own picture stays hidden";
    // The rounds wait for the picture: they are still transparent just before the twelve frames
    // end and fully opaque 0.9 s later.
    advance(0.85f);  // twelve frames of 1/13 s end at 0.92 s
    EXPECT_EQ(lock->roundsLabel->getOpacity(), 0);
    advance(0.9f);
    EXPECT_EQ(lock->roundsLabel->getOpacity(), 255);
}

TEST_F(CardLockTest, UnlockingRunsBackwardsToFrameTwoThenShowsOneForATwelfthAndVanishes)
{
    for (float delay : {0.0f, -1.0f}) {  // a negative delay counts as none
        // A fresh log for each delay, otherwise the second pass would also find the frames of the
        // first.
        engine::LogCapture log;
        lock->runAnimations("Unlock", delay);
        advanceFrames(2);
        // The list has twelve entries but stops at frame 2, which is held twice. Frame 1 is set
        // separately once the list has run, and the picture vanishes a twelfth of a second, about
        // 0.083 s, after that.
        EXPECT_EQ(framesLogged(log), (std::vector<int>{12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 2})) << delay;
        // Keeps the picture alive for the checks below, whatever the lock does with its own
        // reference in the meantime.
        engine::RefPtr<engine::Sprite> picture = lock->lockPicture;
        advance(0.95f);  // twelve frames of 1/12 s end at 1 s
        EXPECT_GT(picture->getOpacity(), 0) << delay;
        advance(0.07f);
        EXPECT_TRUE(shows(picture.get(), "battle_effect_inGameLock_1.png")) << delay;
        advance(0.1f);
        EXPECT_EQ(picture->getOpacity(), 0) << delay;
    }
}

TEST_F(CardLockTest, ASecondCallBeforeTheFirstStartsKeepsOnlyTheSecondsLabel)
{
    lock->runAnimations("Lock", 0.5f);
    // A counted reference, so the first label can still be asked for its parent after the second
    // call has taken it off the layer.
    engine::RefPtr<engine::LabelBMFont> first = lock->roundsLabel;
    lock->runAnimations("Unlock", 0.5f);
    EXPECT_EQ(first->getParent(), nullptr);
    // Passes both half-second delays, so a first run that had not been cancelled would have had
    // time to start and leave its mark.
    advance(0.6f);
    EXPECT_EQ(lock->lockState, CardLockSprite::LockState_Unlocking);
    int pictures = 0;
    for (engine::Node* child : lock->getParent()->getChildren())
        if (child == lock->lockPicture.get()) ++pictures;
    EXPECT_EQ(pictures, 1) << "each run replaces the picture made before it";
}

// ---- the combo board

TEST_F(BattleSpritesTest, AComboBoardNamesItsHandAndStartsWithNone)
{
    auto* board = dynamic_cast<ComboResultBoardSprite*>(battle->comboResultBoardLayer->getChildByTag(2));
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(board->pokerHand, 0);
    EXPECT_EQ(board->checkLine, 6);
    // One call both stores the hand and swaps the name picture, which keeps the two in step.
    board->setComboNameSprite(PokerHand_Flush);
    EXPECT_EQ(board->pokerHand, PokerHand_Flush);
    EXPECT_TRUE(shows(board->comboNameSprite.get(), "battle_inGameComboText03.png"));
}

// ---- the hero avatar

class HeroAvatarTest : public BattleLayerWorld {
protected:
    // The avatar is made a child of battle because its puff is added to the avatar's parent, and
    // because that parent then keeps the avatar alive. The log capture lasts until SetUp returns
    // and takes in whatever is logged while the scene file loads.
    void SetUp() override
    {
        BattleLayerWorld::SetUp();
        engine::LogCapture quiet;
        avatar = PlayerAvatarSprite::playerAvatarSprite("HeroAvatarRoyalWarrior.ccbi");
        ASSERT_NE(avatar, nullptr);
        battle->addChild(avatar);
        picture = avatar->staticPlayerItem.get();
        ASSERT_NE(picture, nullptr);
    }
    PlayerAvatarSprite* avatar = nullptr;
    engine::Sprite* picture = nullptr;
};

TEST_F(HeroAvatarTest, NamedActionsMoveTheStaticPicture)
{
    // The home position the avatar itself works with: the knock-back test below starts from
    // another point and must still end here.
    const engine::Vec2 home(43, 94);
    picture->setPosition(home);
    avatar->runAnimations("HeroRunning", 0);
    advance(0.6f);
    EXPECT_EQ(picture->getPosition(), home - engine::Vec2(500, 0));
    // Asked again while the hero is already 500 to the left, the run must not add another 500; the
    // idle request that follows then brings the picture exactly home.
    avatar->runAnimations("HeroRunning", 0);
    avatar->runAnimations("HeroIdle", 0);
    advance(0.6f);
    EXPECT_EQ(picture->getPosition(), home) << "a second run request moves nothing";
    // Already at home and idle, so there is nothing to bring back and no action may be started.
    avatar->runAnimations("HeroIdle", 0);
    EXPECT_EQ(picture->getNumberOfRunningActions(), 0u);

    // Both names lead to the same lunge, the devil's mirrored to the right. As there, the reach is
    // sampled frame by frame because the picture returns to its start.
    for (const char* attack : {"HeroAttack", "HeroSkillAttack2"}) {
        avatar->runAnimations(attack, 0);
        float rightmost = home.x;
        for (int frame = 0; frame < 21; ++frame) {
            advanceFrames(1);
            rightmost = std::max(rightmost, picture->getPositionX());
        }
        EXPECT_GT(rightmost, home.x + 200) << attack << ": a lunge of 240 towards the devil";
        EXPECT_LE(rightmost, home.x + 240) << attack;
        EXPECT_EQ(picture->getPosition(), home) << attack;
    }
    picture->setPosition(engine::Vec2(90, 10));
    avatar->runAnimations("HeroHurt", 0);
    advance(0.3f);
    EXPECT_EQ(picture->getPosition(), home) << "a knock-back always ends at home";

    avatar->runAnimations("HeroDead", 0);
    advance(0.6f);
    EXPECT_EQ(picture->getOpacity(), 0);
    // Idle also undoes a death: the faded picture becomes opaque again and has its normal scale of
    // 0.6.
    avatar->runAnimations("HeroIdle", 0);
    advance(0.6f);
    EXPECT_EQ(picture->getOpacity(), 255);
    EXPECT_FLOAT_EQ(picture->getScale(), 0.6f);
}

TEST_F(HeroAvatarTest, TheFifthIdleLoopBlinksAndTheResultScreenPlaysTheScenesSequences)
{
    // A one-time switch: the next animation request turns it into the scene mode and hides the
    // static picture, so that the scene file's own sequences are seen instead.
    avatar->avatarAnimMode = PlayerAvatarSprite::Mode_SwitchToScene;
    avatar->runAnimations("HeroWin", 0);
    EXPECT_EQ(avatar->avatarAnimMode, PlayerAvatarSprite::Mode_Scene);
    EXPECT_EQ(picture->getOpacity(), 0);
    std::vector<int> blinks;
    for (int loop = 1; loop <= 10; ++loop) {
        // Reports a finished loop by hand instead of waiting for it. The counter goes back to zero
        // on the fifth report, and that is how a blink is recognised here: loops 1 to 4 leave it
        // above zero, loop 5 clears it.
        avatar->completedAnimationSequenceNamed("HeroIdle");
        if (avatar->idleLoopCnt == 0) blinks.push_back(loop);
    }
    EXPECT_EQ(blinks, (std::vector<int>{5, 10}));
    // The tenth loop has just cleared the counter, so a sequence that was wrongly counted would
    // leave 1.
    avatar->completedAnimationSequenceNamed("HeroWin");
    EXPECT_EQ(avatar->idleLoopCnt, 0) << "other sequences are not counted";

    engine::LogCapture log;
    // An unknown scene file gives no avatar: the factory logs it and returns null, so callers have
    // to check the result.
    EXPECT_EQ(PlayerAvatarSprite::playerAvatarSprite("HeroAvatarNobody.ccbi"), nullptr);
    EXPECT_TRUE(log.contains("NO"));
    EXPECT_EQ(PlayerAvatarSprite::getCurHeroAvatarType(), 1);
}

TEST_F(HeroAvatarTest, TheVanishPuffPlaysItsFramesEitherWayRoundAndGoes)
{
    // The puff finds its frames by name in the shared cache, so small filled pictures are
    // registered under the three names first.
    for (const char* frame : {"vanish1.png", "vanish2.png", "vanish3.png"}) {
        engine::Texture2D* texture =
            engine::Texture2D::createWithImage(engine::Image::createFilled(8, 8, 9, 9, 9, 255));
        engine::SpriteFrameCache::getInstance()->addSpriteFrame(
            engine::SpriteFrame::createWithTexture(texture, engine::Rect(0, 0, 8, 8)), frame);
    }
    avatar->setZOrder(4);
    struct Case {
        bool flag;
        float scale;
        std::vector<const char*> frames;  // shown at 0.05 s, 0.15 s and 0.25 s
        float gone;                       // seconds until the puff is removed
    };
    // With the flag set the puff is smaller, runs forwards and is gone by 0.25 s, so the last
    // sample has no frame to compare. With it clear the frames run backwards, 0.1 s apart, and the
    // puff lasts until 0.35 s.
    const Case cases[] = {
        {true, 0.8f, {"vanish2.png", "vanish3.png", nullptr}, 0.25f},
        {false, 1.0f, {"vanish3.png", "vanish2.png", "vanish1.png"}, 0.35f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flag ? "flag set" : "flag clear");
        // The call hands back no puff, so the children are noted beforehand and the one that was
        // not there is taken to be it. The pointers are compared, not followed.
        const std::vector<engine::Node*> before(battle->getChildren().begin(), battle->getChildren().end());
        avatar->runScaleAnimation(animationObject::create(engine::Vec2(70, 120), c.flag));
        engine::Sprite* puff = nullptr;
        for (engine::Node* child : battle->getChildren())
            if (std::find(before.begin(), before.end(), child) == before.end()) puff = dynamic_cast<engine::Sprite*>(child);
        ASSERT_NE(puff, nullptr);
        // Keeps the puff valid after it has removed itself, so that its parent can still be asked
        // for.
        engine::RefPtr<engine::Sprite> held = puff;
        EXPECT_EQ(puff->getPosition(), engine::Vec2(70, 120));
        EXPECT_EQ(puff->getZOrder(), 3) << "one below the avatar";
        EXPECT_FLOAT_EQ(puff->getScale(), c.scale);
        EXPECT_EQ(puff->getOpacity(), 255);
        float at = 0;
        for (const char* frame : c.frames) {
            // A short first step puts the samples at 0.05, 0.15 and 0.25 s, away from the moments
            // when the frame changes.
            const float step = at == 0 ? 0.05f : 0.1f;
            advance(step);
            at += step;
            if (!frame) continue;
            EXPECT_TRUE(shows(puff, frame)) << frame << " at " << at;
        }
        // Goes 0.05 s past the expected removal: another 0.05 s with the flag set, another 0.15 s
        // with it clear.
        advance(c.gone - at + 0.05f);
        EXPECT_EQ(puff->getParent(), nullptr) << "removed when its frames have run";
    }
    // No report so far, so the counts below start from zero.
    EXPECT_TRUE(asserts().empty());

    engine::SpriteFrameCache::getInstance()->removeSpriteFrameByName("vanish2.png");
    avatar->runScaleAnimation(animationObject::create(engine::Vec2(0, 0), true));
    EXPECT_EQ(asserts().size(), 1u) << "a missing frame is reported";
    // Leaving battle gives up the parent's reference; this one keeps the avatar alive for the last
    // call. The frame is still missing then, so an unchanged count shows that the parent is
    // checked before any frame is looked up.
    engine::RefPtr<PlayerAvatarSprite> kept = avatar;
    avatar->removeFromParent();
    avatar->runScaleAnimation(animationObject::create(engine::Vec2(0, 0), true));
    EXPECT_EQ(asserts().size(), 1u) << "without a parent nothing plays";
}

}  // namespace
