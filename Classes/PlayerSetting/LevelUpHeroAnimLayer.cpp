/*
 * Runs the hero level-up result from creation to dismissal. The scene reader creates the layer
 * through the static factory, the named nodes are then bound to its fields, and setup adds a
 * window-sized menu item whose tap is passed to the handler. Since setup hangs that item on the
 * bound menu, it has to be called after the binding.
 */
#include "PlayerSetting/LevelUpHeroAnimLayer.h"


#include "Core/GameAssert.h"
#include "PlayerSetting/LevelUpHeroEventHandler.h"
#include "UIBase/SceneMember.h"
#include "base/Log.h"
#include "labels/LabelBMFont.h"
#include "menus/Menu.h"
#include "menus/MenuItem.h"
#include "scene/Director.h"
#include "scenefile/SceneReader.h"
#include "sprites/Sprite.h"

using namespace engine;

namespace {
constexpr const char* kSource = "Classes/PlayerSetting/LevelUpHeroAnimLayer";

#define HERO_MEMBER(field) SCENE_MEMBER(LevelUpHeroAnimLayer, field)
const SceneMemberBinding<LevelUpHeroAnimLayer> kMembers[] = {
    HERO_MEMBER(heroNode), HERO_MEMBER(playerSprite), HERO_MEMBER(heroDesNode),
    HERO_MEMBER(heroCardBeforeLevelLabel), HERO_MEMBER(heroCardAfterLevelLabel), HERO_MEMBER(heroCardBeforeHPLabel),
    HERO_MEMBER(heroCardAfterHPLabel), HERO_MEMBER(heroCardBeforeATKLabel), HERO_MEMBER(heroCardAfterATKLabel),
    HERO_MEMBER(heroCardBeforeRECLabel), HERO_MEMBER(heroCardAfterRECLabel), HERO_MEMBER(menu),
};
#undef HERO_MEMBER
}  // namespace

LevelUpHeroAnimLayer* LevelUpHeroAnimLayer::levelUpHeroAnimLayer(SceneReader* reader)
{
    auto* layer = new LevelUpHeroAnimLayer();
    if (reader) layer->setAnimationManager(reader->getAnimationManager());
    if (!layer->init()) {
        // The qualified call goes straight to the engine's count and skips the logging release
        // below.
        layer->Ref::release();
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

LevelUpHeroAnimLayer::LevelUpHeroAnimLayer()
{
    preloadSpriteSheet("playersetting.plist");
    preloadSpriteSheet("devil_level_up.plist");
    preloadSpriteSheet("hero.plist");
}

LevelUpHeroAnimLayer::~LevelUpHeroAnimLayer() = default;

bool LevelUpHeroAnimLayer::init()
{
    if (!Layer::init()) return false;
    setTouchMode(TouchMode::OneByOne);
    setTouchEnabled(true);
    return true;
}

void LevelUpHeroAnimLayer::setup()
{
    const Size window = Director::getInstance()->getWinSize();
    MenuItem* tap = MenuItem::create([this](Ref*) { animCompleted(); });
    tap->setContentSize(window);
    tap->setAnchorPoint(Vec2(0.5f, 0.5f));
    const Vec2 centre(window.width / 2, window.height / 2);
    // Converting the window's centre into the menu's space keeps the tap area over the whole
    // window wherever the menu lies. Without a bound menu the item is never added.
    if (menu) {
        tap->setPosition(menu->convertToNodeSpace(centre));
        menu->addChild(tap);
    }
    Sprite* stone = Sprite::create("popup/popup_stone_bg.png");
    if (!stone) return;
    // Half its own height as y rests the stone's lower edge on the layer's bottom, and z -1 draws
    // it behind the other content.
    stone->setPosition(Vec2(getContentSize().width / 2, stone->getContentSize().height / 2));
    addChild(stone, -1);
}

void LevelUpHeroAnimLayer::animCompleted()
{
    if (_handler) _handler->levelUpHeroAnimCompleted();
}

void LevelUpHeroAnimLayer::retain()
{
    const unsigned int count = retainCount();
    log("LevelUpHeroAnimLayer retain ++ from %u to %u", count, count + 1);
    Ref::retain();
}

void LevelUpHeroAnimLayer::release()
{
    // The count is read and logged before the call because the last release destroys the object.
    const unsigned int count = retainCount();
    log("LevelUpHeroAnimLayer release -- from %u to %u", count, count - 1);
    Ref::release();
}

// Claiming the touch is all these callbacks do; dismissal comes through the menu item made in
// setup.
bool LevelUpHeroAnimLayer::touchBegan(Touch*) { return true; }
void LevelUpHeroAnimLayer::touchMoved(Touch*) {}
void LevelUpHeroAnimLayer::touchEnded(Touch*) {}
void LevelUpHeroAnimLayer::touchCancelled(Touch*) {}

SEL_MenuHandler LevelUpHeroAnimLayer::onResolveMenuItemSelector(Ref*, const char*) { return nullptr; }

SEL_ControlHandler LevelUpHeroAnimLayer::onResolveControlSelector(Ref*, const char*) { return nullptr; }

bool LevelUpHeroAnimLayer::onAssignCCBMemberVariable(Ref*, const char* name, Node* node)
{
    // The binding happens inside the asserted expression, so the macro has to evaluate it in every
    // build. Only a refused node trips it; other lookup results pass.
    GAME_ASSERT(bindNamedSceneMember(kMembers, this, name, node) != SceneMemberLookup::Refused, kSource);
    return true;
}
