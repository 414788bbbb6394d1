/*
 * Checks the JSON of scene files strictly and gathers what it finds as lines of text. checkFolder
 * hands each file to checkFile, which reads it and passes the content to checkText; that clears
 * the state left by the file before, parses, and starts checkDocument. From there the node tree is
 * walked first and the timelines second, because a track may only name an id that the walk has
 * already put into _ids. Element paths are built on the way down, and error() joins them with the
 * file's name.
 */
#include "SceneChecker.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <rapidjson/document.h>
#include <rapidjson/error/en.h>
#include <sstream>

#include "scenefile/SceneValue.h"
#include "scenefile/TimelineEasing.h"
#include "scenefile/TimelineTrack.h"

using engine::SceneValue;

namespace {
// Keys that each kind of object may hold, for checkKeys. A missing key goes unnoticed there, so
// the check of each kind asks for the ones it needs.
const std::vector<const char*> DOCUMENT_KEYS = {"format", "version", "root", "timelines"};
const std::vector<const char*> NODE_KEYS = {"class", "id", "member", "properties", "customProperties", "children"};
// An embedded scene takes a "file" but neither children nor custom properties, so on a "SceneFile"
// node those two are reported as unknown keys.
const std::vector<const char*> EMBEDDED_KEYS = {"class", "id", "member", "properties", "file"};
const std::vector<const char*> MEMBER_KEYS = {"name", "target"};
const std::vector<const char*> CALLBACK_KEYS = {"selector", "target"};
const std::vector<const char*> CONTROL_KEYS = {"selector", "target", "events"};
const std::vector<const char*> TIMELINE_KEYS = {"name", "duration", "autoPlay", "next", "tracks", "callbacks", "sounds"};
const std::vector<const char*> TRACK_KEYS = {"node", "property", "keyframes"};
const std::vector<const char*> KEYFRAME_KEYS = {"time", "value", "easing", "rate", "period"};
const std::vector<const char*> CALLBACK_KEYFRAME_KEYS = {"time", "selector", "target"};
const std::vector<const char*> SOUND_KEYFRAME_KEYS = {"time", "file", "volume"};

// What a value must convert to. Text refuses the empty string and AnyText takes it; HAlign, VAlign
// and Direction are texts from a fixed set of words.
enum class Shape { Vec2, Size, Rect, Scale, Number, Bool, Int, Opacity, Color, Text, AnyText, HAlign, VAlign, Direction };

// Ties a property name to the shape of its value. A row in the table below is all that a plain
// property needs; the node's class plays no part in the lookup.
struct PropertyShape {
    const char* name;
    Shape shape;
};

// Every property a standard loader takes.
const PropertyShape PROPERTIES[] = {
    {"position", Shape::Vec2}, {"anchorPoint", Shape::Vec2}, {"contentSize", Shape::Size},
    {"scale", Shape::Scale}, {"scaleX", Shape::Number}, {"scaleY", Shape::Number}, {"rotation", Shape::Number},
    {"visible", Shape::Bool}, {"tag", Shape::Int}, {"zOrder", Shape::Int}, {"opacity", Shape::Opacity},
    {"color", Shape::Color}, {"cascadeOpacity", Shape::Bool}, {"cascadeColor", Shape::Bool},
    {"ignoreAnchorPointForPosition", Shape::Bool},
    // sprites
    {"spriteFrame", Shape::Text}, {"image", Shape::Text}, {"flipX", Shape::Bool}, {"flipY", Shape::Bool},
    // labels
    {"string", Shape::AnyText}, {"fontName", Shape::Text}, {"fontSize", Shape::Number}, {"dimensions", Shape::Size},
    {"horizontalAlignment", Shape::HAlign}, {"verticalAlignment", Shape::VAlign}, {"fntFile", Shape::Text},
    {"width", Shape::Number}, {"alignment", Shape::HAlign},
    // menus and items
    {"enabled", Shape::Bool}, {"normalFrame", Shape::Text}, {"selectedFrame", Shape::Text},
    {"disabledFrame", Shape::Text}, {"normalImage", Shape::Text}, {"selectedImage", Shape::Text},
    {"disabledImage", Shape::Text},
    // nine-slice pictures
    {"capInsets", Shape::Rect}, {"preferredSize", Shape::Size},
    // particle systems
    {"file", Shape::Text}, {"duration", Shape::Number}, {"emissionRate", Shape::Number}, {"life", Shape::Number},
    {"lifeVar", Shape::Number}, {"totalParticles", Shape::Int}, {"gravity", Shape::Vec2},
    {"autoRemoveOnFinish", Shape::Bool},
    // scroll views
    {"viewSize", Shape::Size}, {"direction", Shape::Direction}, {"bounces", Shape::Bool},
    {"clipsToBounds", Shape::Bool}, {"paging", Shape::Bool}, {"pageSize", Shape::Size},
    {"decelerationRate", Shape::Number}, {"contentOffset", Shape::Vec2},
};

// Tries the conversion and keeps only whether it worked. The locals merely receive the converted
// value, since the converters write through a reference.
bool hasShape(const SceneValue& value, Shape shape)
{
    engine::Vec2 vec;
    engine::Size size;
    engine::Rect rect;
    engine::Color3B color;
    float x = 0, y = 0;
    bool flag = false;
    int integer = 0;
    uint8_t byte = 0;
    std::string text;
    switch (shape) {
    case Shape::Vec2: return value.toVec2(vec);
    case Shape::Size: return value.toSize(size);
    case Shape::Scale: return value.toScale(x, y);
    case Shape::Number: return value.toFloat(x);
    case Shape::Bool: return value.toBool(flag);
    case Shape::Int: return value.toInt(integer);
    case Shape::Opacity: return value.toOpacity(byte);
    case Shape::Color: return value.toColor(color);
    case Shape::Rect: return value.toRect(rect);
    // An empty frame or file name is an error, while a label's "string" may be empty and therefore
    // uses AnyText.
    case Shape::Text: return value.toString(text) && !text.empty();
    case Shape::AnyText: return value.toString(text);
    case Shape::HAlign: return value.toString(text) && (text == "left" || text == "center" || text == "right");
    case Shape::Direction:
        return value.toString(text) && (text == "horizontal" || text == "vertical" || text == "both");
    case Shape::VAlign: return value.toString(text) && (text == "top" || text == "center" || text == "bottom");
    }
    return false;
}

// Maps an animated property to the shape that checkTrack demands of each keyframe value. With no
// default case, a compiler can warn when a new property is not handled here.
Shape keyframeShape(engine::TimelineTrack::Property property)
{
    using P = engine::TimelineTrack::Property;
    switch (property) {
    case P::Position: return Shape::Vec2;
    case P::Scale: return Shape::Scale;
    case P::Rotation: return Shape::Number;
    case P::Opacity: return Shape::Opacity;
    case P::Color: return Shape::Color;
    case P::Visible: return Shape::Bool;
    case P::SpriteFrame: return Shape::Text;
    }
    return Shape::Number;
}

// The conversion's own result is ignored, so callers test for an empty or unexpected text instead
// of asking for the type first.
std::string text(const SceneValue& value)
{
    std::string out;
    value.toString(out);
    return out;
}

// Path of one array element: child("", "timelines", 2) gives "timelines[2]", and child("root",
// "children", 0) gives "root/children[0]". The empty path stands for the document and adds no
// leading slash.
std::string child(const std::string& path, const char* key, size_t index)
{
    return (path.empty() ? "" : path + "/") + key + "[" + std::to_string(index) + "]";
}

// Reads the bytes unchanged. `ok` tells whether the file could be opened, so an empty file counts
// as read and is reported later by the parser.
std::string readFile(const std::string& path, bool& ok)
{
    std::ifstream in(path, std::ios::binary);
    ok = static_cast<bool>(in);
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}
}  // namespace

// Works in two passes: all names are gathered before the first file is checked, so a scene may
// embed one that is sorted after it.
std::vector<std::string> SceneChecker::checkFolder(const std::string& folder)
{
    std::vector<std::string> files;
    std::set<std::string> names;
    std::error_code failure;
    // The error_code overloads report a failure instead of throwing. The loop tests `failure`
    // first, so it also ends when a step into a subfolder fails.
    for (auto it = std::filesystem::recursive_directory_iterator(folder, failure);
         !failure && it != std::filesystem::recursive_directory_iterator(); it.increment(failure)) {
        if (it->is_regular_file() && it->path().extension() == ".ccbi") {
            files.push_back(it->path().string());
            // Only the bare file name is kept, which is also how checkNode looks up embedded
            // files; their folders are not compared.
            names.insert(it->path().filename().string());
        }
    }
    // A half-listed folder gives this one error and no file is checked, since names not reached
    // would show up as missing embedded files.
    if (failure) return {folder + ": cannot be listed: " + failure.message()};
    // Directory order is unspecified; sorting makes the report the same on every run.
    std::sort(files.begin(), files.end());
    std::vector<std::string> errors;
    for (const std::string& file : files) {
        std::vector<std::string> found = checkFile(file, names);
        errors.insert(errors.end(), found.begin(), found.end());
    }
    return errors;
}

std::vector<std::string> SceneChecker::checkFile(const std::string& path, const std::set<std::string>& knownFiles)
{
    bool ok = false;
    std::string content = readFile(path, ok);
    if (!ok) return {path + ": cannot be read"};
    // A copy, because the neighbours of this file are added to it and must not carry over to the
    // next file of a folder.
    std::set<std::string> known = knownFiles;
    std::error_code ignored;
    std::filesystem::path folder = std::filesystem::path(path).parent_path();
    // A bare file name has an empty parent path, so "." stands in for it. If the listing fails,
    // the iterator is at its end and only `knownFiles` counts.
    for (const auto& entry : std::filesystem::directory_iterator(folder.empty() ? "." : folder, ignored)) {
        known.insert(entry.path().filename().string());
    }
    return checkText(content, path, known);
}

// Start of each check. Ids and errors are cleared here, so one checker can take many files in
// turn, and the same id in two files is no duplicate.
std::vector<std::string> SceneChecker::checkText(const std::string& content, const std::string& name,
                                                 const std::set<std::string>& knownFiles)
{
    _name = name;
    _knownFiles = knownFiles;
    _ids.clear();
    _errors.clear();
    rapidjson::Document document;
    document.Parse(content.c_str(), content.size());
    if (document.HasParseError()) {
        size_t offset = std::min(document.GetErrorOffset(), content.size());
        long line = 1 + std::count(content.begin(), content.begin() + static_cast<long>(offset), '\n');
        error("", "malformed JSON at line " + std::to_string(line) + ": " +
                      rapidjson::GetParseError_En(document.GetParseError()));
    } else {
        checkDocument(SceneValue(&document));
    }
    return _errors;
}

void SceneChecker::error(const std::string& path, const std::string& message)
{
    _errors.push_back(_name + ": " + (path.empty() ? "" : path + ": ") + message);
}

// Reports each key that is not in `known`, and goes on after the first, so one run shows all
// misspelt keys of an object.
void SceneChecker::checkKeys(const SceneValue& object, const std::vector<const char*>& known, const std::string& path)
{
    object.forEachMember([&](const std::string& key, const SceneValue&) {
        // `key` is a std::string, so this compares the characters and not the pointers.
        if (std::none_of(known.begin(), known.end(), [&](const char* k) { return key == k; })) {
            error(path, "unknown key '" + key + "'");
        }
    });
}

void SceneChecker::checkDocument(const SceneValue& document)
{
    int version = 0;
    // Without the right format mark nothing else is looked at, because a foreign file would only
    // produce a flood of follow-up errors. A wrong version is reported, but the check goes on.
    if (!document.isObject() || text(document.member("format")) != "gildmarch-scene") {
        error("", "\"format\" must be \"gildmarch-scene\"");
        return;
    }
    if (!document.member("version").toInt(version) || version != 1) error("", "\"version\" must be 1");
    checkKeys(document, DOCUMENT_KEYS, "");
    if (document.member("root").isNull()) {
        error("", "no \"root\" node");
    } else {
        checkNode(document.member("root"), "root");
    }
    // Has to come after checkNode, which fills _ids; in the other order every track would seem to
    // name an unknown node.
    checkTimelines(document.member("timelines"));
}

// Checks one node and then its children, depth first. Apart from a node that is no object, an
// error does not end the walk, so the ids further down are still collected for the tracks.
void SceneChecker::checkNode(const SceneValue& node, const std::string& path)
{
    if (!node.isObject()) {
        error(path, "a node must be an object");
        return;
    }
    std::string className = text(node.member("class"));
    if (className.empty()) error(path, "\"class\" must be a non-empty text");
    bool embedded = className == "SceneFile";
    checkKeys(node, embedded ? EMBEDDED_KEYS : NODE_KEYS, path);
    if (embedded) {
        std::string file = text(node.member("file"));
        if (file.empty()) {
            error(path, "\"SceneFile\" needs a \"file\"");
        } else if (!_knownFiles.count(std::filesystem::path(file).filename().string())) {
            error(path, "embedded file '" + file + "' not found");
        }
    }
    SceneValue id = node.member("id");
    if (!id.isNull()) {
        std::string name = text(id);
        if (name.empty()) {
            error(path, "\"id\" must be a non-empty text");
        } else if (!_ids.insert(name).second) {
            // insert() yields false in `second` when the id is already there. Ids must be unique
            // in the whole file, not just among siblings, since tracks find their node by id.
            error(path, "duplicate id '" + name + "'");
        }
    }
    SceneValue member = node.member("member");
    // The member entry is optional, but once present it needs a name; its target may be left out.
    if (!member.isNull()) {
        checkKeys(member, MEMBER_KEYS, path + "/member");
        if (text(member.member("name")).empty()) error(path, "\"member\" needs a \"name\"");
        checkTarget(member.member("target"), path + "/member");
    }
    checkProperties(node.member("properties"), path);
    SceneValue custom = node.member("customProperties");
    if (!custom.isNull() && !custom.isObject()) error(path, "\"customProperties\" must be an object");
    custom.forEachMember([&](const std::string& name, const SceneValue& value) {
        if (!value.toObject()) error(path, "custom property '" + name + "' must be a number, boolean or text");
    });
    SceneValue children = node.member("children");
    if (!children.isNull() && !children.isArray()) error(path, "\"children\" must be an array");
    for (size_t i = 0; i < children.size(); ++i) checkNode(children.at(i), child(path, "children", i));
}

void SceneChecker::checkProperties(const SceneValue& properties, const std::string& path)
{
    if (properties.isNull()) return;
    if (!properties.isObject()) {
        error(path, "\"properties\" must be an object");
        return;
    }
    properties.forEachMember(
        [&](const std::string& name, const SceneValue& value) { checkProperty(name, value, path); });
}

// The two callback properties hold objects and go to checkCallback under a path of their own. Any
// other name is searched in PROPERTIES, and one that has no row there is an error.
void SceneChecker::checkProperty(const std::string& name, const SceneValue& value, const std::string& path)
{
    if (name == "callback" || name == "controlCallback") {
        checkCallback(value, path + "/" + name, name == "controlCallback");
        return;
    }
    for (const PropertyShape& property : PROPERTIES) {
        if (name != property.name) continue;
        if (!hasShape(value, property.shape)) error(path, "property '" + name + "' cannot be " + value.describe());
        return;
    }
    error(path, "unknown property '" + name + "'");
}

// `control` only widens the accepted keys by "events". Without a selector the other keys are not
// examined.
void SceneChecker::checkCallback(const SceneValue& value, const std::string& path, bool control)
{
    if (!value.isObject() || text(value.member("selector")).empty()) {
        error(path, "needs an object with a \"selector\"");
        return;
    }
    checkKeys(value, control ? CONTROL_KEYS : CALLBACK_KEYS, path);
    checkTarget(value.member("target"), path);
}

void SceneChecker::checkTarget(const SceneValue& target, const std::string& path)
{
    // A missing target is allowed; one that is given must be one of the two words.
    if (target.isNull()) return;
    std::string name = text(target);
    if (name != "owner" && name != "root") error(path, "\"target\" must be \"owner\" or \"root\"");
}

// Runs over the list twice. The first pass collects the names and counts the auto-plays, so that
// in the second "next" may point to a timeline further down, or to the timeline itself.
void SceneChecker::checkTimelines(const SceneValue& timelines)
{
    if (timelines.isNull()) return;
    if (!timelines.isArray()) {
        error("timelines", "must be an array");
        return;
    }
    std::set<std::string> names;
    int autoPlays = 0;
    for (size_t i = 0; i < timelines.size(); ++i) {
        std::string name = text(timelines.at(i).member("name"));
        // An empty name is not entered; checkTimeline reports it, and two unnamed timelines are
        // not called duplicates.
        if (!name.empty() && !names.insert(name).second) error(child("", "timelines", i), "duplicate timeline '" + name + "'");
        bool autoPlay = false;
        // An "autoPlay" that is no boolean is passed over in this count and reported by
        // checkTimeline.
        if (timelines.at(i).member("autoPlay").toBool(autoPlay) && autoPlay) ++autoPlays;
    }
    if (autoPlays > 1) error("timelines", "more than one auto-play timeline");
    for (size_t i = 0; i < timelines.size(); ++i) {
        std::string path = child("", "timelines", i);
        checkTimeline(timelines.at(i), path);
        std::string next = text(timelines.at(i).member("next"));
        if (!next.empty() && !names.count(next)) error(path, "\"next\" names no timeline of this file: '" + next + "'");
    }
}

void SceneChecker::checkTimeline(const SceneValue& timeline, const std::string& path)
{
    if (!timeline.isObject()) {
        error(path, "a timeline must be an object");
        return;
    }
    checkKeys(timeline, TIMELINE_KEYS, path);
    if (text(timeline.member("name")).empty()) error(path, "a timeline needs a \"name\"");
    float duration = 0;
    if (!timeline.member("duration").toFloat(duration) || duration < 0) {
        error(path, "\"duration\" must be 0 or more seconds");
        // All keyframe times are measured against the duration, so without a valid one the tracks,
        // callbacks and sounds are skipped. A duration of 0 is valid.
        return;
    }
    bool flag = false;
    SceneValue autoPlay = timeline.member("autoPlay");
    if (!autoPlay.isNull() && !autoPlay.toBool(flag)) error(path, "\"autoPlay\" must be a boolean");
    for (const char* key : {"tracks", "callbacks", "sounds"}) {
        SceneValue list = timeline.member(key);
        if (!list.isNull() && !list.isArray()) error(path, std::string("\"") + key + "\" must be an array");
    }
    SceneValue tracks = timeline.member("tracks");
    for (size_t i = 0; i < tracks.size(); ++i) checkTrack(tracks.at(i), duration, child(path, "tracks", i));
    SceneValue callbacks = timeline.member("callbacks");
    for (size_t i = 0; i < callbacks.size(); ++i) {
        std::string at = child(path, "callbacks", i);
        checkKeys(callbacks.at(i), CALLBACK_KEYFRAME_KEYS, at);
        if (text(callbacks.at(i).member("selector")).empty()) error(at, "a callback keyframe needs a \"selector\"");
        checkTarget(callbacks.at(i).member("target"), at);
        checkTime(callbacks.at(i), duration, at);
    }
    SceneValue sounds = timeline.member("sounds");
    for (size_t i = 0; i < sounds.size(); ++i) {
        std::string at = child(path, "sounds", i);
        checkKeys(sounds.at(i), SOUND_KEYFRAME_KEYS, at);
        if (text(sounds.at(i).member("file")).empty()) error(at, "a sound keyframe needs a \"file\"");
        float volume = 1;
        SceneValue volumeValue = sounds.at(i).member("volume");
        // Volume is optional and both ends of the range are allowed: 0 and 1 pass, 1.5 does not.
        if (!volumeValue.isNull() && (!volumeValue.toFloat(volume) || volume < 0 || volume > 1)) {
            error(at, "\"volume\" must lie within 0..1");
        }
        checkTime(sounds.at(i), duration, at);
    }
}

void SceneChecker::checkTrack(const SceneValue& track, float duration, const std::string& path)
{
    checkKeys(track, TRACK_KEYS, path);
    std::string node = text(track.member("node"));
    // An id from any depth of the node tree will do, even one below the node that holds it in the
    // file.
    if (!_ids.count(node)) error(path, "\"node\" names no id of this file: '" + node + "'");
    engine::TimelineTrack::Property property;
    std::string propertyName = text(track.member("property"));
    if (!engine::TimelineTrack::propertyFromName(propertyName, property)) {
        error(path, "property '" + propertyName + "' cannot be animated");
        // The property decides the shape of the keyframe values, so with an unknown one the
        // keyframes cannot be judged.
        return;
    }
    SceneValue keyframes = track.member("keyframes");
    if (keyframes.size() == 0) error(path, "a track needs a non-empty \"keyframes\" array");
    // Below any valid time, so a first keyframe at 0 passes the order test.
    float previous = -1;
    for (size_t i = 0; i < keyframes.size(); ++i) {
        std::string at = child(path, "keyframes", i);
        SceneValue keyframe = keyframes.at(i);
        checkKeys(keyframe, KEYFRAME_KEYS, at);
        checkTime(keyframe, duration, at);
        float time = 0;
        if (keyframe.member("time").toFloat(time)) {
            // Equal times are accepted. `previous` moves on even after an error: the times 0, 2,
            // 1, 1.5 give a single report, at keyframes[2].
            if (time < previous) error(at, "keyframes must be in time order");
            previous = time;
        }
        if (!hasShape(keyframe.member("value"), keyframeShape(property))) {
            error(at, "a '" + propertyName + "' keyframe cannot have the value " + keyframe.member("value").describe());
        }
        engine::TimelineEasing easing;
        SceneValue easingName = keyframe.member("easing");
        // Only the easing's name matters here; "rate" and "period" are tested on their own below,
        // whichever easing is named. A keyframe without an easing is fine.
        if (!easingName.isNull() && !engine::TimelineEasing::fromName(text(easingName), NAN, easing)) {
            error(at, "unknown easing '" + text(easingName) + "'");
        }
        for (const char* key : {"rate", "period"}) {
            float parameter = 0;
            SceneValue value = keyframe.member(key);
            if (!value.isNull() && (!value.toFloat(parameter) || parameter <= 0)) {
                error(at, std::string("\"") + key + "\" must be a positive number");
            }
        }
    }
}

// Shared by keyframes of tracks, callbacks and sounds; a missing or non-numeric time fails as
// well.
void SceneChecker::checkTime(const SceneValue& holder, float duration, const std::string& path)
{
    float time = 0;
    // The small margin absorbs float rounding at the end of the timeline: with a duration of 2, a
    // time of 2.00005 passes and 2.001 does not.
    if (!holder.member("time").toFloat(time) || time < 0 || time > duration + 1e-4f) {
        error(path, "\"time\" must lie within the timeline's duration");
    }
}
