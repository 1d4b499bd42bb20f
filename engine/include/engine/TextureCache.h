#pragma once
// Textures by path, loaded once and shared by every sprite that shows them.

#include <cstddef>
#include <string>
#include <unordered_map>
#include <unordered_set>

namespace engine {

class Image;
class Texture;

/// Caches textures by resolved path. A missing or undecodable image yields a placeholder texture
/// (and one log line), never null. At the end of a frame that let a scene go, textures nothing else holds are
/// forgotten; a fade keeps both scenes, and so their textures, until it ends.
class TextureCache {
public:
    /// The process-wide cache (main thread only).
    static TextureCache& getInstance();

    /// The texture for an asset name or absolute path, loaded on first use; never null.
    Texture* addImage(const std::string& path);
    /// Caches a texture made from an already decoded image under key (replacing one cached there).
    Texture* addImage(const Image& image, const std::string& key);
    /// The cached texture for path, or null when it was not loaded.
    Texture* getTextureForKey(const std::string& path) const;
    /// Forgets the texture of path (sprites showing it keep their reference).
    void removeTextureForKey(const std::string& path);
    /// Forgets every texture that nothing but the cache holds (the director calls it once a scene is let go, and
    /// the desktop loop on a memory warning); the number forgotten.
    size_t removeUnusedTextures();
    /// Forgets every texture.
    void removeAllTextures();

    /// Size given to placeholders of missing images.
    static constexpr int PLACEHOLDER_SIZE = 64;

private:
    TextureCache();
    ~TextureCache();
    std::string keyFor(const std::string& path) const;
    void store(const std::string& key, Texture* texture);

    std::unordered_map<std::string, Texture*> m_textures;
    /// Keys whose placeholder stands for a file that did not exist (it may turn up later).
    std::unordered_set<std::string> m_missing;
};

} // namespace engine
