/*
 * Sends touches and back-key presses through the shared dispatchers and checks who hears them, in
 * which order, and what happens when handlers change the registrations during a dispatch. The
 * recorders append "name:event" to one journal, and a test compares the whole journal, so a wrong
 * order, a missing call and an extra call all show up. Because the dispatchers are singletons,
 * what a test registers or switches off has to be undone before the next one runs.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "base/AutoreleasePool.h"
#include "input/KeypadDispatcher.h"
#include "input/TouchDispatcher.h"

using namespace engine;

namespace {
// A handler that writes what it is told into a shared journal.
struct Recorder : TouchDelegate {
    std::string name;
    // Not owned; it has to outlive the recorder.
    std::vector<std::string>* journal;
    // The answer of touchBegan. Only a targeted handler that answers true hears the touch's later
    // events.
    bool claims = true;
    // Runs inside the dispatch, after the began entry is written, so a test can change the
    // dispatcher while it is delivering.
    std::function<void()> onBegan;

    Recorder(std::string n, std::vector<std::string>* j) : name(std::move(n)), journal(j) {}
    bool touchBegan(Touch*) override
    {
        journal->push_back(name + ":began");
        if (onBegan) onBegan();
        return claims;
    }
    void touchMoved(Touch*) override { journal->push_back(name + ":moved"); }
    void touchEnded(Touch*) override { journal->push_back(name + ":ended"); }
    void touchCancelled(Touch*) override { journal->push_back(name + ":cancelled"); }
    // Standard handlers get all touches in one call; the number after the x is how many.
    void touchesBegan(const std::vector<Touch*>& t) override { journal->push_back(name + ":all-began x" + std::to_string(t.size())); }
    void touchesEnded(const std::vector<Touch*>& t) override { journal->push_back(name + ":all-ended x" + std::to_string(t.size())); }
};

// A reference-counted recorder. The static count lets a test see the destruction without reading
// the object itself.
struct CountedRecorder : Ref, Recorder {
    static int alive;
    explicit CountedRecorder(std::vector<std::string>* j) : Recorder("counted", j) { ++alive; }
    ~CountedRecorder() override { --alive; }
};
int CountedRecorder::alive = 0;

class TouchDispatcherTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        dispatcher->removeAllDelegates();
        dispatcher->setDispatchEvents(true);
        AutoreleasePool::getInstance()->clear();
    }
    // One touch, pressed and lifted without a move. The same Touch object is used for both calls,
    // so the end belongs to the touch that was claimed.
    void tap()
    {
        Touch* touch = Touch::create(1);
        touch->setTouchInfo(Vec2(10, 10), 568);
        dispatcher->touchesBegan({touch});
        dispatcher->touchesEnded({touch});
    }
    TouchDispatcher* dispatcher = TouchDispatcher::getInstance();
    std::vector<std::string> journal;
};
}  // namespace

TEST_F(TouchDispatcherTest, LowerPriorityFirstAndAmongEqualsTheLastRegistered)
{
    Recorder late("late", &journal), early("early", &journal), urgent("urgent", &journal), lazy("lazy", &journal);
    // Everyone refuses, so the touch passes through the whole list although all are registered as
    // swallowing. It also means that nobody hears the end.
    for (Recorder* r : {&late, &early, &urgent, &lazy}) r->claims = false;
    dispatcher->addTargetedDelegate(&early, -128, true);
    dispatcher->addTargetedDelegate(&lazy, 5, true);
    dispatcher->addTargetedDelegate(&late, -128, true);
    dispatcher->addTargetedDelegate(&urgent, -129, true);
    tap();
    EXPECT_EQ(journal, (std::vector<std::string>{"urgent:began", "late:began", "early:began", "lazy:began"}));
}

TEST_F(TouchDispatcherTest, SwallowingClaimerHidesTheTouchNonSwallowingDoesNot)
{
    struct Case {
        const char* name;
        bool swallows;
        std::vector<std::string> expected;
    } cases[] = {
        {"swallowing", true, {"front:began", "front:ended"}},
        // The touch goes on to the back handler, which swallows it from the standard one.
        {"non-swallowing", false, {"front:began", "back:began", "front:ended", "back:ended"}},
    };
    for (const Case& c : cases) {
        // The recorders live for one round only, hence the removal at its end, before they go out
        // of scope.
        journal.clear();
        Recorder front("front", &journal), back("back", &journal), all("all", &journal);
        dispatcher->addTargetedDelegate(&back, 0, true);
        dispatcher->addTargetedDelegate(&front, -1, c.swallows);
        // Registered with the same priority as the back handler, yet it hears nothing in either
        // case, since targeted handlers come first and one of them swallows the touch.
        dispatcher->addStandardDelegate(&all, 0);
        tap();
        EXPECT_EQ(journal, c.expected) << c.name;
        dispatcher->removeAllDelegates();
    }
}

TEST_F(TouchDispatcherTest, OnlyTheClaimerHearsMovesAndTheEnd)
{
    Recorder refuses("refuses", &journal), claims("claims", &journal);
    refuses.claims = false;
    dispatcher->addTargetedDelegate(&claims, 1, false);
    dispatcher->addTargetedDelegate(&refuses, 0, false);
    Touch* touch = Touch::create(3);
    touch->setTouchInfo(Vec2(5, 5), 568);
    dispatcher->touchesBegan({touch});
    touch->setTouchInfo(Vec2(8, 5), 568);
    dispatcher->touchesMoved({touch});
    dispatcher->touchesCancelled({touch});
    dispatcher->touchesEnded({touch});  // already cancelled: nobody hears it
    EXPECT_EQ(journal, (std::vector<std::string>{"refuses:began", "claims:began", "claims:moved", "claims:cancelled"}));
}

TEST_F(TouchDispatcherTest, ChangesMadeDuringADispatchTakeEffectAfterIt)
{
    Recorder first("first", &journal), second("second", &journal), added("added", &journal);
    for (Recorder* r : {&first, &second, &added}) r->claims = false;
    // All three changes are requested while the touch is still on its way to the second handler,
    // which runs later at priority 0 against -10.
    first.onBegan = [&] {
        dispatcher->removeDelegate(&second);
        dispatcher->addTargetedDelegate(&added, -1000, false);
        dispatcher->setPriority(50, &first);
    };
    dispatcher->addTargetedDelegate(&second, 0, false);
    dispatcher->addTargetedDelegate(&first, -10, false);
    tap();
    EXPECT_EQ(journal, (std::vector<std::string>{"first:began", "second:began"}));

    journal.clear();
    // Without this the second tap would request the same changes again.
    first.onBegan = nullptr;
    tap();
    // Now the changes count: the added handler leads with -1000, the first has moved to 50 and the
    // second is gone.
    EXPECT_EQ(journal, (std::vector<std::string>{"added:began", "first:began"}));
    EXPECT_FALSE(dispatcher->isRegistered(&second));
    EXPECT_EQ(dispatcher->getPriority(&first), 50);
}

TEST_F(TouchDispatcherTest, SwitchedOffDispatchDropsTouches)
{
    Recorder r("r", &journal);
    dispatcher->addTargetedDelegate(&r, 0, true);
    dispatcher->setDispatchEvents(false);
    tap();
    EXPECT_TRUE(journal.empty());
    dispatcher->setDispatchEvents(true);
    tap();
    // Only the second tap appears, so touches dropped while switched off are not delivered later.
    EXPECT_EQ(journal, (std::vector<std::string>{"r:began", "r:ended"}));
}

TEST_F(TouchDispatcherTest, RefDelegatesStayAliveWhileRegistered)
{
    auto* delegate = new CountedRecorder(&journal);
    dispatcher->addTargetedDelegate(delegate, 0, true);
    // Gives up the creator's reference; from here on the registration alone keeps the object
    // alive.
    delegate->release();
    EXPECT_EQ(CountedRecorder::alive, 1);
    // An immediate removal would destroy the delegate, and this very function with it, while it is
    // running.
    delegate->onBegan = [&] { dispatcher->removeDelegate(delegate); };
    tap();  // removed while it handles the touch: still alive until the dispatch ends
    EXPECT_EQ(CountedRecorder::alive, 0);
    // No end entry although the touch was claimed: the removal took effect between the two calls
    // of the tap.
    EXPECT_EQ(journal, (std::vector<std::string>{"counted:began"}));
}

TEST(TouchTest, LocationsInWindowAndViewCoordinates)
{
    Touch* touch = Touch::create(7);
    touch->setTouchInfo(Vec2(100, 500), 568);
    // The second call turns the first position into the previous one, while the start stays at the
    // first. The view's y runs down and the window's runs up from the height 568: 568 - 496 = 72
    // and 568 - 500 = 68. The delta is 3 across and 4 up, so its length is 5.
    touch->setTouchInfo(Vec2(103, 496), 568);
    EXPECT_EQ(touch->getLocationInView(), Vec2(103, 496));
    EXPECT_EQ(touch->getLocation(), Vec2(103, 72));
    EXPECT_EQ(touch->getPreviousLocation(), Vec2(100, 68));
    EXPECT_EQ(touch->getStartLocation(), Vec2(100, 68));
    EXPECT_FLOAT_EQ(touch->getDelta().length(), 5.0f);
    AutoreleasePool::getInstance()->clear();
}

TEST(KeypadDispatcherTest, BackKeyReachesEveryDelegateAndRemovalWaitsForTheDispatch)
{
    struct Back : KeypadDelegate {
        int clicks = 0;
        std::function<void()> then;
        void keyBackClicked() override
        {
            ++clicks;
            if (then) then();
        }
    } a, b;
    auto* keypad = KeypadDispatcher::getInstance();
    keypad->addDelegate(&a);
    keypad->addDelegate(&b);
    // The removal is requested while the key is being delivered, so b still gets this click but
    // not the next. The second dispatch asks for it again, which must change nothing.
    a.then = [&] { keypad->removeDelegate(&b); };
    EXPECT_TRUE(keypad->dispatch(KeypadDispatcher::Key::Back));
    EXPECT_EQ(b.clicks, 1);
    keypad->dispatch(KeypadDispatcher::Key::Back);
    EXPECT_EQ(a.clicks, 2);
    EXPECT_EQ(b.clicks, 1);
    keypad->removeDelegate(&a);
    // With no delegate left the key counts as unhandled, and dispatch answers false.
    EXPECT_FALSE(keypad->dispatch(KeypadDispatcher::Key::Back));
}
