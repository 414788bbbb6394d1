/*
 * Gives the screens stateless helpers for labels, sprites, textures, UTF-8 text and dictionary
 * entries. Label fitting runs from the public adjust functions through one template, which wraps
 * the text by measuring trial strings on the label itself and then writes the joined lines back.
 * Wrapping and character counting both step through text with utf8PieceLength, so they never cut a
 * well-formed character in two. Most helpers that take a pointer accept null and then do nothing
 * or answer with a neutral value.
 */
#include "Core/Utilities.h"

#include <cmath>
#include <cstdlib>
#include <cstdio>
#include <limits>

#include "actions/RepeatForever.h"
#include "actions/Sequence.h"
#include "actions/TintTo.h"
#include "base/Dictionary.h"
#include "base/Number.h"
#include "base/String.h"
#include "labels/LabelBMFont.h"
#include "platform/FileUtils.h"
#include "textures/TextureCache.h"
#include "labels/LabelTTF.h"
#include "sprites/Sprite.h"
#include "sprites/SpriteFrameCache.h"
#include "base/Log.h"
#include "textures/Texture2D.h"

int toIntSafely(double value)
{
    // NaN compares false with both bounds below, so without this test it would reach the cast.
    if (std::isnan(value)) return 0;
    if (value >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    if (value <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}

// The caller must keep at below text.size(); the result is then at least 1, which is what lets the
// loops that add it to their index come to an end. A lead byte 0xE4 asks for 3 bytes, but with 2
// bytes left the answer is 2.
size_t utf8PieceLength(const std::string& text, size_t at)
{
    unsigned char lead = static_cast<unsigned char>(text[at]);
    size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    size_t left = text.size() - at;
    return length < left ? length : left;
}

namespace {

// Leaves the trial text on the label, so the caller has to write the final text afterwards. The
// label's own scale counts: a content width of 200 at scale 0.5 measures 100.
template <class Label>
float measuredWidth(Label* label, const std::string& text)
{
    label->setString(text);
    return label->getContentSize().width * label->getScale();
}

// Collects characters into word until a break is allowed, then tries line + word against the
// width. With one unit per character and width 5, "ab cd ef" grows the line to "ab cd"; adding "
// ef" would make 8, so the result is "ab cd" and " ef".
template <class Label>
std::vector<std::string> wrapIntoLines(Label* label, const std::string& text, float width, bool chinese)
{
    std::vector<std::string> lines;
    std::string line;
    std::string word;
    size_t n = text.size();
    size_t i = 0;
    while (i < n) {
        size_t piece = utf8PieceLength(text, i);
        word.append(text, i, piece);
        i += piece;
        // The end test comes first, so text[i] is read only while i is inside the text. In Chinese
        // mode each character closes a word by itself.
        bool closed = i == n || text[i] == ' ' || chinese;
        if (!closed) continue;
        if (measuredWidth(label, line + word) > width) {
            // The word stays and is measured again with the next one.
            lines.push_back(line);
            line.clear();
            // At the end no further word will come to carry this one along, so it becomes the last
            // line even when it is too wide by itself.
            if (i == n) lines.push_back(word);
        } else if (i < n) {
            line += word;
            word.clear();
        } else {
            lines.push_back(line + word);
        }
    }
    return lines;
}

template <class Label>
void fitLabel(Label* label, const engine::Size& box, bool chinese)
{
    if (!label || label->getString().empty()) return;
    // A copy is needed here, because measuring overwrites the label's string.
    std::string text = label->getString();
    std::vector<std::string> lines = wrapIntoLines(label, text, box.width, chinese);
    std::string joined = lines.empty() ? std::string() : lines[0];
    for (size_t k = 1; k < lines.size(); ++k) joined += "\n" + lines[k];
    label->setString(joined);
}

}  // namespace

void adjustLabelLength(engine::LabelBMFont* label, const engine::Size& box, bool chinese)
{
    fitLabel(label, box, chinese);
}

void adjustLabelLengthForEnglish(engine::LabelBMFont* label, const engine::Size& box)
{
    adjustLabelLength(label, box, false);
}

void adjustLabelLengthForChinese(engine::LabelBMFont* label, const engine::Size& box)
{
    adjustLabelLength(label, box, true);
}

void adjustTTFLabelLength(engine::LabelTTF* label, const engine::Size& box, bool chinese)
{
    fitLabel(label, box, chinese);
}

void adjustTTFLabelLengthForEnglish(engine::LabelTTF* label, const engine::Size& box)
{
    adjustTTFLabelLength(label, box, false);
}

void adjustTTFLabelLengthForChinese(engine::LabelTTF* label, const engine::Size& box)
{
    adjustTTFLabelLength(label, box, true);
}

std::string downloadedCopyOrName(const std::string& name)
{
    engine::FileUtils* files = engine::FileUtils::getInstance();
    const std::string downloaded = files->getWritablePath() + name;
    return files->isFileExist(downloaded) ? downloaded : name;
}

// Two dots are refused anywhere in the name, so "a..b.png" fails as well as "../b.png".
bool isPlainFileName(const std::string& name)
{
    return !name.empty() && name.find('/') == std::string::npos && name.find('\\') == std::string::npos &&
           name.find("..") == std::string::npos;
}

bool setSpritePicture(engine::Sprite* sprite, const std::string& file)
{
    if (!sprite || file.empty()) return false;
    engine::Texture2D* texture = engine::TextureCache::getInstance()->addImage(file);
    if (!texture) return false;
    sprite->setTexture(texture);
    // The rect follows the new texture's size; otherwise the sprite could go on showing an area
    // sized for its former picture.
    sprite->setTextureRect(engine::Rect(engine::Vec2(), texture->getContentSize()));
    return true;
}

engine::Sprite* frameSpriteOrEmpty(const std::string& name)
{
    if (engine::SpriteFrameCache::getInstance()->spriteFrameByName(name))
        return engine::Sprite::createWithSpriteFrameName(name);
    engine::log("no sprite frame %s; an empty picture stands in", name.c_str());
    return engine::Sprite::create();
}

bool setSpriteFrameIfPresent(engine::Sprite* sprite, const std::string& name)
{
    if (!sprite || !engine::SpriteFrameCache::getInstance()->spriteFrameByName(name)) return false;
    return sprite->setDisplayFrameWithName(name);
}

// Nodes that are not sprites keep their colour, but their children are still visited. Only the low
// byte counts: level 320 gives grey 64, and -1 gives 255.
void setColorForAllChild(engine::Node* node, int level)
{
    if (!node) return;
    if (dynamic_cast<engine::Sprite*>(node)) {
        uint8_t grey = static_cast<uint8_t>(level & 0xFF);
        node->setColor(engine::Color3B(grey, grey, grey));
    }
    for (engine::Node* child : node->getChildren()) setColorForAllChild(child, level);
}

void removeTextureFlicker(engine::Texture2D* texture)
{
    if (!texture) return;
    texture->generateMipmap();
    texture->setTexParameters({0x2703, 0x2601, 0x812F, 0x812F});
}

// The settings belong to the texture, not the sprite, so other sprites that show the same texture
// are affected too.
void removeSpriteFlicker(engine::Sprite* sprite)
{
    if (sprite) removeTextureFlicker(sprite->getTexture());
}

// The list is not cleared first. "a,,b" cut at "," adds "a", "" and "b"; "a," adds "a" and ""; an
// empty text adds one empty piece.
void split(const std::string& text, const std::string& separator, std::vector<std::string>& list)
{
    // An empty separator is found at every position without moving start, so the loop below would
    // never end.
    if (separator.empty()) {
        list.push_back(text);
        return;
    }
    size_t start = 0;
    for (size_t at = text.find(separator); at != std::string::npos; at = text.find(separator, start)) {
        list.push_back(text.substr(start, at - start));
        start = at + separator.size();
    }
    list.push_back(text.substr(start));
}

// Counts lead bytes' characters, not bytes: the three bytes C3 A9 31 count as 2. A stray
// continuation byte counts as one character.
int strLength(const std::string& text)
{
    if (text.empty()) {
        std::printf("str is not string\n");
        return 0;
    }
    int count = 0;
    for (size_t i = 0; i < text.size(); i += utf8PieceLength(text, i)) ++count;
    return count;
}

// The position is in bytes, unlike strLength's count: after one two-byte character the next one is
// at 2. An empty part is found at 0.
int rangeOfString(const std::string& text, const std::string& part)
{
    size_t at = text.find(part);
    return at == std::string::npos ? -1 : static_cast<int>(at);
}

int integerOf(engine::Dictionary* dict, const char* key)
{
    const engine::String* value = dict ? dict->valueForKey(key) : nullptr;
    return value ? std::atoi(value->getCString()) : 0;
}

// The stored object's type decides the form, so callers need not know whether the data held a text
// or a number.
std::string entryText(const engine::Dictionary* dict, const char* key)
{
    const engine::Ref* value = dict ? dict->objectForKey(key) : nullptr;
    if (auto* text = dynamic_cast<const engine::String*>(value)) return text->getString();
    if (auto* number = dynamic_cast<const engine::Integer*>(value)) return std::to_string(number->getValue());
    return "";
}

int entryInt(const engine::Dictionary* dict, const char* key) { return std::atoi(entryText(dict, key).c_str()); }

// The action has no end of its own; it runs until the node's actions are stopped.
void runTintFlash(engine::Node* node)
{
    if (!node) return;
    using engine::TintTo;
    node->runAction(engine::RepeatForever::create(
        engine::Sequence::create(TintTo::create(0.5f, 100, 100, 100), TintTo::create(0.5f, 255, 255, 255))));
}

void setTextIfAny(engine::LabelTTF* label, const std::string& text)
{
    if (label) label->setString(text);
}
