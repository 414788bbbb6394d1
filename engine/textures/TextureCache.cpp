/*
 * Shares textures by key, so a file asked for again while cached is not decoded again. A file name
 * is resolved to a full path and looked up, and only on a miss is the file read, decoded, wrapped
 * in a texture and stored; encoded bytes go the same way under the key given with them. Each entry
 * holds a reference, which the removing methods drop. Removal by texture, by key or of everything
 * also frees the GPU copy at once, while removeUnusedTextures() leaves that to the texture's
 * destructor.
 */
#include "textures/TextureCache.h"

#include <cstdio>
#include <filesystem>

#include "base/Log.h"
#include "renderer/PixelConversion.h"
#include "textures/ResourcePath.h"

namespace engine {

TextureCache* TextureCache::getInstance()
{
    static TextureCache instance;
    return &instance;
}

std::string TextureCache::resolve(const std::string& path)
{
    if (path.empty() || path[0] == '/') return path;
    std::string full = ResourcePath::fullPathFor(path);
    // A name that is not found stays as it is, so it can still match a key given with bytes.
    return full.empty() ? path : full;
}

Texture2D* TextureCache::addImage(const std::string& path)
{
    if (path.empty()) {
        log("TextureCache: empty image path");
        return nullptr;
    }
    const std::string key = resolve(path);
    if (Texture2D* cached = textureForKey(key)) return cached;
    std::error_code error;
    // The overload with an error code answers false when the check itself fails, instead of
    // throwing.
    if (!std::filesystem::is_regular_file(key, error)) {
        log("TextureCache: image not found: %s", path.c_str());
        return nullptr;
    }
    Image* image = Image::create();
    if (!image->initWithImageFile(key)) {
        log("TextureCache: cannot load image %s", path.c_str());
        return nullptr;
    }
    return addImage(image, key);
}

Texture2D* TextureCache::addImageWithData(const unsigned char* data, size_t length, const std::string& key)
{
    if (!key.empty()) {
        if (Texture2D* cached = textureForKey(key)) return cached;
    }
    Image* image = Image::create();
    if (!image->initWithImageData(data, length, key.empty() ? "<data>" : key)) {
        log("TextureCache: cannot load image %s", key.c_str());
        return nullptr;
    }
    return addImage(image, key);
}

Texture2D* TextureCache::addImage(Image* image, const std::string& key)
{
    Texture2D* texture = Texture2D::createWithImage(image);
    if (!texture) {
        log("TextureCache: empty image %s", key.c_str());
        return nullptr;
    }
    texture->setPath(key);
    // Storing under a key already in use replaces the entry and drops the cache's reference on the
    // old texture.
    if (!key.empty()) _textures[key] = texture;
    return texture;
}

Texture2D* TextureCache::textureForKey(const std::string& key) const
{
    auto found = _textures.find(key);
    // The key is tried as given first, since textures made from bytes may sit under names that are
    // no path; then it is resolved, so "button.png" finds the entry stored under its full path.
    if (found == _textures.end()) found = _textures.find(resolve(key));
    return found == _textures.end() ? nullptr : found->second.get();
}

std::string TextureCache::keyForTexture(const Texture2D* texture) const
{
    for (const auto& [key, cached] : _textures) {
        if (cached.get() == texture) return key;
    }
    return "";
}

// Removing a texture frees its GPU copy at once, even while a sprite still
// holds it (that sprite uploads it again if it is drawn).
void TextureCache::removeTexture(Texture2D* texture)
{
    for (auto it = _textures.begin(); it != _textures.end(); ++it) {
        if (it->second.get() == texture) {
            // Done before the erase, which may drop the last reference and destroy the texture.
            texture->releaseGLTexture();
            _textures.erase(it);
            return;
        }
    }
}

void TextureCache::removeTextureForKey(const std::string& key)
{
    auto found = _textures.find(key);
    if (found == _textures.end()) found = _textures.find(resolve(key));
    if (found == _textures.end()) return;
    found->second->releaseGLTexture();
    _textures.erase(found);
}

void TextureCache::removeUnusedTextures()
{
    for (auto it = _textures.begin(); it != _textures.end();) {
        // erase() answers the next entry, so the loop steps forward by itself only past a texture
        // it keeps.
        if (it->second->retainCount() == 1) {
            it = _textures.erase(it);
        } else {
            ++it;
        }
    }
}

void TextureCache::removeAllTextures()
{
    for (auto& entry : _textures) entry.second->releaseGLTexture();
    _textures.clear();
}

size_t TextureCache::getTotalBytes() const
{
    size_t total = 0;
    for (const auto& entry : _textures) total += entry.second->getBytes();
    return total;
}

std::string TextureCache::getTextureMemoryReport() const
{
    std::string report;
    char line[160];
    for (const auto& [key, texture] : _textures) {
        const size_t slash = key.find_last_of('/');
        std::snprintf(line, sizeof line, "%s %dx%d %s %zu bytes%s\n",
                      slash == std::string::npos ? key.c_str() : key.c_str() + slash + 1, texture->getPixelsWide(),
                      texture->getPixelsHigh(), pixelFormatName(texture->getPixelFormat()), texture->getBytes(),
                      texture->isUploaded() ? "" : " (not uploaded)");
        report += line;
    }
    // A total of 1,048,576 bytes prints as 1.0 MiB.
    std::snprintf(line, sizeof line, "%u textures, %zu bytes (%.1f MiB)\n", count(), getTotalBytes(),
                  double(getTotalBytes()) / (1024.0 * 1024.0));
    return report + line;
}

}  // namespace engine
