/*
 * Carries out the card room requests on a player's cards, team and heroes. An action reads the
 * body, loads the player row and the cards or heroes as copies, and makes its checks on those; a
 * refusal comes before the first write to the store. After that it stores the changed cards or
 * heroes, saves the player row last, and builds the answer. Answers that list cards or heroes read
 * them from the store again, so they must be built after the writes.
 */
#include "CardRoomActions.h"

#include "Json.h"
#include "Wallet.h"

#include <algorithm>
#include <functional>
#include <map>
#include <set>

namespace gildmarch::server {

namespace {

constexpr int32_t kHeroUnlockGems = 10;
constexpr int32_t kHeroMaxLevel = 50;
constexpr int32_t kFeederCount = 3;
// Slots run from 0 to 4; a card outside the team has a negative selectedPos.
constexpr int32_t kTeamSlots = 5;

// The common error code for requests that do not fit the data. Refusals with a code of their own,
// such as DevilCardIsMax, call ActionOutcome::refuse directly.
ActionOutcome refuse(const std::string& fault) { return ActionOutcome::refuse("UnExpectedError", fault); }

// The pointer leads into the given list and is good only while that list lives unchanged; it is
// null when the uid is not in it.
const OwnedCardRow* cardOf(const std::vector<OwnedCardRow>& cards, int32_t uid) {
    auto it = std::find_if(cards.begin(), cards.end(), [uid](const OwnedCardRow& c) { return c.uid == uid; });
    return it == cards.end() ? nullptr : &*it;
}

// Every uid owned and named once.
bool ownedAndDistinct(const std::vector<int32_t>& uids, const std::vector<OwnedCardRow>& cards) {
    // A second insert of the same uid reports false, so 7, 9, 7 fails at the third entry. An empty
    // list passes.
    std::set<int32_t> seen;
    for (int32_t uid : uids)
        if (!cardOf(cards, uid) || !seen.insert(uid).second) return false;
    return true;
}

// A separate copy for the rules to work on; changes made to it do not reach the stored row by
// themselves.
RuleCard ruleCard(const OwnedCardRow& c) { return {c.itemId, c.itemType, c.level, c.exp}; }

}  // namespace

// The keys here must match the branches of run().
bool CardRoomActions::handles(const std::string& key) {
    return key == "playerSetting_upgradeDevilCard" || key == "playerSetting_devilEvolution" ||
           key == "playerSetting_sellItem" || key == "playerSetting_synchronizePlayerDevilData" ||
           key == "playerSetting_unlockHero" || key == "playerSetting_levelUpHero";
}

ActionOutcome CardRoomActions::run(Database& db, const GameRequest& request) const {
    const std::string& key = request.actionKey();
    if (key == "playerSetting_upgradeDevilCard") return upgrade(db, request);
    if (key == "playerSetting_devilEvolution") return evolve(db, request);
    if (key == "playerSetting_sellItem") return sell(db, request);
    if (key == "playerSetting_synchronizePlayerDevilData") return synchronizeTeam(db, request);
    if (key == "playerSetting_unlockHero") return unlockHero(db, request);
    // There is no test for the last key: whatever the branches above did not take becomes a hero
    // level-up. Call run() only with a key handles() accepts, and give a new key its branch above
    // this line.
    return levelUpHero(db, request);
}

// Gold comes from the row passed in and the cards from the store, so changed cards must be stored
// before this is called.
std::string CardRoomActions::cardsAnswer(PlayerStore& store, const PlayerRow& p,
                                         const std::function<void(JsonWriter&)>& more) const {
    rapidjson::StringBuffer buffer;
    JsonWriter w(buffer);
    w.StartObject();
    Json::intMember(w, "curGold", p.gold);
    // May be empty, as for a sale, and calling an empty function would throw.
    if (more) more(w);
    Json::key(w, "devilCardData");
    store.writeOwnedCards(w, p.playerId);
    w.EndObject();
    return Json::finish(buffer);
}

// Turns three other cards into experience for one devil card, for gold. The feeders are used up,
// and the answer names the experience and the hand they made.
ActionOutcome CardRoomActions::upgrade(Database& db, const GameRequest& request) const {
    auto target = Json::int32(request.body(), "upgradingItem");
    auto feeders = Json::intList(request.body(), "upgradeElementAry", kMaxRequestList);
    if (!target || !feeders) return refuse("upgradingItem or upgradeElementAry is missing or mistyped");
    PlayerStore store(db);
    PlayerRow p = *store.find(request.playerId());
    std::vector<OwnedCardRow> cards = store.ownedCards(p.playerId);
    const OwnedCardRow* card = cardOf(cards, *target);
    // Null covers three cases at once: the uid is not the player's, the card is not a devil, or
    // the general data does not know the devil.
    const DevilInfo* info = card && card->itemType == 1 ? _c.data.devil(card->itemId) : nullptr;
    if (!info) return refuse("upgradingItem is not a devil card of this player");
    if (card->level >= info->maxLevel) return ActionOutcome::refuse("DevilCardIsMax", "the card is at its maximum level");
    // The target must not feed itself: it would be updated and then removed with the feeders
    // below.
    if (feeders->size() != kFeederCount || !ownedAndDistinct(*feeders, cards) ||
        std::count(feeders->begin(), feeders->end(), *target) > 0)
        return refuse("an upgrade takes three distinct other cards of this player");
    std::vector<RuleCard> materials;
    for (int32_t uid : *feeders) {
        // Not null here, since ownedAndDistinct() has found each feeder in the same list.
        const OwnedCardRow* feeder = cardOf(cards, uid);
        if (feeder->selectedPos >= 0) return refuse("a feeder is in the team");
        materials.push_back(ruleCard(*feeder));
    }
    // The price goes by the level before the upgrade. This is the last step that can refuse, so
    // cards are changed and removed only once the charge has gone through.
    if (auto refused = Wallet::charge(p, "gold", GameRules::upgradeGold(card->level, info->rarity))) return *refused;

    int32_t earned = _c.rules.feedExp(materials);
    // The hand serves the answer, as upgradeBonus; the experience added to the card is what
    // feedExp() returned.
    int32_t hand = _c.rules.materialsHand(materials);
    RuleCard upgraded = ruleCard(*card);
    _c.rules.addCardExp(upgraded, earned);
    // Starting from the whole row keeps the uid, the item and the team slot; the rules supply just
    // level and experience.
    OwnedCardRow changed = *card;
    changed.level = upgraded.level;
    changed.exp = upgraded.exp;
    store.updateCard(p.playerId, changed);
    for (int32_t uid : *feeders) store.removeCard(p.playerId, uid);
    store.saveGameplay(p);
    return ActionOutcome::answer(request.actionKey(), cardsAnswer(store, p, [&](JsonWriter& w) {
                                     Json::intMember(w, "curUpgradeEarnedExp", earned);
                                     Json::textMember(w, "upgradeBonus", GameRules::handName(hand));
                                 }));
}

// Turns a devil card at its maximum level into its next form, for gold and one free element card
// for each of three material groups.
ActionOutcome CardRoomActions::evolve(Database& db, const GameRequest& request) const {
    auto uid = Json::int32(request.body(), "itemUid");
    if (!uid) return refuse("itemUid is missing or not an int");
    PlayerStore store(db);
    PlayerRow p = *store.find(request.playerId());
    std::vector<OwnedCardRow> cards = store.ownedCards(p.playerId);
    const OwnedCardRow* card = cardOf(cards, *uid);
    const DevilInfo* info = card && card->itemType == 1 ? _c.data.devil(card->itemId) : nullptr;
    if (!info) return refuse("itemUid is not a devil card of this player");
    // The level must have reached the maximum, and an evolveId of 0 or less means there is no next
    // form. The next form must also be in the general data, or the player would end up with a card
    // the other actions cannot look up.
    if (card->level < info->maxLevel || info->evolveId <= 0 || !_c.data.devil(info->evolveId))
        return refuse("the card is not ready to evolve");
    // The three materials: the number, suit and attribute element cards of the devil.
    std::vector<int32_t> elementIds;
    // Holds the uids to remove, while elementIds holds the item ids the answer reports.
    std::vector<int32_t> consumed;
    for (int32_t group : {1, 2, 4}) {
        int32_t element = _c.rules.evolveMaterialFor(card->itemId, group);
        // Takes the first matching card that is neither in the team nor already taken for an
        // earlier group. If two groups ask for the same element and the player owns it as uids 11
        // and 12, the first group takes 11 and the second 12; with 11 alone the evolution is
        // refused.
        auto owned = std::find_if(cards.begin(), cards.end(), [&](const OwnedCardRow& c) {
            return c.itemType == 2 && c.itemId == element && c.selectedPos < 0 &&
                   std::count(consumed.begin(), consumed.end(), c.uid) == 0;
        });
        // A negative element means the rules gave no material for this group.
        if (element < 0 || owned == cards.end()) return refuse("an evolution material is missing");
        elementIds.push_back(element);
        consumed.push_back(owned->uid);
    }
    // Both figures belong to the form before the evolution, as info still points at the old devil.
    if (auto refused = Wallet::charge(p, "gold", GameRules::evolveGold(info->rarity, info->maxLevel))) return *refused;

    OwnedCardRow evolved = *card;  // keeps its unique id and team slot
    evolved.itemId = info->evolveId;
    evolved.level = 1;
    evolved.exp = 0;
    store.updateCard(p.playerId, evolved);
    // The new form counts as obtained although it came from an evolution.
    store.markObtained(p.playerId, evolved.itemId);
    for (int32_t used : consumed) store.removeCard(p.playerId, used);
    store.saveGameplay(p);
    return ActionOutcome::answer(request.actionKey(), cardsAnswer(store, p, [&](JsonWriter& w) {
                                     Json::intMember(w, "evolveItemId", evolved.itemId);
                                     Json::key(w, "evolveElementAry");
                                     w.StartArray();
                                     for (int32_t id : elementIds) w.Int(id);
                                     w.EndArray();
                                 }));
}

// Sells the named cards for the sum of their prices. The first loop checks and prices the whole
// list and the second removes, so a refusal halfway through leaves all cards in place.
ActionOutcome CardRoomActions::sell(Database& db, const GameRequest& request) const {
    auto uids = Json::intList(request.body(), "sellItemAry", kMaxRequestList);
    if (!uids) return refuse("sellItemAry is missing or mistyped");
    PlayerStore store(db);
    PlayerRow p = *store.find(request.playerId());
    std::vector<OwnedCardRow> cards = store.ownedCards(p.playerId);
    if (!ownedAndDistinct(*uids, cards)) return refuse("sellItemAry names a card twice or not of this player");
    // Summed in 64 bits, since a long list of cards could exceed 32.
    int64_t price = 0;
    for (int32_t uid : *uids) {
        const OwnedCardRow* c = cardOf(cards, uid);
        if (c->selectedPos >= 0) return refuse("a card for sale is in the team");
        if (c->itemType == 2) {
            const ElementCardInfo* e = _c.data.elementCard(c->itemId);
            // An element card has a flat price. A card missing from the general data adds nothing
            // but is still sold.
            price += e ? e->gold : 0;
        } else {
            const DevilInfo* d = _c.data.devil(c->itemId);
            // A devil's price grows with its level: a soldGold of 30 at level 4 adds 120. The cast
            // comes before the multiplication so that the product is 64 bits wide too.
            price += d ? static_cast<int64_t>(d->soldGold) * c->level : 0;
        }
    }
    for (int32_t uid : *uids) store.removeCard(p.playerId, uid);
    p.gold = Wallet::add(p.gold, price);
    store.saveGameplay(p);
    return ActionOutcome::answer(request.actionKey(), cardsAnswer(store, p, {}));
}

// Takes over the selected hero and the team together. The whole body is read before the database
// is touched, and both hero and team must pass before either is stored.
ActionOutcome CardRoomActions::synchronizeTeam(Database& db, const GameRequest& request) const {
    const rapidjson::Value& body = request.body();
    auto hero = Json::int32(body, "curSelectedHero");
    const rapidjson::Value* list = Json::member(body, "equipmentAry");
    // The level has to be present and an int for the body to count as well formed, though its
    // value is not used.
    if (!hero || !Json::int32(body, "curSelectedHeroLevel") || !list || !list->IsArray() ||
        list->Size() > kMaxRequestList)
        return refuse("curSelectedHero, curSelectedHeroLevel or equipmentAry is missing or mistyped");
    std::vector<std::pair<int32_t, int32_t>> team;
    for (const auto& entry : list->GetArray()) {
        auto uid = Json::int32(entry, "itemUid");
        auto pos = Json::int32(entry, "selectedPos");
        if (!uid || !pos) return refuse("a team entry needs itemUid and selectedPos");
        team.push_back({*uid, *pos});
    }
    PlayerStore store(db);
    PlayerRow p = *store.find(request.playerId());
    std::vector<HeroCardRow> heroes = store.heroCards(p.playerId);
    // The number is looked up among the player's own hero cards, so one outside their types finds
    // nothing.
    auto chosen = std::find_if(heroes.begin(), heroes.end(), [&](const HeroCardRow& h) { return h.type == *hero; });
    if (chosen == heroes.end()) return refuse("curSelectedHero is not 1 to 4");
    // The hero level is the server's own; the one sent is not taken.
    if (!chosen->unlocked) return ActionOutcome::refuse("HeroCardLocked", "the hero card is locked");
    // A value here is the reason for refusing; nothing means the team is in order.
    if (auto fault = teamFault(team, store.ownedCards(p.playerId), p)) return refuse(*fault);
    store.setTeam(p.playerId, team);
    p.selectedHero = *hero;
    store.saveGameplay(p);
    return ActionOutcome::answer(request.actionKey(), "{}");
}

// Checks a team against the stored cards and returns the first fault. Slots may be left empty, so
// cards in 0 and 3 alone will do.
std::optional<std::string> CardRoomActions::teamFault(const std::vector<std::pair<int32_t, int32_t>>& team,
                                                      const std::vector<OwnedCardRow>& cards,
                                                      const PlayerRow& p) const {
    std::set<int32_t> uids, slots;
    int64_t cost = 0;
    for (auto [uid, pos] : team) {
        const OwnedCardRow* c = cardOf(cards, uid);
        if (!c || c->itemType != 1) return "a team card is not a devil card of this player";
        // The sets catch repeats: with uid 11 in slot 0, neither uid 12 in slot 0 nor uid 11 in
        // slot 1 is accepted.
        if (pos < 0 || pos >= kTeamSlots || !slots.insert(pos).second || !uids.insert(uid).second)
            return "team slots must be 0 to 4, each card and slot once";
        // The cost uses the item and level of the stored card, as the request names just uid and
        // slot.
        cost += _c.rules.devilCardCost(c->itemId, c->level);
    }
    // The limit itself is allowed: with a maxCost of 20, a team costing 20 passes and one costing
    // 21 does not.
    if (cost > p.maxCost) return "the team costs more than the player's limit";
    return std::nullopt;
}

// The lock is checked before the charge, so asking again for an unlocked hero costs no gems.
ActionOutcome CardRoomActions::unlockHero(Database& db, const GameRequest& request) const {
    PlayerStore store(db);
    PlayerRow p = *store.find(request.playerId());
    auto hero = heroOf(store, p.playerId, request.body(), "unlockHeroCardType");
    if (!hero) return refuse("unlockHeroCardType is missing or not 1 to 4");
    if (hero->unlocked) return ActionOutcome::refuse("HeroCardUnLocked", "the hero card is unlocked already");
    if (auto refused = Wallet::charge(p, "gem", kHeroUnlockGems)) return *refused;
    hero->unlocked = true;
    store.setHeroCard(p.playerId, *hero);
    store.saveGameplay(p);
    return ActionOutcome::answer(request.actionKey(), heroAnswer(store, p.playerId, "curGem", p.gem));
}

ActionOutcome CardRoomActions::levelUpHero(Database& db, const GameRequest& request) const {
    PlayerStore store(db);
    PlayerRow p = *store.find(request.playerId());
    auto hero = heroOf(store, p.playerId, request.body(), "curHeroCardType");
    if (!hero) return refuse("curHeroCardType is missing or not 1 to 4");
    if (!hero->unlocked) return ActionOutcome::refuse("HeroCardLocked", "the hero card is locked");
    if (hero->level >= kHeroMaxLevel) return ActionOutcome::refuse("HeroCardIsMax", "the hero card is at level 50");
    // Priced by the level the hero is leaving, so the charge must stay ahead of the increment. The
    // last step that can be bought is from 49 to 50.
    if (auto refused = Wallet::charge(p, "friendPoint", _c.rules.heroLevelUpPrice(hero->level))) return *refused;
    ++hero->level;
    store.setHeroCard(p.playerId, *hero);
    store.saveGameplay(p);
    return ActionOutcome::answer(request.actionKey(), heroAnswer(store, p.playerId, "curFriendPoint", p.friendPoint));
}

// Returns a copy, so a change to it lasts only once setHeroCard() has stored it. A missing member,
// a wrong type and an unknown hero all give nothing, and the callers refuse them alike.
std::optional<HeroCardRow> CardRoomActions::heroOf(PlayerStore& store, int32_t playerId, const rapidjson::Value& body,
                                                   const char* member) {
    auto type = Json::int32(body, member);
    if (!type) return std::nullopt;
    for (const HeroCardRow& hero : store.heroCards(playerId))
        if (hero.type == *type) return hero;
    return std::nullopt;
}

// The caller names the balance member, curGem or curFriendPoint, after what was spent. The hero
// must be stored first, since the cards are read from the store.
std::string CardRoomActions::heroAnswer(PlayerStore& store, int32_t playerId, const char* balanceName,
                                        int32_t balance) {
    rapidjson::StringBuffer buffer;
    JsonWriter w(buffer);
    w.StartObject();
    Json::intMember(w, balanceName, balance);
    Json::key(w, "heroCardData");
    store.writeHeroCards(w, playerId);
    w.EndObject();
    return Json::finish(buffer);
}

}  // namespace gildmarch::server
