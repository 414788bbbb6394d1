// The hub as a player sees it after a login: the bars over the world map,
// and the dungeon list over the map, drawn on the test clock.
#include "Core/BattleBoostersData.h"
#include "Core/CCDate.h"
#include "Core/DungeonsControllerData.h"
#include "HubWorld.h"
#include "PictureTest.h"
#include "base/Array.h"
#include "base/Clock.h"
#include "renderer/Renderer.h"
#include "scene/Director.h"

using namespace engine;

using HubPicture = HubWorld;

TEST_F(HubPicture, TheBarsOverTheWorldMap)
{
    SKIP_WITHOUT_RENDERER();
    setProgress(9, 9);
    setStamina(3, 12, 600 - 125);
    game()->setPlayerName(String::create("Mira"));
    openHub();
    // Node changes made by openHub() need clock time to play out, so the test clock runs 1.5
    // seconds before the one frame that is compared.
    advance(1.5f);
    // The assertion stops the test when no frame was drawn, since readFrame() would then have no
    // new picture to compare.
    ASSERT_TRUE(Director::getInstance()->drawFrame());
    EXPECT_TRUE(picturetest::matchesReference(Renderer::getInstance()->readFrame(), "hub_world_map"));
}

TEST_F(HubPicture, TheDungeonListOverTheMap)
{
    SKIP_WITHOUT_RENDERER();
    Array* events = Array::create();
    for (const char* key : {"dungeon1", "dungeon2", "joined"}) {
        DungeonsControllerData* event = DungeonsControllerData::data();
        event->setDungeonKey(String::create(key));
        // Both dates hang on Clock::now(), so the events are open whatever time the clock shows.
        // The end lies 90061 seconds ahead, which is one day, one hour, one minute and one second.
        event->startDate = CCDate(static_cast<long>(Clock::now()) - 10);
        event->endDate = CCDate(static_cast<long>(Clock::now()) + 90061);
        events->addObject(event);
    }
    game()->getSystemData()->setDungeonsController(events);
    auto* booster = new BattleBoostersData();
    booster->autorelease();
    booster->boosterType = 2;
    booster->setLevelKey(String::create("dungeon1-SS"));
    game()->getSystemData()->battleBoosters = Array::create();
    game()->getSystemData()->battleBoosters->addObject(booster);
    // The events and the booster are stored before the hub opens and the dungeon button is tapped,
    // so both are there when the list is built.
    openHub();
    tap(bar()->getItemDungeon());
    advance(0.5f);
    ASSERT_TRUE(Director::getInstance()->drawFrame());
    EXPECT_TRUE(picturetest::matchesReference(Renderer::getInstance()->readFrame(), "hub_dungeon_list"));
}
