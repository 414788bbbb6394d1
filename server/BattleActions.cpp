/*
 * Decides the three battle requests: starting a battle, reviving in it and submitting its result.
 * The start checks the place and partner, takes the stamina, rolls the devils and stores them with
 * the battle; the result later pays from that stored battle, so the client only says how it ended.
 * Each change is made on a loaded copy of the player's row and saved near the end, and a refusal
 * returns before that save. The answers are then built from this copy and from what the store
 * holds.
 */
#include "BattleActions.h"

#include "Json.h"
#include "Stamina.h"
#include "Wallet.h"

#include <array>
#include <cstdlib>

namespace gildmarch::server {

namespace {

constexpr int kRandomPlayerCount = 5;
constexpr int32_t kReviveGems = 3;
// The index is the number kept as the battle's result, so the order must stay: 1 and 3 are wins,
// and 3 also pays for the treasure devil.
const std::array<const char*, 5> kResultNames = {"GameResult_None", "GameResult_PlayerWin", "GameResult_DevilWin",
                                                 "GameResult_PlayerWinWithTreasure", "GameResult_GiveUp"};

// Gives -1 for an unknown name. The caller refuses 0 as well, so "GameResult_None" is no valid
// result to submit.
int32_t resultOf(const std::string& name) {
    for (size_t i = 0; i < kResultNames.size(); ++i)
        if (name == kResultNames[i]) return static_cast<int32_t>(i);
    return -1;
}

// Only -1 and 102 count as outside the tutorial; 0 is inside.
bool inTutorial(const PlayerRow& p) { return p.tutorialState != -1 && p.tutorialState != 102; }

// "level12" → 12; 0 for anything else.
int32_t levelNumber(const std::string& key) {
    // Twelve characters leave at most seven digits after "level", so atoi cannot overflow. Fewer
    // than six would mean no digit at all.
    if (key.rfind("level", 0) != 0 || key.size() < 6 || key.size() > 12) return 0;
    for (size_t i = 5; i < key.size(); ++i)
        if (key[i] < '0' || key[i] > '9') return 0;
    return static_cast<int32_t>(std::atoi(key.c_str() + 5));
}

// The client sees the same reason for each of these refusals; the fault tells them apart in the
// log.
ActionOutcome refuse(const std::string& fault) { return ActionOutcome::refuse("UnExpectedError", fault); }

// The tutorial's battles and the checkpoints that lead into each: the hub
// lesson before it (whose start request may overtake its checkpoint's) and
// the battle's own.
bool checkpointAsksFor(int32_t checkpoint, int32_t level) {
    // Each row is a battle, its lesson checkpoint and its own: battle 2 may start at 14 or 20, but
    // not at 15.
    static const std::array<std::array<int32_t, 3>, 4> battles = {{{1, 1, 3}, {2, 14, 20}, {3, 33, 52}, {4, 63, 79}}};
    for (const auto& [n, lesson, own] : battles)
        if (n == level) return checkpoint == lesson || checkpoint == own;
    return false;
}

}  // namespace

bool BattleActions::handles(const std::string& key) {
    return key == "inGame_startSinglePlayBattle" || key == "inGame_revive" || key == "inGame_submitBattleResult";
}

// Call it only for keys that handles accepts: whatever is not a start or a revive is treated as a
// result.
ActionOutcome BattleActions::run(Database& db, const GameRequest& request, int64_t now) const {
    const std::string& key = request.actionKey();
    if (key == "inGame_startSinglePlayBattle") return start(db, request, now);
    if (key == "inGame_revive") return revive(db, request);
    return result(db, request, now);
}

// ---- start --------------------------------------------------------------------

ActionOutcome BattleActions::start(Database& db, const GameRequest& request, int64_t now) const {
    const rapidjson::Value& body = request.body();
    auto friendId = Json::int32(body, "friendId");
    if (!friendId) return refuse("friendId is missing or not an int");
    PlayerStore store(db);
    // Relies on the request naming a stored player.
    PlayerRow p = *store.find(request.playerId());
    std::string fault;
    auto where = place(db, body, p, now, fault);
    if (!where) return refuse(fault);
    if (!partnerAllowed(store, p.playerId, *friendId)) return refuse("friendId is neither a friend nor an offered player");
    if (auto full = Wallet::refuseWhenBackpackFull(store, p)) return *full;

    // The stored stamina is as old as its last save, so what has grown back since is added before
    // the cost is compared. Otherwise a player who has recovered enough would be refused.
    Stamina::State sta = Stamina::regenerate({p.sta, p.staRegenStart}, p.maxSta, now);
    p.sta = sta.sta;
    p.staRegenStart = sta.regenStart;
    if (p.sta < where->level->requireSta) return Wallet::notEnoughStamina(p);
    p.sta -= where->level->requireSta;

    BattleRow battle;
    battle.playerId = p.playerId;
    battle.kind = where->kind;
    battle.levelKey = where->key;
    battle.friendId = *friendId;
    battle.devils = rollDevils(*where->level);
    // Kept with the battle so that a later claim of a treasure win can be checked against what was
    // rolled.
    for (const BattleDevil& d : battle.devils) battle.hasTreasure = battle.hasTreasure || d.treasure;
    // The id comes from the insert and the start answer carries it, so the battle is stored before
    // the answer is written.
    battle.battleId = BattleStore(db).open(battle, now);
    store.saveGameplay(p);
    return ActionOutcome::answer(request.actionKey(), startAnswer(db, battle, p, now));
}

// Finds the level the request asks for and checks that the player may enter it now. An empty
// result comes with the cause in fault.
std::optional<BattleActions::Place> BattleActions::place(Database& db, const rapidjson::Value& body,
                                                         const PlayerRow& p, int64_t now, std::string& fault) const {
    auto levelKey = Json::text(body, "levelKey");
    auto tutorialKey = Json::text(body, "tutorialKey");
    auto dungeonKey = Json::text(body, "dungeonKey");
    // Two keys are refused just like none, so the kind of battle is never ambiguous.
    if (int(levelKey.has_value()) + int(tutorialKey.has_value()) + int(dungeonKey.has_value()) != 1) {
        fault = "needs one of levelKey, tutorialKey and dungeonKey as a string";
        return std::nullopt;
    }
    Place where;
    if (levelKey) {
        // Levels up to the player's progress are open: at progress 12, "level12" can be played and
        // "level13" cannot. A locked level and an unknown one both end as a null level.
        int32_t n = levelNumber(*levelKey);
        where = {"level", *levelKey, n >= 1 && n <= p.progress ? _c.data.level(*levelKey) : nullptr};
        if (!where.level) fault = "levelKey is locked or unknown";
    } else if (tutorialKey) {
        // Outside the tutorial no tutorial battle is given, whatever its key. The level data also
        // depends on the selected hero.
        bool asked = inTutorial(p) && checkpointAsksFor(p.tutorialState, levelNumber(*tutorialKey));
        where = {"tutorial", *tutorialKey, asked ? _c.data.tutorialLevel(p.selectedHero, *tutorialKey) : nullptr};
        if (!where.level) fault = "tutorialKey is not the battle the player's checkpoint asks for";
    } else {
        // The part before the last dash is the event's key, so "a-b-3" asks for event "a-b". A key
        // without a dash counts as not running.
        size_t dash = dungeonKey->rfind('-');
        bool running = dash != std::string::npos && BattleStore(db).isEventRunning(dungeonKey->substr(0, dash), now);
        where = {"dungeon", *dungeonKey, running ? _c.data.dungeon(*dungeonKey) : nullptr};
        if (!where.level) fault = "dungeonKey is not a running event";
    }
    if (!where.level) return std::nullopt;
    return where;
}

// -1 stands for no partner; other values below 1 and the player's own id are refused. payWin
// relies on this when it gives friend points for any id above 0.
bool BattleActions::partnerAllowed(PlayerStore& store, int32_t playerId, int32_t friendId) const {
    if (friendId == -1) return true;
    if (friendId <= 0 || friendId == playerId) return false;
    return store.isFriend(playerId, friendId) || store.wasOffered(playerId, friendId);
}

// Level, reward set and index are copied into the battle, so the payout uses what was rolled. An
// id without devil data is no treasure devil.
BattleDevil BattleActions::battleDevil(const LevelDevil& entry) const {
    const DevilInfo* info = _c.data.devil(entry.devilId);
    return {entry.devilId, entry.level, entry.rewardSet, entry.rewardSetIndex, info && info->treasure};
}

// The level's count of basic devils by weighted draw (a treasure devil never
// first and at most once), then its bosses in order.
std::vector<BattleDevil> BattleActions::rollDevils(const LevelInfo& level) const {
    std::vector<BattleDevil> devils;
    bool treasureShown = false;
    for (int32_t i = 0; i < level.basicCount; ++i) {
        int64_t total = 0;
        // Each candidate is stored with the running total of chances up to and including its own.
        std::vector<std::pair<int64_t, const LevelDevil*>> takingPart;
        for (const LevelDevil& entry : level.basics) {
            const DevilInfo* info = _c.data.devil(entry.devilId);
            bool treasure = info && info->treasure;
            // Excluded before the sum, so the other devils share the whole range of the draw.
            if (treasure && (i == 0 || treasureShown)) continue;
            // A negative chance counts as 0, which keeps the running totals from falling.
            total += std::max<int32_t>(entry.chance, 0);
            takingPart.push_back({total, &entry});
        }
        // With nothing left to draw, the basics end early and the bosses still follow.
        if (total <= 0) break;
        // Adding 1 keeps r above 0, so an entry of chance 0 is never picked. Chances 30, 0 and 70
        // give totals 30, 30 and 100: r up to 30 takes the first, 31 to 100 the third. The sum is
        // 64 bits wide and is capped to fit the generator's 32-bit bound.
        int64_t r = static_cast<int64_t>(_c.random.below(static_cast<uint32_t>(std::min<int64_t>(total, UINT32_MAX)))) + 1;
        for (auto [runningTotal, entry] : takingPart) {
            if (runningTotal < r) continue;
            devils.push_back(battleDevil(*entry));
            treasureShown = treasureShown || devils.back().treasure;
            break;
        }
    }
    for (const LevelDevil& boss : level.bosses) devils.push_back(battleDevil(boss));
    return devils;
}

// Splits the battle's single devil list into the two lists of the answer. This works because
// rollDevils puts the bosses last. The player's row must already have the stamina cost taken off.
std::string BattleActions::startAnswer(Database& db, const BattleRow& battle, const PlayerRow& p, int64_t now) const {
    rapidjson::StringBuffer buffer;
    JsonWriter w(buffer);
    w.StartObject();
    Json::intMember(w, "battleId", battle.battleId);
    Json::boolMember(w, "isDungeonGame", battle.kind == "dungeon");
    Json::textMember(w, "levelKey", battle.levelKey);
    const LevelInfo* level = battle.kind == "dungeon"    ? _c.data.dungeon(battle.levelKey)
                             : battle.kind == "tutorial" ? _c.data.tutorialLevel(p.selectedHero, battle.levelKey)
                                                         : _c.data.level(battle.levelKey);
    size_t bosses = level ? level->bosses.size() : 0;
    // Seven devils with two bosses leave five basics. The min keeps the unsigned subtraction from
    // wrapping should the level name more bosses than the battle holds.
    size_t basics = battle.devils.size() - std::min(bosses, battle.devils.size());
    for (int list = 0; list < 2; ++list) {
        Json::key(w, list == 0 ? "basicDevilDataAry" : "bossDevilDataAry");
        w.StartArray();
        for (size_t i = list == 0 ? 0 : basics; i < (list == 0 ? basics : battle.devils.size()); ++i) {
            const BattleDevil& d = battle.devils[i];
            // Fits "devil", the ten digits of the largest int32 and the final null; 42 becomes
            // "devil0042".
            char key[16];
            std::snprintf(key, sizeof key, "devil%04d", d.devilId);
            w.StartObject();
            Json::textMember(w, "devilID", key);
            Json::intMember(w, "devilLevel", d.level);
            Json::textMember(w, "devilRewardSet", d.rewardSet);
            Json::intMember(w, "rewardSetIndex", d.rewardSetIndex);
            w.EndObject();
        }
        w.EndArray();
    }
    Json::key(w, "curBooster");
    BattleStore(db).writeBooster(w, battle.levelKey, now);
    Json::intMember(w, "playerSta", p.sta);
    Json::intMember(w, "playerStartStaRegenTime", p.staRegenStart);
    w.EndObject();
    return Json::finish(buffer);
}

// ---- revive -------------------------------------------------------------------

ActionOutcome BattleActions::revive(Database& db, const GameRequest& request) const {
    // The request names no battle; the player's open one is enough. The battle itself is not
    // changed, so each revive costs the same.
    if (!BattleStore(db).openBattle(request.playerId())) return refuse("no open battle to revive in");
    PlayerStore store(db);
    PlayerRow p = *store.find(request.playerId());
    if (auto refused = Wallet::charge(p, "gem", kReviveGems)) return *refused;
    store.saveGameplay(p);
    rapidjson::StringBuffer buffer;
    JsonWriter w(buffer);
    w.StartObject();
    Json::intMember(w, "curGem", p.gem);
    w.EndObject();
    return ActionOutcome::answer(request.actionKey(), Json::finish(buffer));
}

// ---- result -------------------------------------------------------------------

ActionOutcome BattleActions::result(Database& db, const GameRequest& request, int64_t now) const {
    auto battleId = Json::int32(request.body(), "battleId");
    auto resultName = Json::text(request.body(), "gameResult");
    int32_t gameResult = resultName ? resultOf(*resultName) : -1;
    // 0 is refused together with the -1 of an unknown name.
    if (!battleId || gameResult <= 0) return refuse("battleId or gameResult is missing or unknown");
    BattleStore battles(db);
    auto battle = battles.find(request.playerId(), *battleId);
    if (!battle) return refuse("not a battle of this player");
    // Checked before the open state, so a result sent twice gets an answer instead of a refusal.
    if (battle->state == "closed") return closedAgain(db, *battle, now);
    if (battle->state != "open") return refuse("the battle was left for a newer one");
    // The claim is held against the devils rolled at the start, not against anything the client
    // sends.
    if (gameResult == 3 && !battle->hasTreasure) return refuse("no treasure devil in this battle");

    PlayerStore store(db);
    PlayerRow p = *store.find(request.playerId());
    // Regeneration comes before the payout, because a level-up sets both stamina and its start
    // time anew and must have the last word.
    Stamina::State sta = Stamina::regenerate({p.sta, p.staRegenStart}, p.maxSta, now);
    p.sta = sta.sta;
    p.staRegenStart = sta.regenStart;
    bool won = gameResult == 1 || gameResult == 3;
    Winnings winnings;
    if (won) {
        winnings = payWin(db, *battle, gameResult == 3, p);
        addPlayerExp(p, winnings.exp, now);
    }
    store.saveGameplay(p);
    // New players are offered before the answer is built, since resultAnswer reads the offered
    // list back from the store.
    store.offerRandomPlayers(p.playerId, kRandomPlayerCount);
    ActionOutcome outcome = ActionOutcome::answer(request.actionKey(), resultAnswer(db, p, won, winnings));
    // The winnings are stored with the closed battle so that closedAgain can report them later. A
    // lost battle is closed too.
    BattleRow closed = *battle;
    closed.result = gameResult;
    closed.earnedGold = winnings.gold;
    closed.earnedExp = winnings.exp;
    closed.firstClear = winnings.firstClear;
    closed.allClear = winnings.allClear;
    BattleStore(db).close(closed, now);
    return outcome;
}

// A result sent again for a closed battle (not a resend, which the answer
// log answers) pays nothing again: the battle's winnings over the player's
// state of now.
ActionOutcome BattleActions::closedAgain(Database& db, const BattleRow& battle, int64_t now) const {
    // The regenerated stamina serves the answer only. Nothing is saved here, and the stored value
    // and start time still lead to the same result later.
    PlayerRow p = *PlayerStore(db).find(battle.playerId);
    Stamina::State sta = Stamina::regenerate({p.sta, p.staRegenStart}, p.maxSta, now);
    p.sta = sta.sta;
    p.staRegenStart = sta.regenStart;
    Winnings paid{battle.earnedGold, battle.earnedExp, battle.firstClear, battle.allClear};
    return ActionOutcome::answer("inGame_submitBattleResult", resultAnswer(db, p, battle.won(), paid));
}

// Changes the caller's row, which the caller must save; cards go through the store. Experience is
// only summed up here, and result hands it to addPlayerExp.
BattleActions::Winnings BattleActions::payWin(Database& db, const BattleRow& battle, bool withTreasure,
                                              PlayerRow& p) const {
    PlayerStore store(db);
    Winnings won;
    // A tutorial battle pays once: when it is the player's next level, whose
    // win moves the progress on.
    if (battle.kind == "tutorial" && levelNumber(battle.levelKey) != p.progress) return won;
    // A treasure devil pays only when it was beaten.
    for (const BattleDevil& d : battle.devils)
        if (!d.treasure || withTreasure) payDevil(store, d, p, won);
    // payDevil only adds to the sum, so the gold reaches the player once, after the last devil.
    p.gold = Wallet::add(p.gold, won.gold);
    // Must follow the tutorial check above, because it raises the progress that check compares
    // with.
    won.firstClear = firstClear(db, battle, p, won.allClear);
    // Clear rewards stay out of won.gold: the answer lists them apart from the earned gold.
    if (won.firstClear) Wallet::pay(p, _c.settings.gameplay.firstClearReward.itemKey, _c.settings.gameplay.firstClearReward.amount);
    if (won.allClear) Wallet::pay(p, _c.settings.gameplay.allClearReward.itemKey, _c.settings.gameplay.allClearReward.amount);
    // Friend points are for a partner only; -1 means the player fought alone.
    if (battle.friendId > 0) p.friendPoint = Wallet::add(p.friendPoint, PlayerStore::kFriendPointsPerDay);
    return won;
}

// The reward set adds a card, extra gold or an element card; gold and experience for the kill come
// on top, whatever the set.
void BattleActions::payDevil(PlayerStore& store, const BattleDevil& d, PlayerRow& p, Winnings& won) const {
    switch (GameRules::rewardSetType(d.rewardSet)) {
    case 1:
        // The card's level is held between 1 and the devil's highest: a parameter of 9 with a
        // maximum of 5 gives 5. The inner max is needed because clamp is undefined when its upper
        // bound is below the lower.
        if (const DevilInfo* info = _c.data.devil(d.devilId))
            store.addCard(p, d.devilId, 1, std::clamp(_c.rules.rewardParam(d.rewardSet, 0), 1, std::max(info->maxLevel, 1)));
        break;
    case 2: won.gold += _c.rules.rewardParam(d.rewardSet, 0); break;
    case 3: {
        // A negative index, meaning none was set, reads the first parameter. An element without
        // card data gives no card.
        int32_t element = _c.rules.rewardParam(d.rewardSet, std::max(d.rewardSetIndex, 0));
        if (_c.data.elementCard(element)) store.addCard(p, element, 2, 1);
        break;
    }
    default: break;
    }
    won.gold += _c.rules.killedDevilGold(d.level);
    won.exp += _c.rules.killedDevilExp(d.level);
}

// A first clear of the progress level raises the progress; a dungeon
// difficulty cleared for the first time counts toward the all-clear.
bool BattleActions::firstClear(Database& db, const BattleRow& battle, PlayerRow& p, bool& allClear) const {
    // Set first, so the caller gets a definite value on each way out.
    allClear = false;
    if (battle.kind == "dungeon") {
        BattleStore battles(db);
        std::string eventKey = battle.levelKey.substr(0, battle.levelKey.rfind('-'));
        // The count is read only when this win was newly marked, and must be exactly 6. Repeating
        // a difficulty after that does not bring the all-clear reward again.
        allClear = battles.markDungeonClear(p.playerId, battle.levelKey) &&
                   battles.dungeonClearCount(p.playerId, eventKey) == 6;
        // Dungeons never raise the progress and never bring the first-clear reward.
        return false;
    }
    // Replaying level 5 at progress 12 still pays for its devils, but is no first clear.
    if (levelNumber(battle.levelKey) != p.progress) return false;
    p.progress = Wallet::add(p.progress, 1);
    return true;
}

// Experience is a running total that level-ups do not use up, so one win can lift several levels.
// If levels 1 and 2 end at 100 and 250, a total of 260 takes level 1 to 3. At the highest rank
// experience still grows, but the level stays.
void BattleActions::addPlayerExp(PlayerRow& p, int64_t exp, int64_t now) const {
    p.exp = Wallet::add(p.exp, exp);
    int32_t before = p.level;
    int32_t maxRank = std::max(_c.data.playerCurves().maxRank, 1);
    while (p.level < maxRank && p.exp >= _c.rules.playerLevelUpExp(p.level)) ++p.level;
    // Without a new level, stamina and limits stay as they are.
    if (p.level == before) return;
    // The new limit has to be set before the refill below reads it. Stamina already above the
    // limit is kept: 120 stays 120 at a limit of 100.
    p.maxSta = _c.rules.maxStaminaForLevel(p.level);
    p.maxCost = _c.rules.maxCostForLevel(p.level);
    p.sta = std::max(p.sta, p.maxSta);  // a level-up refills the stamina
    p.staRegenStart = now;
}

// A null reward is written as JSON null, so a win's answer has both reward members whether they
// were earned or not.
void BattleActions::writeReward(JsonWriter& w, const char* name, const ClearReward* reward) {
    Json::key(w, name);
    if (!reward) {
        w.Null();
        return;
    }
    w.StartObject();
    Json::textMember(w, "itemKey", reward->itemKey);
    Json::intMember(w, "amount", reward->amount);
    w.EndObject();
}

// Numbers come from the given row, which may hold unsaved changes, while cards, friends and
// offered players are read from the store. Those must be written before this is called.
std::string BattleActions::resultAnswer(Database& db, const PlayerRow& p, bool won, const Winnings& winnings) const {
    PlayerStore store(db);
    rapidjson::StringBuffer buffer;
    JsonWriter w(buffer);
    w.StartObject();
    Json::intMember(w, "curGem", p.gem);
    Json::intMember(w, "curGold", p.gold);
    Json::intMember(w, "playerSta", p.sta);
    Json::intMember(w, "playerCurMaxSta", p.maxSta);
    Json::intMember(w, "playerCurMaxCost", p.maxCost);
    Json::key(w, "devilCardData");
    store.writeOwnedCards(w, p.playerId);
    Json::intMember(w, "playerProgress", p.progress);
    Json::intMember(w, "playerLevel", p.level);
    Json::intMember(w, "playerExp", p.exp);
    Json::intMember(w, "curFriendPoint", p.friendPoint);
    Json::key(w, "randomPlayerArray");
    store.writeOfferedPlayers(w, p.playerId);
    Json::key(w, "friendInfo");
    store.writeFriends(w, p.playerId);
    // After a loss the members about winnings are absent rather than zero.
    if (won) {
        Json::intMember(w, "curEarnedGold", winnings.gold);
        Json::intMember(w, "curEarnedExp", winnings.exp);
        Json::boolMember(w, "isFirstClear", winnings.firstClear);
        Json::boolMember(w, "isFirstAllClear", winnings.allClear);
        writeReward(w, "firstClearReward", winnings.firstClear ? &_c.settings.gameplay.firstClearReward : nullptr);
        writeReward(w, "allClearReward", winnings.allClear ? &_c.settings.gameplay.allClearReward : nullptr);
    }
    w.EndObject();
    return Json::finish(buffer);
}

}  // namespace gildmarch::server
