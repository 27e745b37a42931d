/*
 * Keeps one GL texture per engine texture, in a map by address, and hands out its name. Get
 * uploads again when the owner, version or filter setting differs from what the entry recorded,
 * and a null texture shares one white pixel made on first use.
 */
#include "render/gl/gpu_texture_cache.h"

namespace render::gl {
namespace {

// Leaves the texture bound on the active unit, so callers of Get must bind what they want to draw
// with afterwards.
void Upload(GLuint name, int width, int height, const uint8_t* pixels, bool linear) {
    glBindTexture(GL_TEXTURE_2D, name);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Texture2D rows run bottom to top, which is what GL expects of the first row.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    const GLint filter = linear ? GL_LINEAR : GL_NEAREST;
    // No mipmaps are made, so the minifying filter must be one that needs none; GL's default would
    // leave the texture incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

}  // namespace

GpuTextureCache::~GpuTextureCache() {
    for (auto& [texture, entry] : entries_) glDeleteTextures(1, &entry.name);
    if (white_) glDeleteTextures(1, &white_);
}

GLuint GpuTextureCache::white() {
    if (!white_) {
        const uint8_t pixel[4] = {255, 255, 255, 255};
        glGenTextures(1, &white_);
        Upload(white_, 1, 1, pixel, false);
    }
    return white_;
}

GLuint GpuTextureCache::Get(const engine::TexturePtr& texture) {
    if (!texture) return white();
    Entry& entry = entries_[texture.get()];
    const bool sameTexture = !entry.owner.expired() && entry.owner.lock() == texture;
    if (!entry.name) glGenTextures(1, &entry.name);
    // A blank entry has an expired owner, so the first Get uploads. A new texture at a freed one's
    // address also fails the owner test and reuses the GL name with its own pixels.
    if (!sameTexture || entry.version != texture->version() || entry.linear != texture->filterLinear) {
        entry.owner = texture;
        entry.version = texture->version();
        entry.linear = texture->filterLinear;
        Upload(entry.name, texture->width(), texture->height(), texture->pixels().data(),
               texture->filterLinear);
        ++uploads_;
    }
    return entry.name;
}

void GpuTextureCache::ReleaseUnused() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->second.owner.expired()) {
            glDeleteTextures(1, &it->second.name);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace render::gl
