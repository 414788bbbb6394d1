// The tutorial's message popups over the hub, as a new player sees them,
// drawn on the test clock.
#include "GamePopupManager.h"
#include "HubWorld.h"
#include "PictureTest.h"
#include "Tutorial/TutorialBackpackMessagePopup.h"
#include "Tutorial/TutorialMessagePopup.h"
#include "Tutorial/TutorialUnlockPopup.h"
#include "renderer/Renderer.h"
#include "scene/Director.h"

using namespace engine;

using TutorialPicture = HubWorld;

// Shows three kinds of popup one after another over the same hub and compares each with its own
// reference picture. Time is advanced after each opening and closing so that the picture is taken
// at a fixed moment.
TEST_F(TutorialPicture, AMessageABackpackMessageAndAnUnlockNotice)
{
    SKIP_WITHOUT_RENDERER();
    openHub();
    GamePopupManager* popups = GamePopupManager::sharedInstance();
    // The reference keeps the popup alive for the triggerClose call further down. The unlock popup
    // at the end is not closed by the test, so it is handed over without one.
    RefPtr<RQPopup> message = TutorialMessagePopup::create(TutorialState_GameMenu1WorldMap);
    popups->showPopup(message.get(), nullptr, hub(), 1, nullptr);
    advance(0.5f);
    ASSERT_TRUE(Director::getInstance()->drawFrame());
    EXPECT_TRUE(picturetest::matchesReference(Renderer::getInstance()->readFrame(), "tutorial_message"));
    message->triggerClose();
    // Gives the closing time to run before the next popup opens; without it the old one could
    // still be in the next picture.
    advance(0.5f);

    RefPtr<RQPopup> backpack = TutorialBackpackMessagePopup::create(TutorialState_GameMenu2ShowCard1);
    popups->showPopup(backpack.get(), nullptr, hub(), 1, nullptr);
    advance(1.0f);
    ASSERT_TRUE(Director::getInstance()->drawFrame());
    EXPECT_TRUE(picturetest::matchesReference(Renderer::getInstance()->readFrame(), "tutorial_backpack"));
    backpack->triggerClose();
    advance(0.5f);

    popups->showPopup(TutorialUnlockPopup::create(TutorialState_Battle1UnlockStraight), nullptr, hub(), 1, nullptr);
    advance(0.7f);
    ASSERT_TRUE(Director::getInstance()->drawFrame());
    EXPECT_TRUE(picturetest::matchesReference(Renderer::getInstance()->readFrame(), "tutorial_unlock"));
}
