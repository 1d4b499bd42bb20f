#include "engine/TextureCache.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "engine/BackgroundWork.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Image.h"
#include "engine/ImageCodec.h"
#include "engine/Log.h"
#include "engine/Texture.h"

namespace engine {

struct TextureCache::Decoders {
    std::mutex mutex;
    std::condition_variable idle;
    std::deque<std::shared_ptr<Texture::Decoding>> waiting;
    int running = 0;
    // A chapter asks for dozens of pictures at once; a few threads see them through while the game goes on.
    const int limit = static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 2u, 5u)) - 1;
};

TextureCache& TextureCache::getInstance() {
    static TextureCache instance;
    return instance;
}

// A chapter's pictures are big: once its scene is gone they go too, unless the next scene shows them.
TextureCache::TextureCache() : m_decoders(std::make_shared<Decoders>()) {
#if defined(__GLIBC__)
    // Pixels come and go a chapter at a time, in buffers of megabytes made on the decoding threads. Left to itself
    // the allocator raises its mapping threshold after the first such buffer is freed, and later ones then stay
    // in the heaps of those threads once freed; a fixed threshold gives every big picture's memory back with it.
    // Smaller buffers, such as a typed line's picture, stay in the heap, where they are cheaper to make.
    mallopt(M_MMAP_THRESHOLD, 1024 * 1024);
#endif
    Director::getInstance()->setSceneLetGoHook([this] { removeUnusedTextures(); });
}

// The process is ending and the renderer that made the handles may be gone: textures are not released.
TextureCache::~TextureCache() = default;

// An unresolved name serves as its own key, which also covers textures added from memory under a
// made-up name.
std::string TextureCache::keyFor(const std::string& path) const {
    std::string full = FileUtils::getInstance().fullPathForFilename(path);
    return full.empty() ? path : full;
}

void TextureCache::store(const std::string& key, Texture* texture) {
    // Retained before the old entry is released, so storing the same texture again cannot destroy
    // it in between.
    texture->retain();
    auto it = m_textures.find(key);
    if (it != m_textures.end()) {
        it->second->release();
        it->second = texture;
    } else {
        m_textures.emplace(key, texture);
    }
}

Texture* TextureCache::addImage(const std::string& path) {
    const std::string full = FileUtils::getInstance().fullPathForFilename(path);
    const std::string key = full.empty() ? path : full;
    auto it = m_textures.find(key);
    // A placeholder stays until its file turns up (a picture saved after a failed first try).
    if (it != m_textures.end() && (full.empty() || !m_missing.count(key)))
        return it->second;
    m_missing.erase(key);

    Texture* texture = nullptr;
    if (full.empty()) {
        log(LogLevel::Warning, "texture: missing image \"" + path + "\", showing a placeholder");
        m_missing.insert(key);
    } else {
        std::vector<uint8_t> bytes = FileUtils::getInstance().getDataFromFile(full);
        int width = 0;
        int height = 0;
        if (Image::readPngSize(bytes.data(), bytes.size(), width, height))
            return startDecoding(key, std::move(bytes), width, height);
        Image image;
        std::string error = "unreadable";
        if (!bytes.empty() && image.initWithImageData(bytes.data(), bytes.size(), error)) {
            texture = Texture::createWithImageFile(image, full);
        } else {
            log(LogLevel::Warning, "texture: cannot decode \"" + path + "\" (" + error + "), showing a placeholder");
        }
    }
    if (!texture)
        texture = Texture::createPlaceholder(path, PLACEHOLDER_SIZE, PLACEHOLDER_SIZE);
    store(key, texture);
    return texture;
}

Texture* TextureCache::startDecoding(const std::string& key, std::vector<uint8_t> bytes, int width, int height) {
    const std::shared_ptr<Texture::Decoding> decoding = Texture::encoded(std::move(bytes));
    Texture* texture = Texture::createDecoding(decoding, key, width, height);
    if (!texture)
        texture = Texture::createPlaceholder(key, PLACEHOLDER_SIZE, PLACEHOLDER_SIZE);
    store(key, texture);
    m_decoding.emplace_back(key, texture);

    Decoders& decoders = *m_decoders;
    {
        std::lock_guard<std::mutex> lock(decoders.mutex);
        decoders.waiting.push_back(decoding);
        if (decoders.running >= decoders.limit)
            return texture;
        ++decoders.running;
    }
    auto work = [shared = m_decoders] {
        for (;;) {
            std::shared_ptr<Texture::Decoding> next;
            {
                std::lock_guard<std::mutex> lock(shared->mutex);
                if (shared->waiting.empty()) {
                    if (const std::shared_ptr<ImageCodec> codec = ImageCodec::current())
                        codec->releaseThreadState();
                    --shared->running;
                    shared->idle.notify_all();
                    return;
                }
                next = std::move(shared->waiting.front());
                shared->waiting.pop_front();
            }
            Texture::decode(*next);
        }
    };
    if (!BackgroundWork::instance().run("decoding pictures", work, [] { getInstance().takeDecoded(); })) {
        // No thread to be had: the picture is decoded where it is first needed.
        std::lock_guard<std::mutex> lock(decoders.mutex);
        --decoders.running;
    }
    return texture;
}

void TextureCache::takeDecoded() {
    // A texture the cache let go meanwhile takes its pixels when, if ever, it is asked for them.
    std::erase_if(m_decoding, [this](const std::pair<std::string, Texture*>& entry) {
        auto it = m_textures.find(entry.first);
        return it == m_textures.end() || it->second != entry.second || entry.second->takeDecodedIfReady();
    });
}

void TextureCache::waitForDecoding() {
    Decoders& decoders = *m_decoders;
    std::unique_lock<std::mutex> lock(decoders.mutex);
    decoders.waiting.clear();
    decoders.idle.wait(lock, [&] { return decoders.running == 0; });
}

Texture* TextureCache::addImage(const Image& image, const std::string& key) {
    Texture* texture = Texture::createWithImage(image, key);
    if (!texture)
        return addImage(key);
    m_missing.erase(key);
    store(key, texture);
    return texture;
}

Texture* TextureCache::getTextureForKey(const std::string& path) const {
    auto it = m_textures.find(keyFor(path));
    if (it == m_textures.end())
        it = m_textures.find(path);
    return it == m_textures.end() ? nullptr : it->second;
}

void TextureCache::removeTextureForKey(const std::string& path) {
    std::vector<std::string> keys{path, keyFor(path)};
    if (path.empty() || path.front() != '/') {
        for (const std::string& dir : FileUtils::getInstance().getSearchPaths())
            keys.push_back(dir + path);
    }
    for (const std::string& key : keys) {
        auto it = m_textures.find(key);
        if (it == m_textures.end())
            continue;
        it->second->release();
        m_textures.erase(it);
        m_missing.erase(key);
    }
}

size_t TextureCache::removeUnusedTextures() {
    size_t removed = 0;
    for (auto it = m_textures.begin(); it != m_textures.end();) {
        // The cache's own reference is the last one: nothing on stage or held anywhere shows it.
        if (it->second->getReferenceCount() > 1) {
            ++it;
            continue;
        }
        it->second->release();
        m_missing.erase(it->first);
        it = m_textures.erase(it);
        ++removed;
    }
    return removed;
}

void TextureCache::removeAllTextures() {
    waitForDecoding();
    m_decoding.clear();
    for (auto& entry : m_textures)
        entry.second->release();
    m_textures.clear();
    m_missing.clear();
}

} // namespace engine
