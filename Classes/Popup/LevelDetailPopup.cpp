/*
 * Builds the panel shown before a level is started, in two passes: load() creates the sprites,
 * labels and buttons with provisional texts, then fills them from the GameManager's level data.
 * Presses arrive in buttonPressed and go on to challenge or share, which open another popup or
 * send a request with this popup registered as the handler. The answers come back through
 * singleBattleRequestCompleted and handleFBShareCompleted. Building has to come before filling,
 * which uses most labels without a null check. The share flag in the system data carries the
 * shared state over to popups opened later.
 */
#include "Popup/LevelDetailPopup.h"

#include <string>

#include "Core/BattleBoostersData.h"
#include "Core/FriendListData.h"
#include "Core/GameLayerFlowController.h"
#include "Core/GameManager.h"
#include "Core/LanguageManager.h"
#include "Core/SoundManager.h"
#include "Core/Utilities.h"
#include "GameMenu/GameMenuLayer.h"
#include "GamePopupAnimationMove.h"
#include "GamePopupManager.h"
#include "Popup/FacebookLoginPopupDelegateClass.h"
#include "Popup/FriendListPopup.h"
#include "Tools/ServerManager.h"
#include "Tutorial/TutorialManager.h"
#include "base/Log.h"
#include "platform/FileUtils.h"

using namespace engine;

namespace {
constexpr int kShareTypeProgress = 1;  // FBShareType: the map progress
// Box into which the story and the introduction are fitted once they carry their final text.
const Size kFitBox(215, 30);

// The pointer belongs to the localized string object, so pass it on at once instead of storing it.
const char* text(MessageKey key) { return LanguageManager::sharedManager()->getLocalizedStringByKey(key)->getCString(); }

LabelTTF* blackLabel(const std::string& content, float size)
{
    LabelTTF* label = LabelTTF::create(content, "Arial", size);
    label->setColor(Color3B::BLACK);
    return label;
}

// A level picture: the downloaded copy in the writable folder when there is
// one, else the bundled picture. Names from data that are not plain file
// names are refused, and the default picture stays.
void loadLevelPicture(Sprite* sprite, const std::string& name, bool logPath)
{
    if (!isPlainFileName(name)) {
        log("LevelDetailPopup: picture name refused: %s", name.c_str());
        return;
    }
    // This path serves the log only; the picture itself is chosen by downloadedCopyOrName below.
    const std::string downloaded = FileUtils::getInstance()->getWritablePath() + name;
    if (logPath) log("\n\nImage path name: %s", downloaded.c_str());
    setSpritePicture(sprite, downloadedCopyOrName(name));
}
// The language text names the level through its one "%s". The text comes
// from patchable data, so one with any other conversions is never used as a
// format: the name shows alone.
std::string shareIntroduction(const std::string& levelName)
{
    LanguageManager* texts = LanguageManager::sharedManager();
    // The raw text is read first to check its conversions, and fetched again with the name filled
    // in only when it passes. A text "Try %s" with the name "Cave" gives "Try Cave"; a text with
    // "%d" gives just "Cave".
    const std::string form = texts->getLocalizedStringByKey(MessageKey_LevelDetail_ShareIntroduction)->getString();
    if (LanguageManager::singleConversionOf(form) != 's') {
        log("LevelDetailPopup: the share introduction does not take one name; the name shows alone");
        return levelName;
    }
    return texts->getLocalizedStringWithString(MessageKey_LevelDetail_ShareIntroduction, levelName);
}
}  // namespace

LevelDetailPopup* LevelDetailPopup::create() { return createAutoreleased<LevelDetailPopup>(IDENTITY); }

// Preloads the sheet here so that its frames are available before load() asks for them by name.
LevelDetailPopup::LevelDetailPopup()
{
    _bgType = 0;
    preloadSpriteSheet("level_detail.plist");
}

LevelDetailPopup::~LevelDetailPopup()
{
    if (_challengeButton) _challengeButton->stopAllActions();
}

// Type 3, for example, gives the gold frame. Null for other types lets showBooster pass over a
// booster it has no picture for and keep looking.
const char* LevelDetailPopup::boosterFrame(int boosterType)
{
    switch (boosterType) {
    case 1: return "level_buff_appear_up.png";
    case 2: return "level_buff_treasure_up.png";
    case 3: return "level_buff_gold_up.png";
    case 4: return "level_buff_exp_up.png";
    case 5: return "level_buff_energy_reduce.png";
    default: return nullptr;
    }
}

// The three build steps create the members that the later steps dereference, so they come first.
// checkSharedState runs last because it replaces the introduction text that fillFromLevelData
// writes and moves the finished share layout.
void LevelDetailPopup::load()
{
    MZPopup::load();
    setAnimation(GamePopupAnimationMove::create(PopupAnimationDirection_Right, PopupAnimationDirection_Left));
    buildTitle();
    buildMainArea();
    buildShareArea();
    // The tutorial hides the whole share area and leaves the flashing challenge button as the way
    // forward.
    if (TutorialManager::isInTutorial()) {
        _rewardAmount->setVisible(false);
        _underPanel->setVisible(false);
        setChallengeFlashAnim();
    }
    fillFromLevelData();
    checkSharedState();
}

// The title set here is provisional; fillFromLevelData replaces it with the region name. Without a
// banner or title label no subtitle is made, which is why the filling checks _subtitleLabel.
void LevelDetailPopup::buildTitle()
{
    setTitle("123");
    if (!_titleBanner || !_titleLabel) return;
    _titleLabel->setFontSize(16);
    _titleLabel->setPositionY(_titleLabel->getPositionY() + 5);
    _subtitleLabel = blackLabel("", 11);
    // Measured from the title after its move up by 5: a title at y 40 ends at 45 and the subtitle
    // sits at 30.
    _subtitleLabel->setPosition(_titleLabel->getPosition() - Vec2(0, 15));
    _titleBanner->addChild(_subtitleLabel.get());
}

// Lays out the level's pictures, texts and two buttons around the popup's origin. The texts given
// here are provisional where a member keeps the label, and remain if the level data names no boss.
void LevelDetailPopup::buildMainArea()
{
    auto place = [this](Node* node, const Vec2& position) {
        node->setPosition(position);
        addChild(node);
    };
    _backgroundPicture = Sprite::create("default_mapinfo/map_info_bg01.png");
    // An empty sprite stands in when the picture cannot be loaded, so the lines below and
    // loadLevelPicture have an object to work on.
    if (!_backgroundPicture) _backgroundPicture = Sprite::create();
    _backgroundPicture->setAnchorPoint(Vec2(0.5f, 0.1f));
    place(_backgroundPicture.get(), Vec2(0, 1.5f));
    _bossPicture = Sprite::create("default_mapinfo/map_info_devil0001.png");
    if (!_bossPicture) _bossPicture = Sprite::create();
    _bossPicture->setAnchorPoint(Vec2(0.5f, 0.1f));
    place(_bossPicture.get(), Vec2(0, 3));
    Sprite* bossFrame = frameSpriteOrEmpty("level_detail_devil_image_frame.png");
    bossFrame->setAnchorPoint(Vec2(0.5f, 0.1f));
    place(bossFrame, Vec2(0, -2));
    place(frameSpriteOrEmpty("level_detail_devil_name.png"), Vec2(0, 99));
    _devilNameLabel = blackLabel("", 12);
    place(_devilNameLabel.get(), Vec2(0, 99));
    _storyPanel = frameSpriteOrEmpty("level_detail_story.png");
    place(_storyPanel.get(), Vec2(0, -32));
    _storyLabel = blackLabel("簡介簡介簡介簡介簡介簡介簡介簡介簡介簡介簡介簡介簡介簡介簡介", 9);
    _storyLabel->setHorizontalAlignment(TextHAlignment::Left);
    adjustTTFLabelLengthForChinese(_storyLabel.get(), Size(180, 30));
    place(_storyLabel.get(), Vec2(0, -32));
    place(frameSpriteOrEmpty("level_detail_information.png"), Vec2(0, -95));
    place(blackLabel("關卡", 11), Vec2(-4, -68));
    _stageLabel = blackLabel("3", 14);
    place(_stageLabel.get(), Vec2(17, -68));
    place(blackLabel(text(MessageKey_LevelDetail_CostSTAStaticWord), 11), Vec2(0, -85));
    _staminaLabel = blackLabel("1", 14);
    place(_staminaLabel.get(), Vec2(17, -85));
    _challengeButton = makeButton(MZMenuItemType_SmallGreen, nullptr, Vec2(0, -111));
    _challengeButton->setLabelText("挑戰", 15);
    if (_challengeButton->getItemLabel()) _challengeButton->getItemLabel()->setColor(Color3B::BLACK);
    _menu->addChild(_challengeButton.get());
    _shareButton = makeButton(MZMenuItemType_ShareToFacebook, nullptr, Vec2(-50, -215));
    _menu->addChild(_shareButton.get());
}

// Builds the share area as a tree: the under panel holds the share panel, the introduction and the
// reward picture, and the reward picture holds its icon and labels. Hiding the under panel in the
// tutorial therefore hides them all. Positions are relative to the respective parent's size.
void LevelDetailPopup::buildShareArea()
{
    _underPanel = Sprite::create("popup/popup_under.png");
    if (!_underPanel) _underPanel = Sprite::create();
    _underPanel->setPosition(Vec2(0, -getContentSize().height / 2 - 60));
    // The z-order -1 puts the panel behind the popup's parts added at the default order.
    addChild(_underPanel.get(), -1);
    const Size under = _underPanel->getContentSize();
    _sharePanel = frameSpriteOrEmpty("level_detail_story.png");
    // Panel and introduction share this spot, so the text lies on the panel. With an under panel
    // 200 high and a share panel 60 high, y is 200 - 30 - 10 = 160.
    const Vec2 sharePlace(under.width / 2, under.height - _sharePanel->getContentSize().height / 2 - 10);
    _sharePanel->setPosition(sharePlace);
    _underPanel->addChild(_sharePanel.get());
    _introductionLabel = blackLabel("", 10);
    _introductionLabel->setHorizontalAlignment(TextHAlignment::Left);
    _introductionLabel->setPosition(sharePlace);
    _underPanel->addChild(_introductionLabel.get());
    _rewardPicture = frameSpriteOrEmpty("level_detail_share_reward.png");
    const Size reward = _rewardPicture->getContentSize();
    _rewardPicture->setPosition(Vec2(under.width / 2 + 50 + reward.width / 2, under.height / 4 + reward.height / 2 - 10));
    _underPanel->addChild(_rewardPicture.get());
    Sprite* icon = frameSpriteOrEmpty("common_currency_fdpoint_s.png");
    // The icon sits at 74 percent of the reward's width: 74 for a width of 100.
    icon->setPosition(Vec2(reward.width / 5 * 3.7f, 16));
    _rewardPicture->addChild(icon);
    _rewardCaption = blackLabel(text(MessageKey_LevelDetail_ShareStaticWords), 9);
    _rewardCaption->setPosition(Vec2(reward.width / 3, reward.height - 9));
    _rewardPicture->addChild(_rewardCaption.get());
    // Read once while building; a reward changed on the server side later shows only in a new
    // popup.
    _rewardAmount = blackLabel(std::to_string(ServerManager::sharedManager()->getFbShareProgressReward()), 15);
    _rewardAmount->setPosition(Vec2(reward.width / 3, reward.height / 3 + 2));
    _rewardPicture->addChild(_rewardAmount.get());
}

// Copies the current level's record into the parts built before. The last entry of the boss list
// supplies the devil's name, and in the tutorial the boss picture too.
void LevelDetailPopup::fillFromLevelData()
{
    GameManager* game = GameManager::sharedManager();
    Array* bosses = game->getLevelDataBossList();
    auto* lastBoss = bosses ? dynamic_cast<Dictionary*>(bosses->lastObject()) : nullptr;
    Dictionary* level = game->getLevelDataDict(-1);
    // Passing this check also proves that the boss list is not null, which the stage count below
    // relies on.
    if (!lastBoss) return;
    const std::string devilKey = entryText(lastBoss, "devilID");
    // Takes up to four characters after the first five: "devil0012" gives "0012" and so 12. A key
    // of five characters or fewer gives 0 without calling substr, which throws when the start lies
    // past the end.
    const int devilId = devilKey.size() > 5 ? std::atoi(devilKey.substr(5, 4).c_str()) : 0;
    // In the tutorial the file name is made from the devil key: "devil0001" becomes
    // "map_info_devil0001.png". Otherwise the level record names it.
    const std::string bossPicture = TutorialManager::isInTutorial() ? "map_info_" + devilKey + ".png" : entryText(level, "levelBossPNG");
    loadLevelPicture(_bossPicture.get(), bossPicture, true);
    loadLevelPicture(_backgroundPicture.get(), entryText(level, "levelBackgroundPNG"), false);

    const std::string name = entryText(level, "levelDisplayName");
    if (_subtitleLabel) _subtitleLabel->setString(name);
    _introductionLabel->setString(shareIntroduction(name));
    // Fitting follows setString because it works on the text the label holds at that moment.
    adjustTTFLabelLengthForChinese(_introductionLabel.get(), kFitBox);
    setTitle(entryText(level, "levelDisplayRegionName").c_str());
    _storyLabel->setString(entryText(level, "levelStory"));
    adjustTTFLabelLengthForChinese(_storyLabel.get(), kFitBox);
    _devilNameLabel->setString(entryText(game->getDevilAlbumBasicDataDict(devilId), "devilDisplayName"));
    _staminaLabel->setString(std::to_string(game->getLevelRequireSTA()));
    // The boss entries count as stages on top of the basic ones: 4 basic and 1 boss show 5.
    _stageLabel->setString(std::to_string(game->getLevelBasicDevilCnt() + static_cast<int>(bosses->count())));
    showBooster();
}

// The first booster of this level with a known type shows its icon.
void LevelDetailPopup::showBooster()
{
    GameManager* game = GameManager::sharedManager();
    Array* boosters = game->getSystemData()->battleBoosters.get();
    if (!boosters) return;
    const std::string levelKey = game->getLevelKey(0);
    for (Ref* object : *boosters) {
        auto* booster = dynamic_cast<BattleBoostersData*>(object);
        // Skips entries of another class, without a level key, or for another level.
        if (!booster || !booster->getLevelKey() || booster->getLevelKey()->getString() != levelKey) continue;
        log("Get match key");
        const char* picture = boosterFrame(booster->boosterType);
        if (!picture) continue;
        _boosterIcon = frameSpriteOrEmpty(picture);
        _boosterIcon->setAnchorPoint(Vec2(0, 0.5f));
        _boosterIcon->setPosition(Vec2(-125, -15));
        addChild(_boosterIcon.get());
        return;
    }
}

// Clearing the entry animation here is why challenge() sets a new one before it closes the popup.
void LevelDetailPopup::showFinished()
{
    MZPopup::showFinished();
    setAnimation(nullptr);
}

bool LevelDetailPopup::buttonPressed(Ref* sender)
{
    SoundManager::sharedManager()->playsfx(SE_Click);
    // The base class gets the press first. Once the close item counts as pressed, the next check
    // swallows the press, so neither challenge nor share can start.
    if (MZPopup::buttonPressed(sender)) return true;
    if (getIsItemClosePressed()) return true;
    if (_challengeButton && sender == _challengeButton.get()) {
        challenge();
        return true;
    }
    if (_shareButton && sender == _shareButton.get()) {
        share();
        return true;
    }
    return false;
}

// Leads either straight into a battle or to the partner choice. In the tutorial the state is
// unlocked in both cases, but only the direct-start checkpoint returns early; other checkpoints go
// on to the friend list like normal play.
void LevelDetailPopup::challenge()
{
    GameManager* game = GameManager::sharedManager();
    if (TutorialManager::isInTutorial()) {
        TutorialManager::sharedManager()->unlockState();
        if (TutorialManager::getCurrentCheckpoint() == kDirectStartCheckpoint) {
            // The tutorial's first battle: no partner, no stamina.
            _battleConfirmed = true;
            game->getFriendListData()->partnerPlayerId = -1;
            setAnimation(nullptr);
            game->_isDungeonGame = false;
            // The key is set before the request below reads it back through getLevelKey.
            game->setLevelKey();
            ServerManager* server = ServerManager::sharedManager();
            // Registered before the request goes out, so the answer finds this popup. The popup
            // stays open until singleBattleRequestCompleted reports success.
            server->setGeneralHelperEventHandler(this);
            server->inGame_startSinglePlayBattle(game->getLevelKey(0).c_str());
            return;
        }
    }
    GamePopupManager::sharedInstance()->queuePopup(FriendListPopup::create(PlayerCellType_HelperChoice));
    // showFinished removed the animation, so the slide is set again for this close.
    setAnimation(GamePopupAnimationMove::create(PopupAnimationDirection_Right, PopupAnimationDirection_Left));
    triggerClose();
}

// Sends the share request when the player is logged in to Facebook; otherwise opens the login
// popup and sends nothing yet.
void LevelDetailPopup::share()
{
    if (GameManager::sharedManager()->ifFaceBookLogin()) {
        ServerManager* server = ServerManager::sharedManager();
        server->setSocialRequestEventHandler(this);
        server->facebook_fbShare(kShareTypeProgress);
        return;
    }
    // Kept in a member so that the login popup's delegate lives on after this method returns.
    _loginOwner = FacebookLoginPopupDelegateClass::create();
    _loginOwner->setValue(1);
    // The login popup becomes a sibling one z-order above this one, or a child when this popup has
    // no parent.
    Node* parent = getParent() ? getParent() : static_cast<Node*>(this);
    GamePopupManager::sharedInstance()->showPopup(_loginOwner->getPopup(), nullptr, parent, getZOrder() + 1, _loginOwner.get());
}

// Success switches the game state first, then unlocks the tutorial and closes the popup.
void LevelDetailPopup::singleBattleRequestCompleted(bool success)
{
    if (!success) return;  // the popup stays, nothing was spent
    GameLayerFlowController::sharedManager()->switchState(GameState_InGame);
    TutorialManager::sharedManager()->unlockState();
    triggerClose();
}

// On success the flag makes later popups start in the shared state through checkSharedState, while
// this one changes at once. A failure changes nothing, so the share button stays usable.
void LevelDetailPopup::handleFBShareCompleted(bool success)
{
    if (!success) {
        log("fb share failed");
        return;
    }
    log("LevelDetailPopup, fb share completed");
    GameManager* game = GameManager::sharedManager();
    game->getSystemData()->shareFlag = 1;
    handleShareState(0);
    GameMenuLayer* hub = GameLayerFlowController::sharedManager()->_gameMenuLayer;
    // The player info is rebuilt only when the hub layer exists and no battle is running.
    if (hub && game->_curGameState != GameState_InGame) {
        hub->loadPlayerInfoLayer();
        hub->refreshPlayerInfoLayer();
    }
}

void LevelDetailPopup::checkSharedState()
{
    if (GameManager::sharedManager()->getSystemData()->shareFlag == 1) handleShareState(1);
}

// Turns the share area into its rewarded look. The state selects the text and the panel's width
// scale; the rest is common to both. The reward picture and the introduction move relative to
// where they are, so this runs once per popup; hiding the share button keeps it from being pressed
// again.
void LevelDetailPopup::handleShareState(int state)
{
    const Size under = _underPanel->getContentSize();
    // Lies 20 below the spot from buildShareArea, matching the introduction's shift of -20: in the
    // example there, 200 - 30 - 30 = 140 for both.
    const Vec2 moved(under.width / 2, under.height - _sharePanel->getContentSize().height / 2 - 30);
    if (state == 0) {
        _introductionLabel->setString(text(MessageKey_LevelDetail_ShareCompleted));
        _sharePanel->setPosition(moved);
        _sharePanel->setScaleY(1.6f);
        _sharePanel->setScaleX(1.13f);
    } else if (state == 1) {
        _introductionLabel->setString(text(MessageKey_LevelDetail_ShareFinished));
        _sharePanel->setPosition(moved);
        _sharePanel->setScaleY(1.6f);
    }
    _rewardPicture->setPosition(Vec2(_rewardPicture->getPositionX() + 15, under.height / 2));
    _introductionLabel->setPosition(_introductionLabel->getPosition() + Vec2(-45, -20));
    _introductionLabel->setFontSize(15);
    _introductionLabel->setHorizontalAlignment(TextHAlignment::Center);
    adjustTTFLabelLengthForChinese(_introductionLabel.get(), kFitBox);
    _storyPanel->setVisible(false);
    _shareButton->setVisible(false);
    _rewardCaption->setString(text(MessageKey_LevelDetail_ShareHaveGot));
}

// Flashes the challenge button and hides the close and share buttons, so the player can only go
// on. Needs buildMainArea to have run; a button that does not exist is passed over.
void LevelDetailPopup::setChallengeFlashAnim()
{
    if (_challengeButton) runTintFlash(_challengeButton->getItemBody());
    if (_closeItem) _closeItem->setVisible(false);
    if (_shareButton) _shareButton->setVisible(false);
}
