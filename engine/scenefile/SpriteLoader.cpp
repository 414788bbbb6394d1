/*
 * Turns a sprite element's properties into calls on a Sprite. createNode hands out a blank sprite,
 * then onHandleProperty is called for a property by name, looks up a frame or loads a picture
 * through the two static helpers, and passes names it does not know to NodeLoader. The helpers
 * write lookup failures to the reader's log, and the sprite keeps what it showed.
 */
#include "scenefile/SpriteLoader.h"

#include "scenefile/SceneReader.h"
#include "sprites/Sprite.h"
#include "sprites/SpriteFrameCache.h"
#include "textures/TextureCache.h"

namespace engine {

SpriteLoader* SpriteLoader::loader() { return createAutoreleased<SpriteLoader>(); }

// The sprite starts with no texture and a zero size, so it draws nothing until a picture or frame
// is set.
Node* SpriteLoader::createNode(Node* parent, SceneReader* reader)
{
    (void)parent;
    (void)reader;
    return Sprite::create();
}

SpriteFrame* SpriteLoader::frameNamed(const SceneValue& value, SceneReader* reader)
{
    std::string name;
    if (!value.toString(name) || name.empty()) return nullptr;
    SpriteFrame* frame = SpriteFrameCache::getInstance()->spriteFrameByName(name);
    if (!frame) reader->reportProblem("no sprite frame named '" + name + "'; ignored");
    return frame;
}

Texture2D* SpriteLoader::imageNamed(const SceneValue& value, SceneReader* reader)
{
    std::string file;
    if (!value.toString(file) || file.empty()) return nullptr;
    // The name is checked before the texture cache sees it, so a rejected name causes no load.
    if (!SceneReader::isSafeResourceName(file)) {
        reader->reportProblem("image name '" + file + "' leaves the search paths; ignored");
        return nullptr;
    }
    Texture2D* texture = TextureCache::getInstance()->addImage(file);
    if (!texture) reader->reportProblem("cannot load image '" + file + "'; ignored");
    return texture;
}

NodeLoader::PropertyResult SpriteLoader::onHandleProperty(Node* node, const std::string& name,
                                                          const SceneValue& value, SceneReader* reader)
{
    auto* sprite = dynamic_cast<Sprite*>(node);
    if (!sprite) return NodeLoader::onHandleProperty(node, name, value, reader);
    if (name == "spriteFrame" || name == "image") {
        // A wrong type is BadValue; a string that yields no picture is Reported, which keeps the
        // two failures apart.
        if (!value.isString()) return PropertyResult::BadValue;
        if (name == "spriteFrame") {
            SpriteFrame* frame = frameNamed(value, reader);
            if (!frame) return PropertyResult::Reported;
            sprite->setDisplayFrame(frame);
            return PropertyResult::Taken;
        }
        Texture2D* texture = imageNamed(value, reader);
        if (!texture) return PropertyResult::Reported;
        sprite->setTexture(texture);
        // setTexture leaves the old rect in place, and a new sprite's rect is empty. A 64x32
        // picture gets the rect (0, 0, 64, 32).
        sprite->setTextureRect(Rect(Vec2(), texture->getContentSize()));
        return PropertyResult::Taken;
    }
    if (name == "flipX" || name == "flipY") {
        bool flip = false;
        if (!value.toBool(flip)) return PropertyResult::BadValue;
        if (name == "flipX") {
            sprite->setFlipX(flip);
        } else {
            sprite->setFlipY(flip);
        }
        return PropertyResult::Taken;
    }
    return NodeLoader::onHandleProperty(node, name, value, reader);
}

}  // namespace engine
