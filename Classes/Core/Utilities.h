#pragma once
// Small helpers the screens share: fitting a label's text into a box,
// greying a node tree, de-flickering scaled textures, and text helpers.
#include <cstdint>
#include <string>
#include <vector>

#include "base/Geometry.h"

namespace engine {
class Dictionary;
class LabelBMFont;
class LabelTTF;
class Node;
class Sprite;
class Texture2D;
}

// Wraps the label's text into lines no wider than box.width (its height is
// not used), measuring each try on the label itself. English breaks before
// blanks (a wrapped line starts with its blank); Chinese between characters.
void adjustLabelLength(engine::LabelBMFont* label, const engine::Size& box, bool chinese);
void adjustLabelLengthForEnglish(engine::LabelBMFont* label, const engine::Size& box);
void adjustLabelLengthForChinese(engine::LabelBMFont* label, const engine::Size& box);
void adjustTTFLabelLength(engine::LabelTTF* label, const engine::Size& box, bool chinese);
void adjustTTFLabelLengthForEnglish(engine::LabelTTF* label, const engine::Size& box);
void adjustTTFLabelLengthForChinese(engine::LabelTTF* label, const engine::Size& box);

// The tutorial's highlight of a button picture: a tint to (100, 100, 100)
// and back, 0.5 s each, forever.
void runTintFlash(engine::Node* node);

// Colours every sprite of the tree (level, level, level), low 8 bits of level.
void setColorForAllChild(engine::Node* node, int level);
// Writes the text into the label when there is one (scene members may be missing).
void setTextIfAny(engine::LabelTTF* label, const std::string& text);
void removeSpriteFlicker(engine::Sprite* sprite);

// Downloaded pictures (devil cards, avatars, dungeon scenery) may replace the
// bundled ones: the writable folder's copy of the name when one is there,
// else the name itself, found through the search paths.
std::string downloadedCopyOrName(const std::string& name);
// A picture name taken from data names a file, not a path: no separator, no "..".
bool isPlainFileName(const std::string& name);
// Shows the whole picture of the file on the sprite; false (the sprite
// unchanged) when the file cannot be read.
bool setSpritePicture(engine::Sprite* sprite, const std::string& file);
// A picture of the named frame of the frame cache, or an empty picture (and
// a log line) when no loaded sheet has it, so a layout never misses a node.
engine::Sprite* frameSpriteOrEmpty(const std::string& name);
// Shows the named frame; false (the sprite unchanged, no log) when the cache lacks it.
bool setSpriteFrameIfPresent(engine::Sprite* sprite, const std::string& name);
void removeTextureFlicker(engine::Texture2D* texture);

// Appends every piece between whole separators, empty pieces included, and
// always the piece after the last one.
void split(const std::string& text, const std::string& separator, std::vector<std::string>& list);
// Characters of a UTF-8 text; an empty text prints "str is not string" and gives 0.
int strLength(const std::string& text);
// Position of the first occurrence of part, or -1.
int rangeOfString(const std::string& text, const std::string& part);

// The general-data number under the key, read as atoi reads its text; 0 when
// the dictionary or the key is missing. The text is read where it is stored.
int integerOf(engine::Dictionary* dict, const char* key);

// A number truncated toward zero into an int, for values computed from data:
// NaN gives 0 and values beyond the int range the nearest end, where a plain
// conversion would be undefined.
int toIntSafely(double value);
// a - b without overflow, for levels and data bounds that may hold any int.
inline int64_t exactDifference(int a, int b) { return static_cast<int64_t>(a) - b; }
// A level's distance from level 1 as a curve's step count, clamped to the int range.
inline int stepsFromFirstLevel(int level) { return toIntSafely(static_cast<double>(exactDifference(level, 1))); }

// Bytes of the UTF-8 character that starts at text[at]: the lead byte's
// length (2, 3 or 4; 1 for ASCII and stray bytes), never past the text's end.
size_t utf8PieceLength(const std::string& text, size_t at);

// A general-data entry's value as text: a text as stored, a number in
// decimals, "" when the key is absent, holds something else or dict is null.
std::string entryText(const engine::Dictionary* dict, const char* key);
// The same as a number (atoi of a text); 0 when absent.
int entryInt(const engine::Dictionary* dict, const char* key);
