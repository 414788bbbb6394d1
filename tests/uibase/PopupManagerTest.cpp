/*
 * Drives popup queueing, showing and closing, first on a plain RQPopupManager and then on the
 * shared GamePopupManager. Popups go in as requests, come out by priority onto a scene, and are
 * mirrored on a stack while they are on screen; the tests read the outcome back through
 * identities, z orders, parents and recorded asserts. A World has to be built first in a test,
 * because it puts the scene on stage and clears the recorded asserts. Its destructor purges the
 * shared manager, so counts and popups do not leak into the next test.
 */
#include <gtest/gtest.h>

#include "base/String.h"
#include "GamePopupAnimationMove.h"
#include "GamePopupManager.h"
#include "Popup/NetworkLoadingPopup.h"
#include "Popup/PatchUpdatePopup.h"
#include "Tools/Popup/RQPopup.h"
#include "Tools/Popup/RQPopupManager.h"
#include "Tools/Popup/RQPopupRequest.h"
#include "UiTestWorld.h"

using namespace engine;
using uitest::JournalDelegate;
using uitest::World;

namespace {
// The popup is autoreleased, so a test that looks at one after it was hidden or dequeued keeps it
// in a RefPtr. The identity is what tells popups apart in the expected orders.
RQPopup* plainPopup(int identity) { return createAutoreleased<RQPopup>(identity); }

// Takes popups off until dequeuePopup gives null, which is how an empty queue answers. The
// manager's queue is empty afterwards, so it can be read this way only once.
std::vector<int> drainIdentities(RQPopupManager* manager)
{
    std::vector<int> order;
    while (RQPopup* popup = manager->dequeuePopup()) order.push_back(popup->getIdentity());
    return order;
}
}  // namespace

struct QueueCase {
    const char* name;
    std::vector<std::pair<int, int>> queued;  // identity, priority
    // Identities in the order dequeuePopup has to hand them out.
    std::vector<int> expected;
};

class PopupQueueOrder : public ::testing::TestWithParam<QueueCase> {};

TEST_P(PopupQueueOrder, HigherPriorityFirstAndFirstInFirstOutAmongEquals)
{
    World world;
    RefPtr<RQPopupManager> manager = RQPopupManager::create();
    for (auto [identity, priority] : GetParam().queued) {
        RQPopupRequest* request = RQPopupRequest::create(plainPopup(identity), nullptr);
        // The priority is set before queueRequest, so the manager already knows it when the
        // request enters the queue.
        request->setPriority(priority);
        manager->queueRequest(request);
    }
    EXPECT_EQ(drainIdentities(manager.get()), GetParam().expected);
}

// In intoTheMiddle the priorities group the identities as 3: {1, 4}, 2: {3, 6, 8}, 1: {2, 5} and
// 0: {7}. Reading the groups from high to low, each in arrival order, gives 1, 4, 3, 6, 8, 2, 5,
// 7. The allZero case shows that equal priorities alone keep plain arrival order.
INSTANTIATE_TEST_SUITE_P(Cases, PopupQueueOrder,
                         ::testing::Values(QueueCase{"allZero", {{1, 0}, {2, 0}, {3, 0}}, {1, 2, 3}},
                                           QueueCase{"laterHigher", {{1, 1}, {2, 1}, {3, 2}, {4, 2}}, {3, 4, 1, 2}},
                                           QueueCase{"mixed", {{1, 0}, {2, 5}, {3, 1}, {4, 5}, {5, 0}}, {2, 4, 3, 1, 5}},
                                           QueueCase{"intoTheMiddle",
                                                     {{1, 3}, {2, 1}, {3, 2}, {4, 3}, {5, 1}, {6, 2}, {7, 0}, {8, 2}},
                                                     {1, 4, 3, 6, 8, 2, 5, 7}},
                                           QueueCase{"empty", {}, {}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PopupManager, DequeueToNodeShowsOneAboveTheGivenZOrder)
{
    World world;
    RefPtr<RQPopupManager> manager = RQPopupManager::create();
    // An empty queue gives null and leaves the scene without a new child.
    EXPECT_EQ(manager->dequeuePopupToNode(world.scene, 10, nullptr), nullptr);
    EXPECT_EQ(world.scene->getChildrenCount(), 0u);

    manager->queuePopup(plainPopup(1));
    manager->queuePopup(plainPopup(2));
    RQPopup* first = manager->dequeuePopupToNode(world.scene, 10, nullptr);
    // Without a z order the base counts as 0, so this popup lands at 1, while the one above lands
    // at 10 + 1 = 11.
    RQPopup* second = manager->dequeuePopupToNode(world.scene, nullptr);
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->getZOrder(), 11);
    EXPECT_EQ(second->getZOrder(), 1);
    EXPECT_EQ(first->getManager(), manager.get());
}

TEST(PopupManager, StackMirrorsThePopupsOnScreen)
{
    World world;
    RefPtr<RQPopupManager> manager = RQPopupManager::create();
    // Both reading and popping an empty stack give null and are no error.
    EXPECT_EQ(manager->topOfStack(), nullptr);
    EXPECT_EQ(manager->popFromStack(), nullptr);
    RefPtr<RQPopup> a = plainPopup(1), b = plainPopup(2);
    manager->showPopup(a.get(), world.scene, nullptr);
    manager->showPopup(b.get(), world.scene, nullptr);
    EXPECT_EQ(manager->topOfStack(), b.get());
    // A plain popup has no animation, so hiding finishes at once and the stack is up to date
    // without moving the clock.
    b->hide();
    EXPECT_EQ(manager->topOfStack(), a.get());

    RefPtr<RQPopup> c = plainPopup(3);
    manager->showPopup(c.get(), world.scene, nullptr);
    // The entries come back from bottom to top, a before c. Only the bookkeeping is emptied: c
    // stays a child of the scene.
    Array* cleared = manager->clearStack();
    ASSERT_EQ(cleared->count(), 2u);
    EXPECT_EQ(cleared->objectAtIndex(0), a.get());
    EXPECT_EQ(cleared->objectAtIndex(1), c.get());
    EXPECT_EQ(manager->topOfStack(), nullptr);
    EXPECT_EQ(c->getParent(), world.scene);
    EXPECT_TRUE(World::asserts().empty());
}

TEST(PopupManager, PopupClosingBelowTheTopRemovesItsOwnEntry)
{
    World world;
    RefPtr<RQPopupManager> manager = RQPopupManager::create();
    RefPtr<RQPopup> a = plainPopup(1), b = plainPopup(2);
    manager->showPopup(a.get(), world.scene, nullptr);
    manager->showPopup(b.get(), world.scene, nullptr);
    // Here a lies under b. Closing it is reported once, yet the entry removed is a's own and not
    // the top one, so b stays on the stack.
    a->hide();
    // World::asserts cuts each message before " line:", so these expectations hold when code moves
    // within its source.
    EXPECT_EQ(World::asserts(), (std::vector<std::string>{"Classes/Tools/Popup/RQPopup function:hideFinished"}));
    EXPECT_EQ(manager->getStackSize(), 1u);
    EXPECT_EQ(manager->topOfStack(), b.get());
}

TEST(PopupManager, PopupShownAgainWhileOnTheStackKeepsOneEntry)
{
    World world;
    RefPtr<RQPopupManager> manager = RQPopupManager::create();
    RefPtr<RQPopup> a = plainPopup(1);
    manager->showPopup(a.get(), world.scene, nullptr);
    // Showing the popup directly still reaches the manager's pushToStack, which reports the
    // duplicate and adds nothing. The single hide below then empties the stack, which a second
    // entry would prevent.
    a->show(nullptr);
    EXPECT_EQ(World::asserts(), (std::vector<std::string>{"Classes/Tools/Popup/RQPopupManager function:pushToStack"}));
    EXPECT_EQ(manager->getStackSize(), 1u);
    a->hide();
    EXPECT_EQ(manager->topOfStack(), nullptr);
}

TEST(PopupManager, ReplacingOrRemovingAPopupNotOnTheStackChangesNothing)
{
    World world;
    RefPtr<RQPopupManager> manager = RQPopupManager::create();
    RefPtr<RQPopup> a = plainPopup(1), stranger = plainPopup(2), fresh = plainPopup(3);
    manager->showPopup(a.get(), world.scene, nullptr);
    // The popup named in this call and the next has no entry, so each call raises one assert and
    // leaves the stack as it was.
    manager->replaceInstack(stranger.get(), fresh.get());
    manager->removeFromStack(stranger.get());
    EXPECT_EQ(World::asserts().size(), 2u);
    EXPECT_EQ(manager->topOfStack(), a.get());
    // With an entry to replace, the new popup takes its place although it was never shown itself.
    manager->replaceInstack(a.get(), fresh.get());
    EXPECT_EQ(manager->topOfStack(), fresh.get());
}

TEST(GamePopupManager, QueuedPopupsDrainAtZOrderElevenOnTheRunningScene)
{
    World world;
    GamePopupManager* manager = GamePopupManager::sharedInstance();
    RefPtr<RQPopup> first = plainPopup(1), a = plainPopup(2), b = plainPopup(3);
    manager->queuePopup(a.get());
    manager->queuePopup(b.get());
    // The manager is passed along with the popup here, and the queue then drains by itself: hiding
    // one popup brings out the next.
    manager->showPopupOnTop(first.get(), nullptr, manager);
    EXPECT_EQ(first->getZOrder(), 10);
    // Half of the 320 × 480 window, so the popup is centred.
    EXPECT_EQ(first->getPosition(), Vec2(160, 240));

    first->hide();
    EXPECT_EQ(a->getParent(), world.scene);
    EXPECT_EQ(a->getZOrder(), 11);
    // Popups come out one at a time, so b has to wait until a is hidden as well.
    EXPECT_EQ(b->getParent(), nullptr);
    a->hide();
    EXPECT_EQ(b->getParent(), world.scene);
    EXPECT_EQ(b->getZOrder(), 11);
    b->hide();
    EXPECT_EQ(manager->topOfStack(), nullptr);
    EXPECT_EQ(world.scene->getChildrenCount(), 0u);
}

namespace {
// Counts both a missing wait popup and one that is kept but off the scene as not showing. It
// compares with the scene the World started with, so it does not suit a test that replaces the
// scene.
bool waitPopupOnScreen(World& world)
{
    NetworkLoadingPopup* wait = GamePopupManager::sharedInstance()->getNetworkLoadingPopup();
    return wait && wait->getParent() == world.scene;
}
}  // namespace

TEST(GamePopupManager, OverlappingNetworkWaitsKeepOneWaitPopup)
{
    World world;
    GamePopupManager* manager = GamePopupManager::sharedInstance();
    manager->networkLoadingBegin();
    // Begins are counted: two of them make a count of 2 but one popup, and the popup leaves when
    // the second end brings the count to 0.
    manager->networkLoadingBegin();
    EXPECT_TRUE(waitPopupOnScreen(world));
    EXPECT_EQ(world.scene->getChildrenCount(), 1u);
    EXPECT_EQ(manager->getNetworkLoadingPopup()->getZOrder(), 20);
    // The wait is shown at z order 20, above ordinary popups at 10 and 11, and is kept off the
    // stack so that it never counts as the top popup.
    EXPECT_EQ(manager->topOfStack(), nullptr);
    manager->networkLoadingEnd();
    EXPECT_TRUE(waitPopupOnScreen(world));
    manager->networkLoadingEnd();
    EXPECT_FALSE(waitPopupOnScreen(world));
    // One end too many leaves the count at 0 instead of -1 and raises no assert once a wait has
    // been shown. An end before any begin is reported, as a later test checks.
    manager->networkLoadingEnd();
    EXPECT_EQ(manager->getNetworkLoadingCount(), 0);
    EXPECT_TRUE(World::asserts().empty());
}

TEST(GamePopupManager, SilentBeginShowsNothingButHoldsAShownWait)
{
    World world;
    GamePopupManager* manager = GamePopupManager::sharedInstance();
    // The silent begin raises the count to 1 without a popup. The normal begin makes it 2 and
    // shows the wait, so the first end leaves 1 and the popup stays until the second.
    manager->networkLoadingBeginWithoutShowing();
    EXPECT_FALSE(waitPopupOnScreen(world));
    manager->networkLoadingBegin();
    manager->networkLoadingEnd();
    EXPECT_TRUE(waitPopupOnScreen(world));
    manager->networkLoadingEnd();
    EXPECT_FALSE(waitPopupOnScreen(world));
}

TEST(GamePopupManager, EndingWaitsOrPatchesNeverBegunIsReported)
{
    World world;
    GamePopupManager* manager = GamePopupManager::sharedInstance();
    manager->networkLoadingEnd();
    manager->patchUpdateEnd();
    // The asserts are listed in the order in which they were raised.
    EXPECT_EQ(World::asserts(), (std::vector<std::string>{"Classes/GamePopupManager function:networkLoadingEnd",
                                                          "Classes/GamePopupManager function:patchUpdateEnd"}));
}

TEST(GamePopupManager, PatchProgressPopupLivesFromFirstRefreshToEnd)
{
    World world;
    GamePopupManager* manager = GamePopupManager::sharedInstance();
    manager->patchUpdateRefresh(0, 10);
    // Holding the first popup keeps its memory in use, so the popup made after patchUpdateEnd
    // cannot get the same address and the last comparison is meaningful.
    RefPtr<PatchUpdatePopup> first = manager->getPatchUpdatePopup();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->getParent(), world.scene);
    EXPECT_EQ(first->getZOrder(), 10);
    manager->patchUpdateRefresh(4, 10);
    EXPECT_EQ(manager->getPatchUpdatePopup(), first.get());
    // A later refresh updates the popup in place: 4 of 10 gives 40%.
    EXPECT_EQ(first->getCountText(), "4 / 10");
    EXPECT_EQ(first->getPercentText(), "40%");
    manager->patchUpdateEnd();
    EXPECT_EQ(first->getParent(), nullptr);
    manager->patchUpdateRefresh(1, 2);
    EXPECT_NE(manager->getPatchUpdatePopup(), first.get());
}

TEST(GamePopupManager, SlideEntersAWindowWidthRightAndLeavesAWindowWidthLeft)
{
    World world;
    RefPtr<RQPopup> popup = plainPopup(1);
    popup->setAnimation(GamePopupAnimationMove::create(PopupAnimationDirection_Right, PopupAnimationDirection_Left));
    GamePopupManager::sharedInstance()->showPopupOnTop(popup.get(), nullptr, nullptr);
    // The centre is x = 160 and the window is 320 wide, so the slide starts at 160 + 320 = 480 and
    // later leaves to 160 - 320 = -160.
    EXPECT_EQ(popup->getPosition(), Vec2(480, 240));
    world.clock.advance(0.1f);
    // The popup is disabled while it moves and enabled once it has arrived, here after 0.1 + 0.15
    // = 0.25 seconds.
    EXPECT_FALSE(popup->getIsEnabled());
    world.clock.advance(0.15f);
    EXPECT_EQ(popup->getPosition(), Vec2(160, 240));
    EXPECT_TRUE(popup->getIsEnabled());
    popup->hide();
    // With an animation set, hiding needs time: the popup leaves its parent only when the slide
    // out has run.
    world.clock.advance(0.25f);
    EXPECT_EQ(popup->getPosition(), Vec2(-160, 240));
    EXPECT_EQ(popup->getParent(), nullptr);
}

namespace {
// Remembers the parameters it was handed.
class ParameterPopup : public RQPopup {
public:
    void loadParameters(Dictionary* parameters) override
    {
        // A null is skipped, so a call without parameters does not wipe what was received before.
        if (parameters) received = parameters;
    }
    RefPtr<Dictionary> received;
};
}  // namespace

TEST(PopupManager, QueuedParametersReachThePopupBeforeItShows)
{
    World world;
    RefPtr<RQPopupManager> manager = RQPopupManager::create();
    RefPtr<ParameterPopup> popup = createAutoreleased<ParameterPopup>(6);
    Dictionary* parameters = Dictionary::create();
    parameters->setObject(String::create("gift"), "kind");
    manager->queuePopup(popup.get(), parameters);
    EXPECT_EQ(manager->getRequestAtIndex(0)->getParameters(), parameters);
    // An index past the last request gives null.
    EXPECT_EQ(manager->getRequestAtIndex(1), nullptr);
    manager->dequeuePopupToNode(world.scene, nullptr);
    // Compares addresses, so the popup has to receive the very dictionary that was queued and not
    // a copy.
    EXPECT_EQ(popup->received.get(), parameters);
}

TEST(GamePopupManager, SceneChangeTakesTheWaitAwayAndTheNextBeginShowsItOnTheNewScene)
{
    World world;
    GamePopupManager* manager = GamePopupManager::sharedInstance();
    manager->networkLoadingBegin();
    Scene* next = Scene::create();
    Director::getInstance()->replaceScene(next);
    // The director switches scenes while frames run, not inside replaceScene, so the clock is
    // moved on before the running scene is checked.
    world.clock.advanceFrames(2);
    AutoreleasePool::getInstance()->clear();
    ASSERT_EQ(Director::getInstance()->getRunningScene(), next);
    EXPECT_EQ(manager->getNetworkLoadingPopup()->getParent(), nullptr);
    // The first begin was never ended, so this one is an overlapping begin. It still has to put
    // the wait popup, now without a parent, on the running scene.
    manager->networkLoadingBegin();
    EXPECT_EQ(manager->getNetworkLoadingPopup()->getParent(), next);
}
