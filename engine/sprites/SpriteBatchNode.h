#pragma once
#include <string>

#include "base/RefPtr.h"
#include "scene/Node.h"
#include "textures/Texture2D.h"

namespace engine {

// A parent for sprites drawn from one texture; it keeps the texture (one
// reference). Its children go out in one draw call: the renderer batches
// consecutive quads that share a texture and blend function.
class SpriteBatchNode : public Node {
public:
    // Null and "SpriteBatchNode: cannot load <file>" when the image is unreadable.
    static SpriteBatchNode* create(const std::string& imageFile, unsigned int capacity = 29);
    static SpriteBatchNode* createWithTexture(Texture2D* texture, unsigned int capacity = 29);
    bool initWithTexture(Texture2D* texture, unsigned int capacity);

    Texture2D* getTexture() const { return _texture.get(); }
    void setTexture(Texture2D* texture) { _texture = texture; }

private:
    RefPtr<Texture2D> _texture;
};

}  // namespace engine
