/*
 * Stores a player's open draw as one open_draws row, found by player id and draw key, with its
 * offers packed into a JSON array in offers_json. The member names that save writes are the ones
 * find reads back, so both have to change together.
 */
#include "DrawStore.h"

#include "Json.h"

namespace gildmarch::server {

std::optional<OpenDraw> DrawStore::find(int32_t playerId, const std::string& drawKey) {
    Statement s = _db.prepare(
        "SELECT offers_json, next_index, free_picks FROM open_draws WHERE player_id = ? AND draw_key = ?");
    s.bindAll(playerId, drawKey);
    if (!s.step()) return std::nullopt;
    OpenDraw draw;
    draw.drawKey = drawKey;
    std::string text = s.text(0);
    rapidjson::Document doc;
    doc.Parse(text.c_str(), text.size());
    // Text that does not parse, or is no array, leaves offers empty, yet the draw is still
    // returned with its counters. A member that yields no int falls back to type 1, id 0 or level
    // 1.
    if (!doc.HasParseError() && doc.IsArray())
        for (const auto& e : doc.GetArray())
            draw.offers.push_back({Json::int32(e, "itemType").value_or(1), Json::int32(e, "itemId").value_or(0),
                                   Json::int32(e, "itemLv").value_or(1)});
    draw.nextIndex = s.int32(1);
    draw.freePicks = s.int32(2);
    return draw;
}

void DrawStore::save(int32_t playerId, const OpenDraw& draw) {
    rapidjson::StringBuffer buffer;
    JsonWriter w(buffer);
    w.StartArray();
    for (const DrawOffer& o : draw.offers) {
        w.StartObject();
        Json::intMember(w, "itemType", o.itemType);
        Json::intMember(w, "itemId", o.itemId);
        Json::intMember(w, "itemLv", o.itemLv);
        w.EndObject();
    }
    w.EndArray();
    _db.prepare(
           "INSERT OR REPLACE INTO open_draws (player_id, draw_key, offers_json, next_index, free_picks) "
           "VALUES (?, ?, ?, ?, ?)")
        .bindAll(playerId, draw.drawKey, Json::finish(buffer), draw.nextIndex, draw.freePicks)
        .run();
}

void DrawStore::close(int32_t playerId, const std::string& drawKey) {
    // Closing a draw that has no row deletes nothing, so a repeated close does no harm.
    _db.prepare("DELETE FROM open_draws WHERE player_id = ? AND draw_key = ?").bindAll(playerId, drawKey).run();
}

}  // namespace gildmarch::server
