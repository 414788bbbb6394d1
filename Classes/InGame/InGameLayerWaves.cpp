// Devil waves: choosing the next devil from the level data and the server's
// list, loading it with its adjustments, skills, reward and picture, and the
// three-second walk of the hero to it.
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "Battle/DevilSkill.h"
#include "Battle/DevilSkillManager.h"
#include "Battle/PlayerDevil.h"
#include "Core/GameManager.h"
#include "Core/LanguageManager.h"
#include "Core/MusicFade.h"
#include "Core/SoundManager.h"
#include "Core/Utilities.h"
#include "GamePopupManager.h"
#include "InGame/DevilAvatarSprite.h"
#include "InGame/InGameLayer.h"
#include "InGame/PlayerAvatarSprite.h"
#include "Popup/SimpleNoticePopup.h"
#include "Tools/DevilData.h"
#include "actions/CallFunc.h"
#include "actions/DelayTime.h"
#include "actions/MoveBy.h"
#include "actions/Place.h"
#include "actions/Sequence.h"
#include "base/Log.h"
#include "base/Number.h"
#include "base/String.h"
#include "scene/Director.h"
#include "scene/Layer.h"
#include "sprites/Sprite.h"

using namespace engine;

namespace {
PlayerDevil* gameDevil() { return GameManager::sharedManager()->getDevil(); }

// A number of a level entry: a text, or a number object; 0 when absent.
float numberOf(Dictionary* entry, const char* key)
{
    Ref* value = entry ? entry->objectForKey(key) : nullptr;
    // A text that does not begin with a number counts as 0, the same as an absent key.
    if (auto* text = dynamic_cast<String*>(value)) return static_cast<float>(std::atof(text->getCString()));
    if (auto* integer = dynamic_cast<Integer*>(value)) return static_cast<float>(integer->getValue());
    if (auto* real = dynamic_cast<Float*>(value)) return real->getValue();
    if (auto* real = dynamic_cast<Double*>(value)) return static_cast<float>(real->getValue());
    return 0;
}

std::string textOf(Dictionary* entry, const char* key)
{
    return entry ? entry->valueForKey(key)->getString() : std::string();
}

// The server's record at the index, or null outside the list.
DevilData* recordAt(Array* records, int index)
{
    if (!records || index < 0 || index >= static_cast<int>(records->count())) return nullptr;
    // An object of another class in the list also comes back as null, so callers have one case to
    // test.
    return dynamic_cast<DevilData*>(records->objectAtIndex(index));
}

// The first entry of the level's list naming the record's devil.
Dictionary* entryFor(Array* entries, DevilData* record)
{
    if (!entries || !record || !record->getDevilId()) return nullptr;
    const std::string id = record->getDevilId()->getString();
    // Checked before the search, so a malformed or empty id finds no entry, not even one whose own
    // devilID is the same text or is missing.
    if (InGameLayer::devilNumberOfId(id) < 0) return nullptr;
    for (Ref* object : *entries) {
        auto* entry = dynamic_cast<Dictionary*>(object);
        if (entry && textOf(entry, "devilID") == id) return entry;
    }
    return nullptr;
}

// The banner text for a devil that will flee after the given number of rounds; 3 gives "3回合後逃跑".
std::string escapeCountdownText(int rounds)
{
    char text[64];
    std::snprintf(text, sizeof(text), "%d回合後逃跑", rounds);
    return text;
}

// Each scenery tile moves left by its share of the scroll, jumps once to the
// far end of its row, and moves on.
struct TileMove {
    float first, second;  // in tile spacings
};
// Both parts of a row add up to 3 spacings, the same distance as the jump to the right. A tile
// therefore ends where it began and the row is ready for the next walk. The parts also serve as
// seconds, since tiles move one spacing per second.
const TileMove kTileMoves[3] = {{0.5f, 2.5f}, {1.5f, 1.5f}, {2.5f, 0.5f}};
// Has to equal the 3 seconds that the parts in kTileMoves add up to, or the walk would end before
// or after the tiles stop.
constexpr float kWalkSeconds = 3.0f;
}  // namespace

// Reads the four digits of an id of exactly nine characters: "devil0042" gives 42, while "devil42"
// gives -1. Since "devil0000" gives 0, callers must test for a negative result and not for 0.
int InGameLayer::devilNumberOfId(const std::string& devilId)
{
    if (devilId.size() != 9 || devilId.compare(0, 5, "devil") != 0) return -1;
    for (size_t i = 5; i < 9; ++i)
        if (!std::isdigit(static_cast<unsigned char>(devilId[i]))) return -1;
    return std::atoi(devilId.c_str() + 5);
}

// Picks the server's record first and then the level entry with the same id. The field is cleared
// at the start, so after a failure it stays null, which loadNextDevil takes as having nothing to
// load.
void InGameLayer::genNextDevilDict()
{
    nextDevilDict = nullptr;
    GameManager* game = GameManager::sharedManager();
    const int killed = game->_devilDoneCount;
    const int basics = game->getLevelBasicDevilCnt();
    Array* basicList = game->getLevelDataBasicDevilSet();
    // With 3 basic devils, kill counts 0, 1 and 2 take the basic records 0, 1 and 2, and a count
    // of 3 moves on to the boss list. An empty basic list leads to the bosses from the first devil
    // on.
    const bool basic = killed < basics && basicList && basicList->count() > 0;
    // An index past the server's lists, or an id of another form, matches nothing.
    DevilData* record = basic ? recordAt(game->getCurBasicDevilDataAry(), killed)
                              : recordAt(game->getCurBossDevilDataAry(), game->getLevelBossCurIndex());
    // The entry is looked up in the list of the same kind as the record; mixing the two would
    // search the bosses for a basic devil.
    Dictionary* entry = entryFor(basic ? basicList : game->getLevelDataBossList(), record);
    if (!entry) {
        log(basic ? "InGameLayer::genNextDevilDict(), getBasicDevil" : "InGameLayer::genNextDevilDict(), getBossDevil");
        showNoDevilNotice();
        return;
    }
    // The server's reward is stored in the level entry itself, under the keys that
    // loadDevilOfEntry reads back. A record without a reward leaves what the entry already holds.
    if (record->getDevilRewardSet()) entry->setObject(record->getDevilRewardSet(), "devilRewardSet");
    if (record->getRewardSetIndex()) entry->setObject(record->getRewardSetIndex(), "rewardSetIndex");
    nextDevilDict = entry;
}

// Without a devil to fight the battle cannot go on: nothing is credited, the
// battle is given up at once (the loop stops) and the result goes to the
// server when the player closes the notice.
void InGameLayer::showNoDevilNotice()
{
    GameManager::sharedManager()->_gameResult = GameResult_GiveUp;
    LanguageManager* texts = LanguageManager::sharedManager();
    String* title = texts->getLocalizedStringByKey(MessageKey_SorryTitle);
    String* body = texts->getLocalizedStringByKey(MessageKey_SorryBody);
    SimpleNoticePopup* notice = SimpleNoticePopup::create(SimpleNoticeType_Warning, title ? title->getCString() : "",
                                                          body ? body->getCString() : "");
    _noDevilNotice = notice;
    // The notice goes on the layer's parent, or on the layer itself while it has none.
    Node* parent = getParent() ? getParent() : static_cast<Node*>(this);
    GamePopupManager::sharedInstance()->showPopup(notice, nullptr, parent, getZOrder(), this);
}

void InGameLayer::loadNextDevil()
{
    // After a walk the devil has already been chosen by setMoveToNextDevilAnim, so the choice is
    // made here only when none is waiting.
    if (!nextDevilDict) genNextDevilDict();
    setColorForAllChild(devilAvatarSprite.get(), 255);
    if (nextDevilDict) loadDevilOfEntry(nextDevilDict.get());
    // Asked after the loading, because the answer must concern the devil that has just been put in
    // place.
    setNextState(gameDevil()->isDevilStrike() ? GameLoopState_DrawCard : GameLoopState_SendCard, 0.01f);
}

// Fills the existing devil object in place, so what the last devil left has to go first: the reset
// comes before the new numbers, and the old skills are cleared before the entry's are added.
// Without that, skills would pile up from wave to wave.
void InGameLayer::loadDevilOfEntry(Dictionary* entry)
{
    GameManager* game = GameManager::sharedManager();
    PlayerDevil* devil = gameDevil();
    const int number = devilNumberOfId(textOf(entry, "devilID"));
    devil->resetPlayer();
    devil->setDevilParam(number, static_cast<int>(numberOf(entry, "devilLevel")));
    devil->setDevilHP(numberOf(entry, "devilAdjustHP"));
    devil->setDevilATK(numberOf(entry, "devilAdjustATK"));
    devil->setDevilDEF(numberOf(entry, "devilAdjustDEF"));
    // Must come before the skills, because the escape banners below take their number of rounds
    // from the attack countdown.
    devil->setAttackCD(static_cast<int>(numberOf(entry, "devilAdjustCD")));
    devil->cleanDevilSkillArry();
    if (auto* skills = dynamic_cast<Array*>(entry->objectForKey("devilSkillList"))) {
        for (Ref* object : *skills) {
            DevilSkill* skill = DevilSkillManager::getDevilSkill(dynamic_cast<Dictionary*>(object));
            // A list item that gives no skill is passed over and the rest are still added.
            if (!skill) continue;
            devil->addDevilSkill(skill);
            if (skill->getDevilSkillType() == DevilSkillType_Escape) addGeneralDebuffEffect(escapeCountdownText(devil->getAttackCD()));
        }
    }
    if (devil->isTreasureAlpaca()) {
        // The treasure devil always runs away when its time is up.
        DevilSkillEscape* escape = DevilSkillEscape::devilSkill(nullptr);
        escape->setCastChancePercent(100);
        escape->setCastConstraintMaxHPPercent(100);
        escape->setDisplayName(String::create("趕時間~我先走啦~"));
        devil->addDevilSkill(escape);
        // If the entry's own list already held an escape skill, this sets the same text on the one
        // banner again and does not open a second.
        addGeneralDebuffEffect(escapeCountdownText(devil->getAttackCD()));
    }
    char picture[32];
    // The number is padded to four digits, so devil 42 uses devilAvatar0042.png.
    std::snprintf(picture, sizeof(picture), "devilAvatar%04d.png", number);
    const std::string file = downloadedCopyOrName(picture);
    if (devilAvatarSprite) {
        devilAvatarSprite->setImageStr(String::create(file));
        setSpritePicture(devilAvatarSprite->getDevilItem(), file);
        devilAvatarSprite->runAnimations(devil->getDevilAnimName(DevilAnimType_Show).c_str(), 0);
        devilAvatarSprite->setPosition(devilAvatarOrgPos);
    }
    updateDevilAttackCD();
    game->_curDevilId = number;
    if (devil->isTreasureAlpaca()) game->_hasTreasureDevilAppeared = true;
    devil->setRewardSet(dynamic_cast<String*>(entry->objectForKey("devilRewardSet")));
    Ref* index = entry->objectForKey("rewardSetIndex");
    // The index may be a text or a number object, and the devil takes an Integer. The text "3" is
    // converted, an Integer passes through, and anything else, including an absent key, ends as
    // null in the cast below.
    if (auto* text = dynamic_cast<String*>(index)) index = Integer::create(std::atoi(text->getCString()));
    devil->setRewardSetIndex(dynamic_cast<Integer*>(index));
}

// Starts the walk only while the moving flag is up. finishMovingAnim lowers that flag at the end,
// so a later call does nothing until it is raised again.
void InGameLayer::moveForward()
{
    if (!GameManager::sharedManager()->_isMovingToNextDevil) return;
    log("InGameLayer::moveForward()");
    setMoveToNextDevilAnim();
}

void InGameLayer::setMoveToNextDevilAnim()
{
    // The next devil is chosen before the walk starts, so its entry is ready when loadNextDevil
    // runs at the end.
    genNextDevilDict();
    if (GameManager::sharedManager()->isLastDevil()) {
        addWarningAlert("battle_inGameWarningAlert.png");
        runAction(MusicFade::create(0.8f, 0.0f, false));
    }
    if (playerAvatarSprite)
        playerAvatarSprite->runAction(CallFunc::create([this] { setPlayerAnim("HeroRunning"); }));
    setTopBgAnim();
    // The tiles, the backgrounds and this call share the same three seconds, so the devil is
    // loaded just as the scenery comes to rest.
    runLater(kWalkSeconds, [this] { finishMovingAnim(); });
}

void InGameLayer::setPlayerAnim(const std::string& name)
{
    if (!playerAvatarSprite) return;
    // Running actions are stopped before the hero is put back at x 60; a move still in progress
    // would otherwise carry him away from there again.
    playerAvatarSprite->stopAllActions();
    playerAvatarSprite->setPositionX(60);
    playerAvatarSprite->runAnimations(name.c_str(), 0);
}

// Tiles `spacing` apart scroll three spacings' worth of road in 3 s, each
// jumping once from the left end to the right end of its row.
void InGameLayer::scrollTiles(Layer* row, float spacing)
{
    if (!row) return;
    const float speed = spacing;  // one spacing per second
    for (int tag = 0; tag < 3; ++tag) {
        Node* tile = row->getChildByTag(tag);
        if (!tile) continue;
        const TileMove& move = kTileMoves[tag];
        // With a spacing of 320, tile 0 goes 160 left in 0.5 s, jumps 960 right and goes 800 left
        // in 2.5 s, a net shift of 0. Tile 1 jumps halfway through and tile 2 after 2.5 s, so the
        // jumps come one spacing apart.
        tile->runAction(Sequence::create(
            MoveBy::create(move.first, Vec2(-speed * move.first, 0)),
            CallFunc::create([tile, spacing] { tile->setPositionX(tile->getPositionX() + 3 * spacing); }),
            MoveBy::create(move.second, Vec2(-speed * move.second, 0))));
    }
}

void InGameLayer::setTopBgAnim()
{
    scrollTiles(topRoadLayer.get(), 320);
    scrollTiles(topFgLayer.get(), 440);
    const float width = Director::getInstance()->getWinSize().width;
    for (Sprite* background : {topBg1.get(), topBg2.get(), topBg3.get()}) {
        if (!background) continue;
        // The backgrounds drift only 31 per walk and wrap before they move, not in the middle as
        // the tiles do. With a width of 320, one at -165 is past -160 and goes to -165 + 960 =
        // 795, behind the other two.
        if (background->getPositionX() < -width / 2) background->setPositionX(background->getPositionX() + 3 * width);
        background->runAction(MoveBy::create(kWalkSeconds, Vec2(-31, 0)));
    }
}

void InGameLayer::finishMovingAnim()
{
    GameManager* game = GameManager::sharedManager();
    if (game->isLastDevil()) {
        SoundManager::sharedManager()->playBGM(BGM_InGameBoss);
        runAction(MusicFade::create(0, SoundManager::sharedManager()->getBMGVolume(), false));
    }
    if (playerAvatarSprite) playerAvatarSprite->runAnimations("HeroIdle", 0);
    // The devil is loaded before the flags change, so whoever sees the arrival flag finds the new
    // devil's data in place.
    loadNextDevil();
    game->_isMovingToNextDevil = false;
    game->_isNewDevilArrived = true;
}
