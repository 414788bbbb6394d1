/*
 * Builds two toggles from the stored music and sound flags and turns each tap into a new flag, a
 * change in the sound manager and a save. load() sets the starting faces, and buttonPressed()
 * finds out which toggle was tapped by comparing pointers and passes its new state to the matching
 * method. The order of a toggle's faces and the constants kOn and kOff have to agree, since the
 * index is the only state read back.
 */
#include "Panel/GameSettingPanel.h"

#include "Core/GameConstants.h"
#include "Core/GameManager.h"
#include "Core/RecordStoreManager.h"
#include "Core/SoundManager.h"
#include "labels/LabelTTF.h"
#include "menus/Menu.h"
#include "menus/MenuItemLabel.h"
#include "menus/MenuItemSprite.h"
#include "sprites/Sprite.h"

using namespace engine;

namespace {
constexpr float kLabelX = -95;
constexpr float kSwitchX = 80;
constexpr float kMusicY = 70;
constexpr float kEffectsY = 10;
constexpr float kTextSize = 15;

LabelTTF* blackText(const char* text)
{
    LabelTTF* label = LabelTTF::create(text, "Arial", kTextSize);
    label->setColor(Color3B::BLACK);
    return label;
}

MenuItem* switchFace(const char* frame, const char* word, float shift)
{
    Sprite* face = Sprite::createWithSpriteFrameName(frame);
    if (!face) face = Sprite::create();
    const Size& size = face->getContentSize();
    LabelTTF* label = blackText(word);
    // The shift moves the word off the middle of the face: on a face 60 wide, 15 puts it at x = 45
    // and -15 at x = 15.
    label->setPosition(Vec2(size.width / 2 + shift, size.height / 2));
    face->addChild(label);
    return MenuItemSprite::create(face, nullptr);
}
}  // namespace

GameSettingPanel* GameSettingPanel::create() { return createAutoreleased<GameSettingPanel>(IDENTITY); }

GameSettingPanel::~GameSettingPanel()
{
    _musicSwitch = nullptr;
    _effectsSwitch = nullptr;
}

MenuItem* GameSettingPanel::createButtonOpen() { return switchFace("button_toggle_on.png", "開", 15); }
MenuItem* GameSettingPanel::createButtonClose() { return switchFace("button_toggle_off.png", "關", -15); }

void GameSettingPanel::load()
{
    MZPopup::load();
    setTitle("遊戲設定");
    GameManager* game = GameManager::sharedManager();
    _musicSwitch = addSwitch("背景音樂", kMusicY, game->isMusicOn());
    _effectsSwitch = addSwitch("音效", kEffectsY, game->isSoundOn());
}

MenuItemToggle* GameSettingPanel::addSwitch(const char* text, float y, bool on)
{
    LabelTTF* label = blackText(text);
    // Anchored at the left edge, so both captions start at kLabelX however long their text is.
    label->setAnchorPoint(Vec2(0, 0.5f));
    label->setPosition(Vec2(kLabelX, y));
    addChild(label);
    // The on face comes first because kOn is 0; swapping the two would show and store the opposite
    // state.
    MenuItemToggle* toggle =
        MenuItemToggle::create({createButtonOpen(), createButtonClose()}, this, sel_menu(GameSettingPanel::onButton));
    toggle->setSelectedIndex(on ? kOn : kOff);
    toggle->setPosition(Vec2(kSwitchX, y));
    _menu->addChild(toggle);
    return toggle;
}

bool GameSettingPanel::buttonPressed(Ref* sender)
{
    // The base goes first; what it handles, such as the close button, returns here without a save.
    if (MZPopup::buttonPressed(sender)) return true;
    // Before load() the switch pointers are null, and the check on sender keeps a null sender from
    // matching them.
    if (sender && sender == _musicSwitch.get()) {
        musicSwitched(_musicSwitch->getSelectedIndex() == kOn);
    } else if (sender && sender == _effectsSwitch.get()) {
        effectsSwitched(_effectsSwitch->getSelectedIndex() == kOn);
    } else {
        return false;
    }
    // Saved at once: the switches are the player's own and nothing else
    // would bring them to the store before the next lasting change.
    RecordStoreManager::sharedManager()->save();
    return true;
}

void GameSettingPanel::musicSwitched(bool on)
{
    SoundManager* sound = SoundManager::sharedManager();
    GameManager::sharedManager()->setMusicOn(on);
    if (on) {
        // Switching on asks for the main menu track by its constant instead of resuming whatever
        // was paused.
        sound->playBGM(BGM_MainMenu);
    } else {
        sound->setBMGVolume(0);
        sound->pauseBGM();
    }
}

void GameSettingPanel::effectsSwitched(bool on)
{
    // Effects are muted through their volume alone; nothing is paused, unlike the music.
    SoundManager::sharedManager()->setSFXVolume(on ? 1.0f : 0.0f);
    GameManager::sharedManager()->setSoundOn(on);
}
