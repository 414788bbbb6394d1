/*
 * Takes a new player from entering a name through choosing a hero class to registration, the
 * welcome and the login. Most button callbacks and answers don't change the screen themselves:
 * they put a state into _nextState, and gameLoop() hands it to switchNextState(), which plays the
 * matching animation or sends the registration. The Facebook login runs beside this: it either
 * fills in the name or offers to restore an account. The scene file's nodes and callbacks are
 * bound by name at the end, and startUp() relies on those nodes.
 */
#include "Register/RegisterLayer.h"

#include <cstring>

#include "Core/GameLayerFlowController.h"
#include "Core/GameManager.h"
#include "Core/HeroCard.h"
#include "Core/LanguageManager.h"
#include "Core/RecordStoreManager.h"
#include "Core/SoundManager.h"
#include "GamePopupManager.h"
#include "InGame/PlayerAvatarSprite.h"
#include "Popup/FbWelcomeRestorePopup.h"
#include "Register/WrongNamePopup.h"
#include "Tools/ServerManager.h"
#include "UIBase/SceneMember.h"
#include "actions/DelayTime.h"
#include "actions/Place.h"
#include "actions/Sequence.h"
#include "base/Log.h"
#include "effects/Scale9Sprite.h"
#include "menus/MenuItemSprite.h"
#include "scene/Layer.h"
#include "sprites/Sprite.h"
#include "sprites/SpriteFrameCache.h"
#include "textures/Texture2D.h"
#include "widgets/EditBox.h"

using namespace engine;

namespace {
const char* const kSource = "jni/../../Classes/Register/RegisterLayer";
const char* const kNameBoxFrame = "common_text_box.png";
const char* const kPlaceholder = "請輸入名字...";
const Size kNameBoxSize{185, 35};
constexpr float kNameBoxDelay = 0.5f;

struct HeroPictures {
    const char* name;
    const char* photo;
};
// Ordered by hero class, since refreshHeroInfo() reads entry type - 1: type 3 takes
// name_wizard.png and hero_03.png. A new class needs its row at the matching place.
const HeroPictures kHeroPictures[] = {{"name_warrior.png", "hero_01.png"},
                                      {"name_rouge.png", "hero_02.png"},
                                      {"name_wizard.png", "hero_03.png"},
                                      {"name_assassin.png", "hero_04.png"}};

// Guards the lookups by type - 1 in the picture table and in _avatars, which have no range check
// of their own.
bool isHeroClass(int type) { return type >= HeroCardType_RoyalWarrior && type <= HeroCardType_ShiningAssassin; }

void clickSound() { SoundManager::sharedManager()->playsfx(SE_Click); }

void smooth(Sprite* sprite)
{
    if (sprite && sprite->getTexture()) sprite->getTexture()->setAntiAliasTexParameters();
}

// The size of a UTF-8 sequence starting with this byte (1 for a stray byte).
size_t sequenceLength(unsigned char lead)
{
    // Tested from the highest lead byte down: 0xE5, which starts 名 (E5 90 8D), fails the first
    // test and gives 3, while a continuation byte such as 0x90 falls through to 1.
    if (lead >= 0xF0 && lead < 0xF8) return 4;
    if (lead >= 0xE0) return 3;
    if (lead >= 0xC0) return 2;
    return 1;
}

bool isControl(const std::string& text, size_t at, size_t length)
{
    // Read as unsigned because char may be signed; every byte from 0x80 up would then be negative
    // and pass the < 0x20 test. Tab (0x09) and 0x7F count as controls, and so does C2 85, but C2
    // A9, the © sign, does not.
    const auto lead = static_cast<unsigned char>(text[at]);
    if (length == 1) return lead < 0x20 || lead == 0x7F;
    // C1 controls U+0080..U+009F are C2 80..C2 9F.
    return length == 2 && lead == 0xC2 && at + 1 < text.size() && static_cast<unsigned char>(text[at + 1]) < 0xA0;
}
}  // namespace

RegisterLayer* RegisterLayer::create() { return createAutoreleased<RegisterLayer>(); }

// Starts as an empty string and not as null, because the name is read through the pointer without
// a check.
RegisterLayer::RegisterLayer() : _playerName(String::create(""))
{
    preloadSpriteSheet("register.plist");
}

RegisterLayer::~RegisterLayer()
{
    GameLayerFlowController::forgetLayer(this);
    // The box was given this layer as its delegate; clearing it keeps a box that is still held
    // elsewhere from calling a destroyed layer.
    if (_nameBox) _nameBox->setDelegate(nullptr);
    for (RefPtr<PlayerAvatarSprite>& avatar : _avatars) {
        if (!avatar) continue;
        // The listener has to be cleared while the avatar still has its manager; after the next
        // line it can't be reached from here.
        if (AnimationManager* manager = avatar->getAnimationManager()) manager->setCompletionListener(nullptr);
        avatar->setAnimationManager(nullptr);
        avatar = nullptr;
    }
}

bool RegisterLayer::init() { return Layer::init(); }

PlayerAvatarSprite* RegisterLayer::getAvatar(HeroCardType type) const
{
    return isHeroClass(type) ? _avatars[type - 1].get() : nullptr;
}

Node* RegisterLayer::getStarRow(int row) const
{
    switch (row) {
    case 0: return _heroHpStarNode.get();
    case 1: return _heroAtkStarNode.get();
    case 2: return _heroRecStarNode.get();
    default: return nullptr;
    }
}

// ---- start-up and the state machine ---------------------------------------------

void RegisterLayer::startUp()
{
    log("RegisterLayer::startUp()");
    if (Sprite* stone = Sprite::create("popup/popup_stone_bg.png")) {
        stone->setPosition(Vec2(160, 284));
        addChild(stone, -1);
    }
    smooth(_heroStaticPhoto.get());
    smooth(_heroNameSprite.get());
    smooth(_flat1Sprite.get());
    loadPlayerAvatar();
    enableTouch();
    // Only queued: the first state is entered on the next gameLoop() call, after everything above
    // is set up.
    _nextState = RegisterState_Start;
}

void RegisterLayer::loadPlayerAvatar()
{
    log("RegisterLayer::loadPlayerAvatar()");
    // Slot 0 comes from the scene file; the other classes' avatars are made here at the same scale
    // and parked out of the way. Without a scene avatar the scale is 1.
    PlayerAvatarSprite* sceneAvatar = _avatars[0].get();
    const float scale = sceneAvatar ? sceneAvatar->getScale() : 1.0f;
    for (int type = HeroCardType_DemonHunter; type <= HeroCardType_ShiningAssassin; ++type) {
        // If no avatar of the right type comes back, the slot stays null, and
        // refreshPlayerAvatar() then keeps the avatar already shown.
        auto* avatar = dynamic_cast<PlayerAvatarSprite*>(getPlayerAvatarSprite(type));
        if (!avatar) continue;
        avatar->setPosition(kAvatarAway);
        avatar->setScale(scale);
        _avatars[type - 1] = avatar;
        if (_confirmHeroLayer) _confirmHeroLayer->addChild(avatar);
    }
    if (sceneAvatar) sceneAvatar->avatarAnimMode = 1;
    // The scene avatar is the first one shown, and its position is what later avatars take over.
    _shownAvatar = sceneAvatar;
}

void RegisterLayer::switchNextState(RegisterState state)
{
    log("RegisterLayer::switchNextState(%d)", state);
    _curState = state;
    // Cleared before the state is entered: a state queued during the entry, such as the welcome if
    // the registration were answered at once, would otherwise be wiped.
    _nextState = RegisterState_None;
    switch (state) {
    case RegisterState_Start: loadEnterNameLayer(); break;
    case RegisterState_EnterName:
        // Reached by going back from the hero choices; the box exists by then and is only moved
        // into place, while the animation brings the page back.
        loadEnterNameLayer();
        runAnimations("enterName", 0);
        break;
    case RegisterState_ShowHeroChoices: runAnimations("showHeroChoices", 0); break;
    case RegisterState_ShowHeroDetail: runAnimations("showHeroDetail", 0); break;
    case RegisterState_Registration: doRegistration(); break;
    case RegisterState_Welcome: runAnimations("welcome", 0); break;
    // The other states, RegisterState_FacebookCheck among them, are recorded but start nothing.
    default: break;
    }
}

void RegisterLayer::gameLoop(float)
{
    // Queued states are entered here, one per call; if several are queued between two calls, the
    // last one wins.
    if (_nextState != RegisterState_None) switchNextState(_nextState);
}

void RegisterLayer::completedAnimationSequenceNamed(const char* name)
{
    AnimLayer::completedAnimationSequenceNamed(name);
    // The hero choices wait for the end of the name page's closing animation; the end of any other
    // sequence changes no state.
    if (name && std::strcmp(name, "confirmName") == 0) _nextState = RegisterState_ShowHeroChoices;
}

void RegisterLayer::loadEnterNameLayer()
{
    log("RegisterLayer::loadEnterNameLayer()");
    // The box is built once and kept, so a text already typed is still there when the player comes
    // back.
    if (_nameBox) {
        _nameBox->setPosition(kNameInputPos);
        return;
    }
    EditBox* box = EditBox::create(kNameBoxSize, Scale9Sprite::createWithSpriteFrameName(kNameBoxFrame));
    if (!box) {
        log("RegisterLayer: the name box has no frame %s", kNameBoxFrame);
        return;
    }
    // As delegate the layer hears of each edit through editBoxTextChanged() and keeps _playerName
    // in step.
    box->setDelegate(this);
    box->setFontColor(Color3B(0, 0, 0));
    box->setPlaceHolder(kPlaceholder);
    box->setPlaceholderFontColor(Color3B(240, 193, 143));
    box->setMaxLength(kNameMaxLength);
    box->setReturnType(EditBox::ReturnType::Done);
    box->setInputMode(EditBox::InputMode::SingleLine);
    box->setPosition(kNameBoxAway);
    _nameBox = box;
    if (_enterNameLayer) _enterNameLayer->addChild(box);
    // Put in place after half a second; until then the box waits at kNameBoxAway.
    box->runAction(Sequence::create(DelayTime::create(kNameBoxDelay), Place::create(kNameInputPos)));
}

// ---- the name ---------------------------------------------------------------------

std::string RegisterLayer::cleanPlayerName(const std::string& typed)
{
    // Copies the text one UTF-8 sequence at a time and drops control characters. Blanks within or
    // around a name are kept, so "A B" stays as it is, but a name of nothing but blanks comes back
    // empty, which the caller takes as no name.
    std::string name;
    bool onlyBlanks = true;
    for (size_t at = 0; at < typed.size();) {
        // Cut to the bytes that are left: a text ending in E5 90 gives 2 here instead of 3. The
        // length is at least 1, so the loop moves on each time.
        const size_t length = std::min(sequenceLength(static_cast<unsigned char>(typed[at])), typed.size() - at);
        if (!isControl(typed, at, length)) {
            name.append(typed, at, length);
            // E3 80 80 is the ideographic space U+3000, which counts as a blank like the plain
            // space.
            if (typed[at] != ' ' && typed.compare(at, length, "\xE3\x80\x80") != 0) onlyBlanks = false;
        }
        at += length;
    }
    return onlyBlanks ? std::string() : name;
}

// The raw text is stored; it is cleaned only when the name is confirmed.
void RegisterLayer::editBoxTextChanged(EditBox*, const std::string& text) { _playerName = String::create(text); }

void RegisterLayer::confirmNameButtonCallback(Ref*)
{
    log("RegisterLayer::confirmNameButtonCallback()");
    clickSound();
    // The box's own text comes first; _playerName stands in when no box could be built.
    const std::string typed = _nameBox ? _nameBox->getText() : _playerName->getString();
    const std::string name = cleanPlayerName(typed);
    if (name.empty()) {
        LanguageManager* texts = LanguageManager::sharedManager();
        showNotice(WrongNamePopup::create(texts->getLocalizedStringByKey(MessageKey_EnterName)->getCString()), nullptr);
        return;
    }
    _playerName = String::create(name);
    // The box is added in code, so it is moved away in code too; loadEnterNameLayer() brings it
    // back.
    if (_nameBox) _nameBox->setPosition(kNameBoxAway);
    runAnimations("confirmName", 0);
    // Opens heroCellCallback(), which ignores taps until a name is confirmed.
    _isNameConfirmed = true;
}

// ---- the hero class ---------------------------------------------------------------

void RegisterLayer::heroCellCallback(Ref* sender)
{
    if (!_isNameConfirmed) return;
    log("RegisterLayer::heroCellCallback()");
    clickSound();
    auto* cell = dynamic_cast<Node*>(sender);
    // Each hero cell carries its class as its tag. A sender that isn't a node gives 0, and a tag
    // outside the classes is dropped before anything is stored.
    const int type = cell ? cell->getTag() : 0;
    if (!isHeroClass(type)) return;
    // Stored for later: doRegistration() reads the class back from the game manager.
    GameManager::sharedManager()->setPlayerSelectedHeroCard(type);
    refreshHeroInfo(static_cast<HeroCardType>(type));
    refreshPlayerAvatar(static_cast<HeroCardType>(type));
    _nextState = RegisterState_ShowHeroDetail;
}

void RegisterLayer::refreshHeroInfo(HeroCardType type)
{
    if (!isHeroClass(type)) return;
    const HeroPictures& pictures = kHeroPictures[type - 1];
    if (_heroNameSprite) _heroNameSprite->setDisplayFrameWithName(pictures.name);
    if (_heroStaticPhoto) _heroStaticPhoto->setDisplayFrameWithName(pictures.photo);
    RefPtr<HeroCard> hero = GameManager::sharedManager()->getNormalHeroCardByType(type);
    // Without a card the new name and photo are already set, but the star rows keep their former
    // state.
    if (!hero) return;
    refreshStarNode(_heroHpStarNode.get(), hero->heroCardHPStar);
    refreshStarNode(_heroAtkStarNode.get(), hero->heroCardATKStar);
    refreshStarNode(_heroRecStarNode.get(), hero->heroCardRECStar);
}

void RegisterLayer::refreshStarNode(Node* row, int count)
{
    if (!row) return;
    const int children = static_cast<int>(row->getChildren().size());
    // The stars are found by tag, counted from 0: with five children and a count of 3, tags 0, 1
    // and 2 are shown and 3 and 4 hidden. A tag with no child is passed over.
    for (int tag = 0; tag < children; ++tag) {
        if (Node* star = row->getChildByTag(tag)) star->setVisible(tag < count);
    }
}

void RegisterLayer::refreshPlayerAvatar(HeroCardType type)
{
    PlayerAvatarSprite* next = getAvatar(type);
    if (!next) return;
    // Read before the shown avatar is parked. When the same class is picked again, both pointers
    // are the same avatar, and reading later would leave it at kAvatarAway.
    Vec2 place = _shownAvatar ? _shownAvatar->getPosition() : next->getPosition();
    if (_shownAvatar) _shownAvatar->setPosition(kAvatarAway);
    _shownAvatar = next;
    next->setPosition(place);
    refreshPlayerAvatarWithHeroCard(next, type);
}

void RegisterLayer::confirmClassButtonCallback(Ref* sender)
{
    log("RegisterLayer::confirmClassButtonCallback()");
    clickSound();
    // One press only: a second could send a second registration.
    if (auto* button = dynamic_cast<MenuItem*>(sender)) button->setEnabled(false);
    // The request itself goes out from doRegistration(), on the next gameLoop() call.
    _nextState = RegisterState_Registration;
}

void RegisterLayer::noButtonCallback(Ref* sender) { backBtnCallback(sender); }

void RegisterLayer::backBtnCallback(Ref*)
{
    log("RegisterLayer::backBtnCallback()");
    clickSound();
    // One step back from the detail to the choices, or from the choices to the name. The latter
    // locks the hero cells again until the name is confirmed anew. In other states the button only
    // clicks.
    if (_curState == RegisterState_ShowHeroChoices) {
        _isNameConfirmed = false;
        _nextState = RegisterState_EnterName;
    } else if (_curState == RegisterState_ShowHeroDetail) {
        _nextState = RegisterState_ShowHeroChoices;
    }
}

// ---- registration and the welcome -------------------------------------------------

void RegisterLayer::doRegistration()
{
    log("RegisterLayer::doRegistration()");
    GameManager* game = GameManager::sharedManager();
    // The name goes into the game data and is saved before the request, so the record holds it
    // whatever the server answers.
    game->setPlayerName(_playerName.get());
    RecordStoreManager::sharedManager()->save();
    ServerManager::sharedManager()->registration_register(_playerName->getCString(),
                                                          game->getPlayerSelectedHeroCardType());
}

void RegisterLayer::onRegistrationCompleted()
{
    log("RegisterLayer::onRegistrationCompleted()");
    _nextState = RegisterState_Welcome;
}

// The welcome's OK logs in as a tap beside it does: the login resumes the
// tutorial, which opens the story, so the first battle is always guided and
// its checkpoint kept.
void RegisterLayer::welcomeOkButtonPressed(Ref*)
{
    log("RegisterLayer::welcomeOkButtonPressed()");
    clickSound();
    sendLogin();
}

void RegisterLayer::sendLogin()
{
    disableTouch();
    // The OK button and a tap on the layer both end here, and one press may trigger both; the flag
    // lets only the first send a login.
    if (_loginSent) return;
    _loginSent = true;
    ServerManager::sharedManager()->gameLogin_login();
}

// ---- touch ------------------------------------------------------------------------

void RegisterLayer::enableTouch()
{
    setTouchMode(TouchMode::OneByOne);
    setTouchPriority(0);
    // Touches are not swallowed, so the layer's own listening doesn't keep them from other
    // receivers.
    setSwallowsTouches(false);
    setTouchEnabled(true);
    _ownTouchOn = true;
}

void RegisterLayer::disableTouch()
{
    setTouchEnabled(false);
    _ownTouchOn = false;
}

// Claims every touch, as touchEnded() comes only for a claimed one.
bool RegisterLayer::touchBegan(Touch*) { return true; }

void RegisterLayer::touchEnded(Touch*)
{
    // In the other states a tap on the layer itself has no effect.
    if (_curState == RegisterState_Welcome) sendLogin();
}

// ---- the social network -----------------------------------------------------------

void RegisterLayer::loginWithFacebook(Ref*)
{
    log("RegisterLayer::loginWithFacebook()");
    clickSound();
    // Off while the login is under way; a failure turns it on again, and so does the answer that
    // finds no account to restore.
    disableTouch();
    ServerManager::sharedManager()->FBSDK_Login();
}

void RegisterLayer::loginWithFacebookCompleted(bool success)
{
    log("RegisterLayer::loginWithFacebookCompleted()");
    if (!success) {
        log("FB login fail");
        enableTouch();
        return;
    }
    ServerManager::sharedManager()->facebook_startWithFb();
    // Entered directly and not through _nextState, which also drops a state that was still queued.
    switchNextState(RegisterState_FacebookCheck);
}

void RegisterLayer::startWithFacebookCompleted(bool found)
{
    log("RegisterLayer::startWithFacebookCompleted()");
    const std::string fbName = ServerManager::sharedManager()->getFbName()->getString();
    if (_nameBox) _nameBox->setText(fbName);
    LanguageManager* texts = LanguageManager::sharedManager();
    // With an account to restore, the popup gets this layer as delegate, and its closing in
    // popupFinishHide() continues the restore. Otherwise the player goes on registering, with the
    // Facebook name filled in.
    if (found) {
        const std::string body = texts->getLocalizedStringWithString(MessageKey_FacebookRestoreWelcome_Body, fbName);
        showNotice(FbWelcomeRestorePopup::create(body.c_str()), this);
        return;
    }
    // Set here as well as in the box, since the confirm callback falls back on it when there is no
    // box.
    _playerName = String::create(fbName);
    setFacebookButton("fbbuttonlogout.png", sel_menu(RegisterLayer::logoutWithFacebook));
    const std::string welcome = texts->getLocalizedStringWithString(MessageKey_FacebookWelcome_Body, fbName);
    showNotice(WrongNamePopup::create(welcome.c_str()), nullptr);
    enableTouch();
}

void RegisterLayer::logoutWithFacebook(Ref*)
{
    log("RegisterLayer::logoutWithFacebook()");
    ServerManager::sharedManager()->FBSDK_Logout();
    // The id is reset to "0" and saved right away. The name taken from Facebook stays as it is,
    // and the button turns back into the login.
    GameManager::sharedManager()->getPlayerData()->setFacebookId(String::create("0"));
    RecordStoreManager::sharedManager()->save();
    setFacebookButton("fbbutton.png", sel_menu(RegisterLayer::loginWithFacebook));
}

void RegisterLayer::setFacebookButton(const char* frame, SEL_MenuHandler callback)
{
    if (!_fbLoginMenuItem) return;
    // If the frame is missing the old picture stays, but the callback is still switched.
    if (Sprite* picture = Sprite::createWithSpriteFrameName(frame)) _fbLoginMenuItem->setNormalImage(picture);
    _fbLoginMenuItem->setTarget(this, callback);
}

void RegisterLayer::popupFinishHide(RQPopup* popup)
{
    if (!dynamic_cast<FbWelcomeRestorePopup*>(popup)) return;
    // cleanPlayerName() turns two blanks into an empty name, so confirming this text would ask for
    // a name again.
    if (_nameBox) _nameBox->setText("  ");
    ServerManager::sharedManager()->facebook_fbRestoreCompleted();
}

void RegisterLayer::showNotice(RQPopup* popup, RQPopupDelegate* delegate)
{
    // Notices go on the parent when there is one, and on the layer itself otherwise.
    Node* parent = getParent() ? getParent() : this;
    GamePopupManager::sharedInstance()->showPopup(popup, nullptr, parent, kPopupZ, delegate);
}

// ---- scene-file bindings ----------------------------------------------------------

SEL_MenuHandler RegisterLayer::onResolveMenuItemSelector(Ref* target, const char* name)
{
    static const SceneSelectorBinding kBindings[] = {
        {"confirmNameButton", sel_menu(RegisterLayer::confirmNameButtonCallback)},
        {"loginWithFacebook", sel_menu(RegisterLayer::loginWithFacebook)},
        {"confirmClassButton", sel_menu(RegisterLayer::confirmClassButtonCallback)},
        {"noButton", sel_menu(RegisterLayer::noButtonCallback)},
        {"backBtnCallback", sel_menu(RegisterLayer::backBtnCallback)},
        {"heroCellCallback", sel_menu(RegisterLayer::heroCellCallback)},
        {"welcomeOkCallback", sel_menu(RegisterLayer::welcomeOkButtonPressed)},
    };
    // Names are looked up only for this layer; any other target gets null.
    return target == this ? findSceneSelector(kBindings, name) : nullptr;
}

SEL_ControlHandler RegisterLayer::onResolveControlSelector(Ref*, const char*) { return nullptr; }

bool RegisterLayer::onAssignCCBMemberVariable(Ref* target, const char* name, Node* node)
{
    if (target != this || !name) return true;
    struct Layers {
        const char* name;
        RefPtr<Layer>* member;
    };
    const Layers layers[] = {{"FlatLayer", &_flatLayer},
                             {"EnterNameLayer", &_enterNameLayer},
                             {"SelectHeroLayer", &_selectHeroLayer},
                             {"ConfirmHeroLayer", &_confirmHeroLayer},
                             {"WelcomeLayer", &_welcomeLayer}};
    // The five layers share one member type and fit a table; the members below have differing
    // types and are compared one by one.
    for (const Layers& entry : layers) {
        if (std::strcmp(name, entry.name) == 0) {
            assignSceneMember(*entry.member, node, kSource, __LINE__);
            return true;
        }
    }
    // "PlayerAvatarSprite" fills avatar slot 0 and has to be bound before loadPlayerAvatar() runs,
    // which takes the scale and the first shown avatar from it. A name that matches nothing is
    // passed over, and the result is still true.
    if (std::strcmp(name, "flat1Sprite") == 0) assignSceneMember(_flat1Sprite, node, kSource, __LINE__);
    else if (std::strcmp(name, "heroNameSprite") == 0) assignSceneMember(_heroNameSprite, node, kSource, __LINE__);
    else if (std::strcmp(name, "heroStaticPhoto") == 0) assignSceneMember(_heroStaticPhoto, node, kSource, __LINE__);
    else if (std::strcmp(name, "heroHpStarNode") == 0) assignSceneMember(_heroHpStarNode, node, kSource, __LINE__);
    else if (std::strcmp(name, "heroAtkStarNode") == 0) assignSceneMember(_heroAtkStarNode, node, kSource, __LINE__);
    else if (std::strcmp(name, "heroRecStarNode") == 0) assignSceneMember(_heroRecStarNode, node, kSource, __LINE__);
    else if (std::strcmp(name, "fbLoginMenuItem") == 0) assignSceneMember(_fbLoginMenuItem, node, kSource, __LINE__);
    else if (std::strcmp(name, "PlayerAvatarSprite") == 0) assignSceneMember(_avatars[0], node, kSource, __LINE__);
    return true;
}
