/*
 * Presents one dungeon with its banner, remaining time, story and per-difficulty figures, and
 * leads on to choosing a helper. create gathers the entries of the dungeon's difficulties before
 * anything is built, and the rest relies on at least one being there. Title and story come from
 * the lowest entry and stay fixed, while the arrows move _difficulty and refreshWithDifficulty
 * rewrites the three labels that depend on it. The challenge button hands the dungeon and the
 * current difficulty to the friend list.
 */
#include "Popup/DungeonDetailPopup.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <unordered_set>

#include "Core/BattleBoostersData.h"
#include "Core/GameManager.h"
#include "Core/LanguageManager.h"
#include "Core/Utilities.h"
#include "GamePopupAnimationMove.h"
#include "GamePopupManager.h"
#include "Popup/ConfirmBattlePopup.h"
#include "Popup/FriendListPopup.h"
#include "Popup/LevelDetailPopup.h"
#include "actions/FadeIn.h"
#include "actions/FadeOut.h"
#include "actions/RepeatForever.h"
#include "actions/ScaleTo.h"
#include "actions/Sequence.h"
#include "base/Array.h"
#include "base/Clock.h"
#include "base/Log.h"
#include "platform/FileUtils.h"

using namespace engine;

namespace {
LabelTTF* label(const std::string& text, float size)
{
    return LabelTTF::create(text, "Arial", size);
}
}  // namespace

// Returns null when the dungeon is null or has no entry on any difficulty, so callers must check
// the result. The entries are collected before init because the building code reads _firstEntry
// and expects _difficulty to name an existing entry.
DungeonDetailPopup* DungeonDetailPopup::create(DungeonsControllerData* dungeon, DungeonDifficulty difficulty)
{
    auto* popup = new DungeonDetailPopup();
    popup->_dungeon = dungeon;
    popup->_difficulty = difficulty;
    if (!popup->collectEntries()) {
        log("DungeonDetailPopup: no dungeon data for %s", dungeon && dungeon->getDungeonKey() ? dungeon->getDungeonKey()->getCString() : "(none)");
        // The popup is not yet auto-released here, so the reference from new has to be given up by
        // hand.
        popup->release();
        return nullptr;
    }
    popup->init(IDENTITY);
    popup->autorelease();
    return popup;
}

DungeonDetailPopup::DungeonDetailPopup()
{
    _bgType = 0;
    preloadSpriteSheet("level_detail.plist");
}

// Files the entries under their difficulty number, leaving gaps for those the dungeon lacks, and
// remembers the lowest as _firstEntry. With entries for 1 and 2 only, opening on 0 moves
// _difficulty to 1.
bool DungeonDetailPopup::collectEntries()
{
    _entries = Dictionary::create();
    Dictionary* dungeons = GameManager::sharedManager()->getDungeonGeneralDict();
    if (!_dungeon || !dungeons) return false;
    for (int d = 0; d < DungeonDifficulty_Count; ++d) {
        auto* entry = dynamic_cast<Dictionary*>(dungeons->objectForKey(_dungeon->getKeyForDifficulty(d)->getString()));
        if (!entry) continue;
        _entries->setObject(entry, d);
        if (!_firstEntry) _firstEntry = entry;
    }
    if (!_firstEntry) return false;
    // Opened on a difficulty the event lacks: its lowest one instead.
    if (!entryAt(_difficulty)) {
        for (int d = 0; d < DungeonDifficulty_Count; ++d) {
            if (!entryAt(d)) continue;
            _difficulty = static_cast<DungeonDifficulty>(d);
            break;
        }
    }
    return true;
}

// Null means that the dungeon has no entry on this difficulty; step and collectEntries use that to
// skip it.
Dictionary* DungeonDetailPopup::entryAt(int difficulty) const
{
    return _entries ? dynamic_cast<Dictionary*>(_entries->objectForKey(difficulty)) : nullptr;
}

// Shows only the largest whole unit and drops the rest: 90000 seconds give 1 day, 7199 give 1
// hour, and 59 give 0 minutes.
std::string DungeonDetailPopup::timeLeftText(long secondsLeft)
{
    // An end date already past gives a negative value, which is shown as 0 minutes.
    const long left = secondsLeft < 1 ? 0 : secondsLeft;
    const long days = left / 86400;
    const long hours = (left % 86400) / 3600;
    const long minutes = (left % 3600) / 60;
    char text[32];
    if (days >= 1) std::snprintf(text, sizeof(text), "%ld日", days);
    else if (hours >= 1) std::snprintf(text, sizeof(text), "%ld小時", hours);
    else if (minutes > 0) std::snprintf(text, sizeof(text), "%ld分鐘", minutes);
    else std::snprintf(text, sizeof(text), "0分鐘");
    return text;
}

// The digits after "dungeon" are padded to four places, so "dungeon12" gives
// dungeon_banner_0012.png. A key with no digits there gives 0000. An empty result tells
// buildBanner to keep the default picture.
std::string DungeonDetailPopup::bannerFileName(const std::string& dungeonKey)
{
    if (dungeonKey.compare(0, 7, "dungeon") == 0) {
        char name[64];
        std::snprintf(name, sizeof(name), "dungeon_banner_%04d.png", std::atoi(dungeonKey.c_str() + 7));
        return name;
    }
    return dungeonKey == "joined" ? "dungeonBannerTeam.png" : "";
}

void DungeonDetailPopup::load()
{
    MZPopup::load();
    setAnimation(GamePopupAnimationMove::create(PopupAnimationDirection_Right, PopupAnimationDirection_Right));
    // Taken from the lowest entry, so the title does not change when the arrows switch the
    // difficulty.
    setTitle(entryText(_firstEntry, "levelDisplayName").c_str());
    buildBanner();
    buildStory();
    buildInformation();
    _rightArrow = makeButton(MZMenuItemType_CursorFlipped, nullptr, Vec2(80, -90));
    _leftArrow = makeButton(MZMenuItemType_Cursor, nullptr, Vec2(-80, -90));
    _challengeButton = makeButton(MZMenuItemType_SmallGreen, "挑戰", Vec2(0, -105));
    for (MZMenuItem* item : {_rightArrow.get(), _leftArrow.get(), _challengeButton.get()}) _menu->addChild(item);
    // Comes last because it writes to labels that buildInformation creates.
    refreshWithDifficulty(_difficulty);
}

void DungeonDetailPopup::buildBanner()
{
    Node* group = Node::create();
    addChild(group);
    // Only a downloaded banner replaces the default one: the assets hold none.
    const std::string name = _dungeon->getDungeonKey() ? bannerFileName(_dungeon->getDungeonKey()->getString()) : "";
    const std::string downloaded = FileUtils::getInstance()->getWritablePath() + name;
    _banner = frameSpriteOrEmpty("level_detail_dungeon_banner.png");
    // The empty name is ruled out first, since the path would then be just the writable folder.
    if (!name.empty() && FileUtils::getInstance()->isFileExist(downloaded)) setSpritePicture(_banner.get(), downloaded);
    // Read after the picture may have been swapped and before scaling, because the time label and
    // the booster icon are children of the banner and are placed in its unscaled coordinates.
    const Size size = _banner->getContentSize();
    _banner->setScale(0.95f);
    _banner->setPosition(Vec2(0, 55));
    group->addChild(_banner.get());
    const long left = static_cast<long>(_dungeon->endDate.get_time() - Clock::now());
    _timeLeftLabel = label(timeLeftText(left), 12);
    _timeLeftLabel->setPosition(Vec2(size.width / 2 - 45, 11));
    _banner->addChild(_timeLeftLabel.get());
    showBooster(_banner.get(), size);
}

// The last active booster on any difficulty of this dungeon shows, blinking.
void DungeonDetailPopup::showBooster(Node* group, const Size& banner)
{
    Array* boosters = GameManager::sharedManager()->getSystemData()->battleBoosters.get();
    if (!boosters) return;
    std::unordered_set<std::string> keys;
    // Boosters name a level key, so the keys of all difficulties are gathered first and each
    // booster needs just one lookup.
    for (int d = 0; d < DungeonDifficulty_Count; ++d) keys.insert(_dungeon->getKeyForDifficulty(d)->getString());
    const char* picture = nullptr;
    for (Ref* object : *boosters) {
        auto* booster = dynamic_cast<BattleBoostersData*>(object);
        if (!booster || !booster->getLevelKey() || !keys.count(booster->getLevelKey()->getString())) continue;
        // A type without a known frame is passed over, so it does not erase a picture found
        // earlier in the list.
        if (const char* known = LevelDetailPopup::boosterFrame(booster->boosterType)) picture = known;
    }
    if (!picture) return;
    _boosterIcon = frameSpriteOrEmpty(picture);
    _boosterIcon->setAnchorPoint(Vec2(0, 0.5f));
    _boosterIcon->setPosition(Vec2(-banner.width / 2 + 15, banner.height - 20));
    group->addChild(_boosterIcon.get());
    // One second out and one second in, repeated without end.
    _boosterIcon->runAction(RepeatForever::create(Sequence::create(FadeOut::create(1), FadeIn::create(1))));
}

void DungeonDetailPopup::buildStory()
{
    Sprite* panel = frameSpriteOrEmpty("level_detail_story.png");
    panel->setPosition(Vec2(0, -25));
    addChild(panel);
    _storyLabel = label(entryText(_firstEntry, "levelStory"), 9);
    _storyLabel->setColor(Color3B::BLACK);
    _storyLabel->setHorizontalAlignment(TextHAlignment::Left);
    _storyLabel->setPosition(Vec2(0, -25));
    adjustTTFLabelLengthForChinese(_storyLabel.get(), Size(180, 30));
    addChild(_storyLabel.get());
}

// Builds the panel with the difficulty plate, stage count and stamina cost. The texts "HI", "3"
// and "1" are placeholders that refreshWithDifficulty replaces at the end of load.
void DungeonDetailPopup::buildInformation()
{
    Node* group = Node::create();
    group->setPosition(Vec2(0, -90));
    addChild(group);
    Sprite* information = frameSpriteOrEmpty("level_detail_information.png");
    group->addChild(information);
    Sprite* plate = frameSpriteOrEmpty("level_detail_devil_name.png");
    plate->setPosition(Vec2(0, information->getContentSize().height / 2));
    group->addChild(plate);
    _difficultyLabel = label("HI", 13);
    _difficultyLabel->setPosition(Vec2(plate->getContentSize().width / 2, plate->getContentSize().height / 2));
    plate->addChild(_difficultyLabel.get());
    // Hands the label back so that those whose text changes can be kept in a member, while the
    // fixed captions are simply added.
    auto place = [group](LabelTTF* node, const Vec2& at) {
        node->setPosition(at);
        group->addChild(node);
        return node;
    };
    place(label("關卡", 11), Vec2(-4, 22));
    _stageLabel = place(label("3", 14), Vec2(17, 22));
    place(label(LanguageManager::sharedManager()->getLocalizedStringByKey(MessageKey_LevelDetail_CostSTAStaticWord)->getString(), 11),
          Vec2(0, 8));
    _staminaLabel = place(label("1", 14), Vec2(17, 8));
}

// Makes the given difficulty current and rewrites its name, stamina cost and stage count. The
// buttons read _difficulty afterwards, so what is shown and what is challenged stay the same.
void DungeonDetailPopup::refreshWithDifficulty(DungeonDifficulty difficulty)
{
    _difficulty = difficulty;
    _difficultyLabel->setString(ConfirmBattlePopup::difficultyName(difficulty));
    Dictionary* entry = entryAt(difficulty);
    _staminaLabel->setString(entryText(entry, "levelRequireSTA"));
    auto* bosses = entry ? dynamic_cast<Array*>(entry->objectForKey("levelBossList")) : nullptr;
    // Basic devils and bosses are added together: 3 basic ones and a list of 2 bosses show 5. A
    // missing boss list counts as none.
    _stageLabel->setString(std::to_string(entryInt(entry, "levelBasicDevilCount") + static_cast<int>(bosses ? bosses->count() : 0)));
}

bool DungeonDetailPopup::buttonPressed(Ref* sender)
{
    if (MZPopup::buttonPressed(sender)) return true;
    // Once the close button has been pressed, further taps are swallowed, so a closing popup
    // neither queues the friend list nor changes difficulty.
    if (getIsItemClosePressed()) return true;
    if (_challengeButton && sender == _challengeButton.get()) {
        // Replaces the animation from load, whose second direction was right, and has to be set
        // before triggerClose starts the closing.
        setAnimation(GamePopupAnimationMove::create(PopupAnimationDirection_Right, PopupAnimationDirection_Left));
        FriendListPopup* list = FriendListPopup::create(PlayerCellType_HelperChoice);
        // The list gets its dungeon and difficulty before it is queued, and it is queued before
        // this popup closes.
        list->setDungeonData(_dungeon.get());
        list->setDifficulty(_difficulty);
        GamePopupManager::sharedInstance()->queuePopup(list);
        triggerClose();
        return true;
    }
    if (_leftArrow && sender == _leftArrow.get()) {
        step(_leftArrow.get(), -1);
        return true;
    }
    if (_rightArrow && sender == _rightArrow.get()) {
        step(_rightArrow.get(), +1);
        return true;
    }
    return false;
}

// Moves to the next difficulty that has an entry, wrapping round at both ends and skipping gaps.
// With a single entry the search comes back to it and the labels keep their values, though the
// arrow still pulses.
void DungeonDetailPopup::step(MZMenuItem* arrow, int direction)
{
    arrow->runAction(Sequence::create(ScaleTo::create(0.1f, 1.2f), ScaleTo::create(0.1f, 1.0f)));
    int d = _difficulty;
    // At most one full turn: the difficulty shown has an entry, so the turn ends on one.
    for (int tries = 0; tries < DungeonDifficulty_Count; ++tries) {
        // Adding the count keeps the left operand from going negative: from 0 a step of -1 gives
        // the count less one, the highest difficulty, where a plain remainder would give -1.
        d = (d + direction + DungeonDifficulty_Count) % DungeonDifficulty_Count;
        if (entryAt(d)) break;
    }
    refreshWithDifficulty(static_cast<DungeonDifficulty>(d));
}
