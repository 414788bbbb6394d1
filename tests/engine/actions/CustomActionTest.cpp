/*
 * Drives a hand-written ActionInterval subclass through a normal end, a zero duration, an early
 * stop and cloning inside a sequence. The action writes to a plain Player, so the tests read that
 * and not the node. The base class supplies the timing, while the overrides capture the start,
 * interpolate and apply the optional pause.
 */
#include "ActionWorld.h"
#include "actions/DelayTime.h"
#include "actions/Sequence.h"

using namespace engine;

namespace {

// A volume fade written the way game code writes its own timed actions: the
// start value is read when it starts, update(t) moves it towards the target,
// and stop may pause the player even when stopped early.
struct Player {
    float volume = 0.9f;
    bool on = true;
    bool paused = false;
};

class VolumeFade : public ActionInterval {
public:
    static VolumeFade* create(Player* player, float duration, float volume, bool pauseAtEnd)
    {
        return createAutoreleased<VolumeFade>(player, duration, volume, pauseAtEnd);
    }
    bool init(Player* player, float duration, float volume, bool pauseAtEnd)
    {
        _player = player;
        _to = volume;
        _pauseAtEnd = pauseAtEnd;
        return initWithDuration(duration);
    }
    void startWithTarget(Node* target) override
    {
        ActionInterval::startWithTarget(target);
        // Read here and not in init because the volume may change between creation and start, for
        // example during a delay earlier in a sequence.
        _from = _player->volume;
    }
    void update(float t) override
    {
        // While the player is off its volume is left alone, yet the action still runs its full
        // time and stop can still pause.
        if (_player->on) _player->volume = _from + (_to - _from) * t;
    }
    void stop() override
    {
        if (_pauseAtEnd) _player->paused = true;
        ActionInterval::stop();
    }
    // _from is not passed on, since the copy reads its own when it starts. Original and copy write
    // to the same player, which has to outlive both.
    VolumeFade* clone() const override { return create(_player, _duration, _to, _pauseAtEnd); }

private:
    Player* _player = nullptr;  // not owned
    float _from = 0, _to = 0;
    bool _pauseAtEnd = false;
};

}  // namespace

TEST_F(ActionWorld, CustomActionFollowsProgressFromStartToEnd)
{
    Player player;
    run(VolumeFade::create(&player, 0.8f, 0, true));
    runFor(0.4f, 0.1f);
    EXPECT_NEAR(player.volume, 0.45f, 1e-5);
    EXPECT_FALSE(player.paused);
    frames(5, 0.1f);
    EXPECT_EQ(player.volume, 0.0f);
    EXPECT_TRUE(player.paused);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionWorld, CustomActionOfZeroDurationReachesItsEndOnTheFirstStep)
{
    Player player;
    player.volume = 0;
    run(VolumeFade::create(&player, 0, 0.7f, false));
    // With no duration the first step goes straight to update(1): 0 + 0.7 × 1.
    frame();
    EXPECT_EQ(player.volume, 0.7f);
    EXPECT_FALSE(player.paused);
}

TEST_F(ActionWorld, CustomActionStoppedEarlyStillRunsItsStop)
{
    Player player;
    run(VolumeFade::create(&player, 0.8f, 0, true));
    // The first step is at 0, so three frames give 0.2 s of 0.8, a quarter of the way: 0.9 × 0.75
    // = 0.675. Stopping keeps that volume and doesn't jump to the target.
    frames(3, 0.1f);
    node->stopAllActions();
    EXPECT_TRUE(player.paused);
    EXPECT_NEAR(player.volume, 0.9f * 0.75f, 1e-5);
}

TEST_F(ActionWorld, CustomActionInsideASequenceAndCloned)
{
    Player player;
    VolumeFade* fade = VolumeFade::create(&player, 0.5f, 0.4f, false);
    run(Sequence::create(DelayTime::create(0.5f), fade->clone()));
    runFor(1, 0.25f);
    EXPECT_EQ(player.volume, 0.4f);
}
