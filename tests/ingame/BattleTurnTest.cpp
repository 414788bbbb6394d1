// The Attack, PushCard and SwapActivePlayer steps and the attacks they
// start: the devil's countdown and extra attack, freeze and rage, the push
// with its locks and discards, devil-card cooldowns, the hero's hits on its
// key frames and the devil's normal and skill attacks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BattleLayerWorld.h"
#include "Battle/Effect.h"
#include "Core/GameManager.h"
#include "Core/HeroCard.h"
#include "Deck/CardSprite.h"
#include "Deck/DeckManager.h"
#include "InGame/CardLockSprite.h"
#include "InGame/DevilIconSprite.h"
#include "InGame/PlayerAvatarSprite.h"
#include "base/Random.h"
#include "Tutorial/TutorialManager.h"
#include "labels/LabelBMFont.h"
#include "scene/Layer.h"
#include "scenefile/AnimationManager.h"

namespace {

GameManager* game() { return GameManager::sharedManager(); }
DeckManager* deck() { return DeckManager::sharedManager(); }

// Drives the battle layer's steps by direct calls such as pushCard and swapActivePlayer, then
// moves time on with advance or advanceFrames. Deck and game data sit in shared managers, so what
// one case leaves there meets the next, hence the resets inside the loops.
class BattleTurnTest : public BattleLayerWorld {
protected:
    void SetUp() override
    {
        BattleLayerWorld::SetUp();
        hero->setBaseATK(100);
        hero->restoreFullHP();
        // Marks a player turn as begun, with its upkeep still to come. swapActivePlayer counts a
        // round while this is set and clears it when the turn is back with the player; without it
        // the first swap would leave _round unchanged.
        battle->isPlayerTurnStarted = true;
    }
    void TearDown() override
    {
        // The cooldown test moves the shared game data to checkpoint 20. Undoing that here also
        // covers a test that leaves early on a failed ASSERT.
        game()->getGameData()->tutorialStartState = TutorialManager::FinishedState;
        BattleLayerWorld::TearDown();
    }
    // Puts the card into the deck's board model and creates its sprite, but adds that sprite to no
    // layer. x is the column and y the row, with row 0 at the top.
    static CardObject* onBoard(int x, int y, CardNum num = CardNum_5, CardSuit suit = CardSuit_Club)
    {
        CardObject* card = CardObject::normalCard(num, suit);
        card->cardBoardPos = engine::Vec2(static_cast<float>(x), static_cast<float>(y));
        deck()->transferCard(card, CardBelongTo_Board);
        card->initSprite();
        return card;
    }
    void addToBotLayer(CardObject* card) { battle->getBotLayer()->addChild(card->getSprite()); }
    // The hit-point changes of a combatant over that many seconds: (second, amount).
    std::vector<std::pair<float, int>> hpChanges(Player* who, float seconds)
    {
        std::vector<std::pair<float, int>> changes;
        int last = who->getCurHP();
        // Hit points are read once a frame, 1/30 s apart. Two changes inside one frame come out as
        // a single entry with their sum; damage is positive, healing negative.
        const unsigned int frames = engine::TestClock::framesFor(seconds);
        for (unsigned int frame = 1; frame <= frames; ++frame) {
            advanceFrames(1);
            if (who->getCurHP() == last) continue;
            changes.emplace_back(static_cast<float>(frame) / 30.0f, last - who->getCurHP());
            last = who->getCurHP();
        }
        return changes;
    }
    // Counts the effects in the array at this moment. To learn when one started, a caller has to
    // compare the count from frame to frame.
    int countOf(int effectType) const
    {
        int count = 0;
        for (engine::Ref* object : *battle->getEffectArry())
            if (static_cast<Effect*>(object)->effectType == effectType) ++count;
        return count;
    }
};

// pushCard comes first, because it starts the extra attack, and swapActivePlayer second, because
// it decides whose turn follows. From a countdown of 3 the hero is hit and 2 remain; at 1 there is
// no extra hit, the value stays 1 and the devil gets its own turn. Freeze stops both the hit and
// the countdown, while a rage round gives the devil its turn even when frozen.
TEST_F(BattleTurnTest, TheDevilsCountdownDecidesItsExtraAttackAndItsOwnTurn)
{
    struct Case {
        const char* what;
        int countdown;
        bool frozen, rage, fellMidTurn;
        bool extraAttack;
        int countdownAfter;
        bool devilsTurn;
    };
    const Case cases[] = {
        {"a countdown of 3", 3, false, false, false, true, 2, false},
        {"a countdown of 2", 2, false, false, false, true, 1, false},
        {"a countdown of 1: its own turn follows instead", 1, false, false, false, false, 1, true},
        {"frozen", 3, true, false, false, false, 3, false},
        {"a rage round with a countdown of 5", 5, false, true, false, false, 5, true},
        {"a rage round while frozen", 3, true, true, false, false, 3, true},
        {"a fallen devil's successor that does not strike first", 3, false, false, true, true, 3, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        game()->setPlayerActive();
        game()->_round = 1;
        game()->_devilStartRound = 1;
        battle->isPlayerTurnStarted = true;
        devil->removeAllDebuff();
        devil->setAttackCD(c.countdown);
        devil->setRage(false);
        // The first number is the round in which rage sets in. The case plays round 1, so 1 makes
        // it a rage round and 50 keeps rage out of reach.
        devil->setRageRound(c.rage ? 1 : 50, 10);
        if (c.frozen) devil->addDebuff(DebuffType_Freeze, 5, 0);
        // With this flag up the countdown stays at 3 although the extra attack lands, and the
        // player keeps the turn.
        game()->_devilFellMidTurn = c.fellMidTurn;
        hero->restoreFullHP();

        battle->pushCard();
        const bool struck = !hpChanges(hero, 1.5f).empty();
        EXPECT_EQ(struck, c.extraAttack) << "the extra normal attack";
        battle->swapActivePlayer();
        EXPECT_EQ(game()->isDevilActive(), c.devilsTurn);
        EXPECT_EQ(devil->getAttackCD(), c.countdownAfter);
        // The upkeep waits for the turn to come back to the player.
        EXPECT_EQ(game()->_round, c.devilsTurn ? 1 : 2);
        EXPECT_EQ(battle->isPlayerTurnStarted, c.devilsTurn);
        // An attack still running would otherwise hit the hero inside the next case's 1.5 s
        // window.
        battle->stopAllActions();
        advance(0.1f);
    }
}

// Follows _round through three swaps: 1 while the devil has its turn, 2 when the player gets it
// back, and still 2 after the third, because isPlayerTurnStarted has been used up and nothing set
// it again.
TEST_F(BattleTurnTest, TheUpkeepRunsOnceARoundWhenTheTurnComesBack)
{
    devil->setAttackCD(1);
    battle->swapActivePlayer();
    ASSERT_TRUE(game()->isDevilActive());
    EXPECT_EQ(game()->_round, 1) << "the devil's turn comes first";
    battle->swapActivePlayer();
    EXPECT_TRUE(game()->isPlayerActive());
    EXPECT_EQ(game()->_round, 2);
    battle->swapActivePlayer();
    EXPECT_EQ(game()->_round, 2) << "no player turn started since";
}

// Reads the push at three moments: at 0.25 s the unlocked card is past the middle of its flip, at
// 0.75 s the locked card's sprite is gone, and at 1.25 s the card from row 1 stands in row 0. The
// sound belongs to the flipped card; a locked one goes silently.
TEST_F(BattleTurnTest, ThePushDiscardsTheTopRowFlippingOnlyUnlockedCards)
{
    struct Case {
        const char* what;
        bool lockFirst;
        bool unlockedSecond;
        int disappearSounds;
    };
    const Case cases[] = {
        {"one locked, one unlocked", true, true, 1},
        {"only a locked card", true, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        deck()->cleanDeck();
        deck()->resetCardLock();
        clearSounds();
        CardObject* locked = onBoard(0, 0);
        addToBotLayer(locked);
        if (c.lockFirst) deck()->setCardLocked(0, 3);
        CardObject* flipped = c.unlockedSecond ? onBoard(1, 0) : nullptr;
        if (flipped) addToBotLayer(flipped);
        CardObject* below = onBoard(2, 1);
        addToBotLayer(below);
        battle->pushCard();
        advance(0.25f);
        if (flipped) {
            EXPECT_LT(flipped->getSprite()->getScaleX(), 0) << "turning to its back";
        }
        EXPECT_EQ(locked->getSprite()->getScaleX(), 1) << "a locked card goes without the flip";
        advance(0.5f);
        EXPECT_EQ(locked->getSprite(), nullptr) << "gone in place";
        EXPECT_EQ(effectsPlayed("SE_CardDisappear.mp3"), c.disappearSounds);
        advance(0.5f);
        EXPECT_EQ(below->getSprite()->getPosition(), battle->getInterceptCardSlotPos(engine::Vec2(2, 0)) - engine::Vec2(0, 1))
            << "moved up a row (card sprites stand a point low)";
        battle->stopAllActions();
    }
}

// Looks at the animation alone. A mark on the top cell moves both cards below it, a mark on the
// middle cell moves the bottom one, and a moved card ends one row higher: (1, 1) goes to (1, 0),
// (1, 2) to (1, 1) and (2, 2) to (2, 1).
TEST_F(BattleTurnTest, TheDevilSelectedPushMovesTheCardsBelowEachMarkedCellUp)
{
    // A marked top cell pulls its column up two rows, a marked middle cell one;
    // an unmarked column stays.
    onBoard(1, 0)->isDevilSelected = true;
    CardObject* middle = onBoard(1, 1);
    CardObject* bottom = onBoard(1, 2);
    onBoard(2, 1)->isDevilSelected = true;
    CardObject* belowMarkedMiddle = onBoard(2, 2);
    CardObject* unmarked = onBoard(0, 2);
    // Card sprites stand a point below the position they are given.
    auto slotOf = [this](const engine::Vec2& cell) { return battle->getInterceptCardSlotPos(cell) - engine::Vec2(0, 1); };
    for (CardObject* card : {middle, bottom, belowMarkedMiddle, unmarked}) {
        addToBotLayer(card);
        card->getSprite()->setPosition(battle->getInterceptCardSlotPos(card->cardBoardPos));
    }
    const engine::Vec2 unmarkedHome = unmarked->getSprite()->getPosition();
    battle->setPushCardAnimForDevil();
    // The two checks stand on either side of the move: at 0.7 s the cards still rest, at 1.1 s
    // they have arrived.
    advance(0.7f);
    EXPECT_EQ(middle->getSprite()->getPosition(), slotOf(engine::Vec2(1, 1))) << "nothing moves in the first 0.8 s";
    advance(0.4f);
    const struct {
        const char* what;
        CardObject* card;
        engine::Vec2 cell;
    } moves[] = {
        {"the middle card under a marked top cell", middle, {1, 0}},
        {"the bottom card under a marked top cell", bottom, {1, 1}},
        {"the bottom card under a marked middle cell", belowMarkedMiddle, {2, 1}},
    };
    for (const auto& m : moves)
        EXPECT_EQ(m.card->getSprite()->getPosition(), slotOf(m.cell)) << m.what;
    EXPECT_EQ(unmarked->getSprite()->getPosition(), unmarkedHome);
    // The marked card is still found at (1, 0), where another card's sprite now stands, so picture
    // and model differ after this call until the model is moved too.
    EXPECT_TRUE(deck()->cardAt(1, 0)->isDevilSelected) << "the model is DeckManager's to move";
}

TEST_F(BattleTurnTest, UsedDevilCardsGoBackToTheirOwnersAndACardCanBeTurnedFaceUp)
{
    Item* leader = equip(0);
    Item* second = equip(1);
    for (Item* item : {leader, second}) {
        item->setItemDevilCardMaxCD(4);
        // Uses up the cooldown first. Otherwise the 4 read at the end could be the old value and
        // would not show that cleanUsedDevilCard starts the cooldown again.
        item->decredItemDevilCardCD(4);
        item->setItemDevilCardActive();
    }
    // Devil cards sent to the discard pile land in devilCardDiscardArray, the list that
    // cleanUsedDevilCard works through and empties.
    for (int slot : {0, 1}) deck()->transferCard(castingCard(slot), CardBelongTo_Discard);
    ASSERT_EQ(deck()->devilCardDiscardArray->count(), 2u);
    battle->cleanUsedDevilCard();
    for (Item* item : {leader, second}) {
        EXPECT_TRUE(item->isItemDevilCardInactive());
        EXPECT_EQ(item->getItemDevilCardCurCD(), 4) << "a full cooldown";
    }
    EXPECT_EQ(deck()->devilCardDiscardArray->count(), 0u);

    CardObject* card = onBoard(0, 0);
    card->getSprite()->showCardBackSprite();
    ASSERT_TRUE(card->isShowingCardBack());
    battle->turnCardToShow(card->getSprite(), card);
    EXPECT_FALSE(card->isShowingCardBack());
}

// Two locks go through two pushes. The one of 2 rounds on cell 4 drops to 1 and then opens; the
// one on cell 0 keeps its count of 99 and shows no number, so 99 works as a lock without end.
TEST_F(BattleTurnTest, LocksCountDownExceptForGoodAndTheLastOneUnlocksItsCell)
{
    auto lock = [this](int cell, int rounds) {
        ParamObject bag;
        bag._values[1] = 1;
        bag._values[2] = static_cast<float>(rounds);
        bag._values[3] = static_cast<float>(cell);
        battle->setDevilSkillSlotLock(bag);
    };
    lock(0, 99);
    lock(4, 2);
    advance(2.0f);
    EXPECT_EQ(lockLabel(0), "") << "a lock for good shows no number";
    EXPECT_EQ(lockLabel(4), "2");
    battle->pushCard();
    EXPECT_EQ(lockLabel(4), "1");
    advance(1.0f);
    battle->pushCard();
    EXPECT_EQ(deck()->getCardLockCount(0), 99);
    EXPECT_FALSE(deck()->isCardLocked(4));
    EXPECT_EQ(lockLabel(4), "") << "the last round's number goes";
    // A lock sprite carries its cell number as its tag. Right after the push the deck already
    // reports the cell as open, while the sprite is still in the layer, playing its unlocking
    // state.
    auto* sprite = static_cast<CardLockSprite*>(battle->cardLockLayer->getChildByTag(4));
    EXPECT_EQ(sprite->lockState, CardLockSprite::LockState_Unlocking);
}

// Items 0 and 1 have a cooldown of 1, item 2 one of 3. One decreAllCD puts two cards into the
// devil-card hand, with two sounds and two pulsing icons, and takes item 2 to 2. At checkpoint 20
// the same call readies nothing and item 2 stays at 3.
TEST_F(BattleTurnTest, CooldownsThatEndTogetherReadyBothCardsAndTheTutorialHoldsThem)
{
    struct Case {
        const char* what;
        int checkpoint;
        int ready;
    };
    const Case cases[] = {
        {"two cards finishing in one swap", TutorialManager::FinishedState, 2},
        {"the tutorial's checkpoint 20", 20, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        hero->itemDevilCardArry->removeAllObjects();
        deck()->cleanDeck();
        clearSounds();
        game()->getGameData()->tutorialStartState = c.checkpoint;
        // A pulse left from the first case would count as a running action and make the second
        // case look ready. A slot can be without an icon, hence the null test.
        for (int slot = 0; slot < 6; ++slot)
            if (DevilIconSprite* icon = battle->getDevilIconSprite(slot)) icon->devilIconBg->stopAllActions();
        for (int slot : {0, 1}) equip(slot)->setItemDevilCardMaxCD(1);
        equip(2)->setItemDevilCardMaxCD(3);
        battle->loadDevilIconBoardLayer();
        battle->decreAllCD();
        EXPECT_EQ(deck()->getDeckArry(CardBelongTo_DevilCardHand)->count(), static_cast<unsigned int>(c.ready));
        EXPECT_EQ(effectsPlayed("SE_DevilCardCDFinish.mp3"), c.ready);
        for (int slot : {0, 1})
            EXPECT_EQ(battle->getDevilIconSprite(slot)->devilIconBg->getNumberOfRunningActions() > 0, c.ready > 0)
                << "the pulse of icon " << slot;
        EXPECT_EQ(hero->getItem(2)->getItemDevilCardCurCD(), c.ready ? 2 : 3);
    }
}

// One attack brings three hits: the hero's own 150 without an element, then the two icons in slot
// order. An icon's raw damage is cardATK times absorbedPercent, rounded to the nearest whole
// number, so 1204 and 806 at 10 % give 120 and 81; getPlayerDmg then works in the elements and the
// defence.
TEST_F(BattleTurnTest, TheHerosHitsLandOnTheKeyFramesOfItsSequence)
{
    game()->_pokerHandCount = 1;
    battle->playerDmgValue = 150;
    devil->setAttributeType(AttributeType_Fire);
    // Diamonds are Thunder, even against Fire.
    struct IconHit {
        int tag, cardATK;
    };
    const IconHit iconHits[] = {{0, 1204}, {3, 806}};
    for (const IconHit& h : iconHits) equip(h.tag);
    battle->loadDevilIconBoardLayer();
    for (const IconHit& h : iconHits) {
        DevilIconSprite* icon = battle->getDevilIconSprite(h.tag);
        icon->cardSuit = CardSuit_Diamond;
        icon->cardATK = h.cardATK;
        icon->absorbedPercent = 10;  // 120.4 and 80.6
    }
    // Its three hits of this sequence land on three different key frames.
    engine::RefPtr<HeroCard> before = hero->getHeroCard();
    hero->setHeroCard(HeroCard::heroCard(HeroCardType_ShiningAssassin, engine::Dictionary::create()));
    // Scripts the random choice as 0, so the attack plays the variant that getAttackAnimName(3, 0)
    // names below; another one could have other key frames.
    scriptRandom({0});
    battle->runAttackAnim(PlayerAttackAnimType_Player);
    const auto changes = hpChanges(devil, 3.0f);
    const char* sequence = hero->getAttackAnimName(3, 0);
    ASSERT_EQ(changes.size(), 3u);
    const int raw[] = {150, 120, 81};
    for (int n = 0; n < 3; ++n) {
        EXPECT_EQ(changes[n].second, hero->getPlayerDmg(raw[n], n ? AttributeType_Thunder : AttributeType_None,
                                                        AttributeType_Fire, devil->getDEF()))
            << "hit " << n;
        // The sequence starts 0.2 s after the call and runs at 0.03 s a frame. A key frame of 10
        // would give 0.2 + 0.3 = 0.5 s, with the change expected near 0.6 s.
        const float keyFrame = 0.2f + static_cast<float>(hero->getAttackAnimFrame(sequence, n)) * 0.03f;
        // Three frames on: two chained waits, then the HP a frame after the effect.
        EXPECT_NEAR(changes[n].first, keyFrame + 0.1f, 0.04f) << "hit " << n;
    }
    advance(2.0f);
    const int total = changes[0].second + changes[1].second + changes[2].second;
    EXPECT_EQ(battle->devilDmgLabel->getString(), "-" + std::to_string(total));
    hero->setHeroCard(before.get());
}

// The floor of a hit: below 0 it deals 1, exactly 0 deals nothing.
TEST_F(BattleTurnTest, AHitItsDefenceJustMatchesDealsNothingAndOneItOutweighsDealsOne)
{
    // With a count of 0 the test expects no hit of the hero's own, just the two icons'. Against a
    // defence of 100, icon 0 comes to 100 - 100 = 0 and leaves no change, while icon 1 comes to 90
    // - 100 = -10 and is lifted to 1.
    game()->_pokerHandCount = 0;
    devil->setAttributeType(AttributeType_Fire);
    devil->setBaseDEF(100);
    const struct {
        int tag, cardATK;
    } iconHits[] = {{0, 1000}, {1, 900}};  // hearts against Fire: 100 and 90 before the defence
    for (const auto& h : iconHits) equip(h.tag);
    battle->loadDevilIconBoardLayer();
    for (const auto& h : iconHits) {
        DevilIconSprite* icon = battle->getDevilIconSprite(h.tag);
        icon->cardSuit = CardSuit_Heart;
        icon->cardATK = h.cardATK;
        icon->absorbedPercent = 10;
    }
    battle->runAttackAnim(PlayerAttackAnimType_Player);
    const auto changes = hpChanges(devil, 3.0f);
    ASSERT_EQ(changes.size(), 1u) << "the matched hit is no hit";
    EXPECT_EQ(changes[0].second, 1);
}

// The poison is set on the icon and not on the devil, so a debuff found on the devil must have
// come with the icon's hit.
TEST_F(BattleTurnTest, AnIconsPoisonShareRidesOnItsHit)
{
    equip(0);
    battle->loadDevilIconBoardLayer();
    DevilIconSprite* icon = battle->getDevilIconSprite(0);
    icon->cardATK = 1000;
    icon->absorbedPercent = 10;
    ParamObject* poison = ParamObject::create();
    poison->_values[0] = 20;
    icon->setSpecialAttackTypeParamObject(poison);
    battle->runAttackAnim(PlayerAttackAnimType_Player);
    advance(3.0f);
    EXPECT_TRUE(devil->isDebuffExist(DebuffType_Poison));
}

// A skill attack shows three flashes 0.15 s apart yet takes hit points once, and shakes half as
// far as a normal attack. A normal attack of 0 still shakes the layer by 8, without a flash or a
// loss, while a treasure devil causes none of the three.
TEST_F(BattleTurnTest, TheDevilsAttacksShowTheirFlashesAndChangeHPOnce)
{
    struct Case {
        const char* what;
        PlayerAttackAnimType type;
        int attack;
        bool treasure;
        std::vector<float> flashes;  // seconds after the call
        int hits;
        float shake;  // the largest offset of the upper layer
    };
    const Case cases[] = {
        {"a normal attack", PlayerAttackAnimType_DevilNormal, 55, false, {0.8f}, 1, 8},
        {"a normal attack of nothing still shakes", PlayerAttackAnimType_DevilNormal, 0, false, {}, 0, 8},
        {"a treasure devil never strikes", PlayerAttackAnimType_DevilNormal, 55, true, {}, 0, 0},
        {"a skill attack", PlayerAttackAnimType_DevilSkill, 40, false, {0.8f, 0.95f, 1.1f}, 1, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        game()->setDevilActive();
        hero->restoreFullHP();
        devil->setBaseATK(c.attack);
        devil->setSpecialATK(c.attack);
        devil->devilEnemyType = c.treasure ? DevilEnemyType_Treasure : 0;
        battle->runAttackAnim(c.type);
        std::vector<float> flashes;
        int hits = 0, seen = 0, last = hero->getCurHP();
        float shake = 0;
        for (unsigned int frame = 1; frame <= 60; ++frame) {
            advanceFrames(1);
            const int now = countOf(EffectType_DevilAttack);
            // A flash is noted in the frame in which the number of flash effects rises; comparing
            // with the last count keeps one that lasts several frames from being noted again.
            if (now > seen) flashes.push_back(static_cast<float>(frame) / 30.0f);
            seen = now;
            if (hero->getCurHP() != last) ++hits;
            last = hero->getCurHP();
            shake = std::max(shake, std::abs(battle->topLayer->getPosition().x));
        }
        ASSERT_EQ(flashes.size(), c.flashes.size());
        // Two chained waits lead in; a frame is 1/30 s.
        for (size_t i = 0; i < flashes.size(); ++i) EXPECT_NEAR(flashes[i], c.flashes[i] + 0.05f, 0.05f) << "flash " << i;
        EXPECT_EQ(hits, c.hits);
        EXPECT_NEAR(shake, c.shake, 0.01f);
        advance(2.0f);
    }
}

}  // namespace
