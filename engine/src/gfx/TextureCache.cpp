#include "engine/TextureCache.h"

#include <vector>

#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/Texture.h"

namespace engine {

TextureCache& TextureCache::getInstance() {
    static TextureCache instance;
    return instance;
}

// A chapter's pictures are big: once its scene is gone they go too, unless the next scene shows them.
TextureCache::TextureCache() {
    Director::getInstance()->setSceneLetGoHook([this] { removeUnusedTextures(); });
}

// The process is ending and the renderer that made the handles may be gone: textures are not released.
TextureCache::~TextureCache() = default;

std::string TextureCache::keyFor(const std::string& path) const {
    std::string full = FileUtils::getInstance().fullPathForFilename(path);
    return full.empty() ? path : full;
}

void TextureCache::store(const std::string& key, Texture* texture) {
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
        const std::vector<uint8_t> bytes = FileUtils::getInstance().getDataFromFile(full);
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
    for (auto& entry : m_textures)
        entry.second->release();
    m_textures.clear();
    m_missing.clear();
}

} // namespace engine
