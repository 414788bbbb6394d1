/*
 * Fills one row of the dungeon list with a banner, the time left and a blinking booster icon. Work
 * starts in reload, which stores the data before the three show methods read it, so they must not
 * run without it. A cell can be reloaded for another dungeon: the banner is replaced, while the
 * label and the icon are created once and then updated. Missing pictures end in a default or blank
 * sprite.
 */
#include "Panel/DungeonListTableCell.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "Core/BattleBoostersData.h"
#include "Core/CCDate.h"
#include "Core/GameConstants.h"
#include "Core/GameManager.h"
#include "Core/Utilities.h"
#include "actions/FadeIn.h"
#include "actions/FadeOut.h"
#include "actions/RepeatForever.h"
#include "actions/Sequence.h"
#include "base/Log.h"
#include "labels/LabelTTF.h"
#include "platform/FileUtils.h"
#include "sprites/Sprite.h"

using namespace engine;

namespace {
const char* const kDefaultBanner = "level_detail_dungeon_banner.png";
constexpr long kDay = 86400;
constexpr long kHour = 3600;

// The banner from the writable folder (patches deliver them), or null.
Sprite* downloadedBanner(const std::string& name)
{
    if (name.empty()) return nullptr;
    // The name is joined to the folder path as it stands, so it is checked first. A refusal gives
    // null just as an absent file does, and showBanner then takes the default banner.
    if (!isPlainFileName(name)) {
        log("DungeonListTableCell: banner name '%s' refused", name.c_str());
        return nullptr;
    }
    FileUtils* files = FileUtils::getInstance();
    const std::string path = files->getWritablePath() + name;
    return files->isFileExist(path) ? Sprite::create(path) : nullptr;
}
}  // namespace

DungeonListTableCell* DungeonListTableCell::create() { return createAutoreleased<DungeonListTableCell>(); }

DungeonListTableCell::~DungeonListTableCell()
{
    _dungeonData = nullptr;
    _banner = nullptr;
    _timeLabel = nullptr;
    _boosterIcon = nullptr;
}

std::string DungeonListTableCell::bannerNameForKey(const std::string& key)
{
    // "dungeon12" gives "dungeon_banner_0012.png"; without digits atoi returns 0 and the number is
    // 0000. Keys of another form, except "joined", give an empty name and so the default banner.
    if (key.compare(0, 7, "dungeon") == 0) {
        char name[48];
        std::snprintf(name, sizeof(name), "dungeon_banner_%04d.png", std::atoi(key.c_str() + 7));
        return name;
    }
    return key == "joined" ? "dungeonBannerTeam.png" : "";
}

// Shows only the largest unit, rounded down: 90000 seconds give "1日", 7200 give "2小時" and 59 give
// "0分鐘". A time already past counts as zero.
std::string DungeonListTableCell::timeLeftText(long seconds)
{
    if (seconds < 1) seconds = 0;
    const long days = seconds / kDay;
    const long hours = (seconds - days * kDay) / kHour;
    const long minutes = (seconds - days * kDay - hours * kHour) / 60;
    char text[32];
    if (days >= 1) std::snprintf(text, sizeof(text), "%ld日", days);
    else if (hours >= 1) std::snprintf(text, sizeof(text), "%ld小時", hours);
    else if (minutes > 0) std::snprintf(text, sizeof(text), "%ld分鐘", minutes);
    else std::snprintf(text, sizeof(text), "0分鐘");
    return text;
}

const char* DungeonListTableCell::boosterFrame(int type)
{
    switch (type) {
    case BoosterType_DevilAppearRate: return "level_buff_appear_up.png";
    case BoosterType_DevilDropRate: return "level_buff_treasure_up.png";
    case BoosterType_MoneyDropRate: return "level_buff_gold_up.png";
    case BoosterType_PlayerExp: return "level_buff_exp_up.png";
    case BoosterType_StaReduceRate: return "level_buff_energy_reduce.png";
    // Null makes showBooster pass over the booster.
    default: return nullptr;
    }
}

void DungeonListTableCell::reload(DungeonsControllerData* data)
{
    _dungeonData = data;
    // The size is set even without data; the return after it keeps the show methods from using a
    // null pointer.
    setContentSize(Size(kWidth, kHeight));
    if (!data) return;
    showBanner();
    showTimeLeft();
    showBooster();
}

void DungeonListTableCell::showBanner()
{
    if (_banner) _banner->removeFromParentAndCleanup(true);
    String* key = _dungeonData->getDungeonKey();
    Sprite* banner = downloadedBanner(bannerNameForKey(key ? key->getString() : ""));
    if (!banner) banner = Sprite::createWithSpriteFrameName(kDefaultBanner);
    _banner = banner ? banner : Sprite::create();
    _banner->setPosition(Vec2(kWidth / 2, kHeight / 2));
    // Depth -1 keeps the banner behind the label and the icon, which on a reload are already in
    // the cell when the new banner is added.
    addChild(_banner.get(), -1);
}

void DungeonListTableCell::showTimeLeft()
{
    if (!_timeLabel) {
        _timeLabel = LabelTTF::create("0日", "Arial", 15);
        _timeLabel->setColor(Color3B::WHITE);
        _timeLabel->setPosition(Vec2(kWidth - 45, 18));
        addChild(_timeLabel.get());
    }
    // Taken from the clock at this call; the text does not count down by itself.
    _timeLabel->setString(timeLeftText(static_cast<long>(_dungeonData->endDate.get_time() - CCDate().get_time())));
}

// The last booster of the list for one of the dungeon's difficulties decides
// the icon; a booster's own dates are not consulted.
void DungeonListTableCell::showBooster()
{
    if (!_boosterIcon) {
        _boosterIcon = Sprite::createWithSpriteFrameName("level_buff_appear_up.png");
        if (!_boosterIcon) _boosterIcon = Sprite::create();
        _boosterIcon->setAnchorPoint(Vec2(0, 0.5f));
        _boosterIcon->setPosition(Vec2(15, kHeight - 20));
        addChild(_boosterIcon.get());
    }
    // Hidden first, so a reused cell does not keep the icon of its former dungeon when no booster
    // matches.
    _boosterIcon->setVisible(false);
    std::vector<std::string> keys;
    for (int difficulty = DungeonDifficulty_C; difficulty <= DungeonDifficulty_SSS; ++difficulty)
        keys.push_back(_dungeonData->getKeyForDifficulty(difficulty)->getString());
    Array* boosters = GameManager::sharedManager()->getSystemData()->battleBoosters.get();
    if (boosters) {
        for (Ref* object : *boosters) {
            auto* booster = dynamic_cast<BattleBoostersData*>(object);
            const char* frame = booster ? boosterFrame(booster->boosterType) : nullptr;
            String* level = booster ? booster->getLevelKey() : nullptr;
            // Skips entries of another class, types without an icon, and boosters whose level key
            // is not among this dungeon's difficulties.
            if (!frame || !level || std::find(keys.begin(), keys.end(), level->getString()) == keys.end()) continue;
            _boosterIcon->setDisplayFrameWithName(frame);
            _boosterIcon->setVisible(true);
        }
    }
    if (!_boosterIcon->isVisible()) return;
    // Without this, each reload would add another endless fade to those already running. One blink
    // takes two seconds.
    _boosterIcon->stopAllActions();
    _boosterIcon->runAction(RepeatForever::create(Sequence::create(FadeOut::create(1), FadeIn::create(1))));
}
