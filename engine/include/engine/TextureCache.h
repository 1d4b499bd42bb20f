#pragma once
// Textures by path, loaded once and shared by every sprite that shows them.

#include <cstddef>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

namespace engine {

class Image;
class Texture;

/// Caches textures by resolved path. A missing or undecodable image yields a placeholder texture
/// (and one log line), never null. At the end of a frame that let a scene go, textures nothing else holds are
/// forgotten; a fade keeps both scenes, and so their textures, until it ends.
/// A PNG file is decoded off the main thread: the texture has its size from the file's header at once, so a
/// scene is laid out and built without waiting, and its pixels come from BackgroundWork jobs (a few threads share
/// the pictures asked for). The texture takes them when the job's result reaches the main thread, or earlier when
/// something needs them first (drawing, a hit test), waiting for them then. Headless, the runner waits for the
/// jobs before the next frame, so the pixels are in by then on any machine.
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
    /// Forgets every texture, once no picture is being decoded any more (the session ends; the codec may go).
    void removeAllTextures();
    /// Waits until no thread is decoding a picture; what they had not begun is left to whoever asks for it.
    void waitForDecoding();

    /// Size given to placeholders of missing images.
    static constexpr int PLACEHOLDER_SIZE = 64;

private:
    TextureCache();
    ~TextureCache();
    std::string keyFor(const std::string& path) const;
    void store(const std::string& key, Texture* texture);
    Texture* startDecoding(const std::string& key, std::vector<uint8_t> bytes, int width, int height);
    void takeDecoded();

    /// The pictures waiting for a decoding thread, and those threads; shared with them.
    struct Decoders;
    std::shared_ptr<Decoders> m_decoders;
    /// Textures whose pixels are still decoding, by key, in the order they were asked for.
    std::vector<std::pair<std::string, Texture*>> m_decoding;

    std::unordered_map<std::string, Texture*> m_textures;
    /// Keys whose placeholder stands for a file that did not exist (it may turn up later).
    std::unordered_set<std::string> m_missing;
};

} // namespace engine
