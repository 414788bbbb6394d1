/*
 * Builds a batch node from an image file or a ready texture. The file route gets its texture from
 * the shared texture cache, then both routes meet in initWithTexture, which fails on a null
 * texture and otherwise keeps it in _texture.
 */
#include "sprites/SpriteBatchNode.h"

#include "base/Log.h"
#include "textures/TextureCache.h"

namespace engine {

SpriteBatchNode* SpriteBatchNode::create(const std::string& imageFile, unsigned int capacity)
{
    Texture2D* texture = TextureCache::getInstance()->addImage(imageFile);
    if (!texture) {
        log("SpriteBatchNode: cannot load %s", imageFile.c_str());
        return nullptr;
    }
    return createWithTexture(texture, capacity);
}

SpriteBatchNode* SpriteBatchNode::createWithTexture(Texture2D* texture, unsigned int capacity)
{
    auto* batch = new SpriteBatchNode();
    if (batch->initWithTexture(texture, capacity)) return static_cast<SpriteBatchNode*>(batch->autorelease());
    // The node joins the autorelease pool only after a successful init, so a failed one is deleted
    // here.
    delete batch;
    return nullptr;
}

bool SpriteBatchNode::initWithTexture(Texture2D* texture, unsigned int capacity)
{
    (void)capacity;  // no vertex storage headless
    if (!texture || !Node::init()) return false;
    _texture = texture;
    return true;
}

}  // namespace engine
