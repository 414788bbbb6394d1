#pragma once
#include <map>
#include <string>

#include "base/RefPtr.h"
#include "textures/Texture2D.h"

namespace engine {

// One texture per key (the resolved full path, or the key given with bytes).
// The cache holds one reference on each; whoever else keeps a texture holds
// its own, so a texture whose count is 1 is used by nothing but the cache.
class TextureCache {
public:
    static TextureCache* getInstance();

    // The texture of an image file: a name is resolved through the search
    // paths (an absolute path is taken as it is). Loaded once, then shared.
    // Null and a log line naming the file when it is missing or unreadable.
    Texture2D* addImage(const std::string& path);
    // A texture from encoded PNG/JPEG bytes under a key; the cached one when the key is known.
    Texture2D* addImageWithData(const unsigned char* data, size_t length, const std::string& key);
    // A texture over an already decoded image; an empty key keeps it out of the cache.
    Texture2D* addImage(Image* image, const std::string& key);

    // Null when the key (a name is resolved the same way as addImage) is not cached.
    Texture2D* textureForKey(const std::string& key) const;
    // The cache key of a texture, "" when it is not cached.
    std::string keyForTexture(const Texture2D* texture) const;

    // Removing a texture from the cache frees its GPU copy.
    void removeTexture(Texture2D* texture);
    void removeTextureForKey(const std::string& key);
    // Drops every texture nothing but the cache uses (its reference count is 1).
    void removeUnusedTextures();
    void removeAllTextures();
    unsigned int count() const { return static_cast<unsigned int>(_textures.size()); }

    // GPU bytes of every cached texture in its pixel format.
    size_t getTotalBytes() const;
    // One line a texture ("button.png 512x512 RGBA8888 1048576 bytes", with
    // " (not uploaded)" when it was never drawn), then the count and total.
    std::string getTextureMemoryReport() const;

    // Turns a name into the full path used as key (search paths; unchanged when not found).
    static std::string resolve(const std::string& path);

private:
    std::map<std::string, RefPtr<Texture2D>> _textures;
};

}  // namespace engine
