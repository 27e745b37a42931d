#pragma once
// GPU copies of Texture2D pixels, uploaded again whenever the texture's version changes.
#include <cstdint>
#include <memory>
#include <unordered_map>

#include "engine/render_state/texture2d.h"
#include "render/gl/gl_api.h"

namespace render::gl {

class GpuTextureCache {
public:
    GpuTextureCache() = default;
    ~GpuTextureCache();
    GpuTextureCache(const GpuTextureCache&) = delete;
    GpuTextureCache& operator=(const GpuTextureCache&) = delete;

    // The GL name of texture's current pixels; a null texture gives a 1 x 1 white one.
    GLuint Get(const engine::TexturePtr& texture);
    GLuint white();
    // Frees the copies of textures nobody holds any more.
    void ReleaseUnused();
    uint64_t uploadCount() const { return uploads_; }

private:
    struct Entry {
        std::weak_ptr<engine::Texture2D> owner;
        uint64_t version = 0;
        bool linear = true;
        GLuint name = 0;
    };
    std::unordered_map<const engine::Texture2D*, Entry> entries_;
    GLuint white_ = 0;
    uint64_t uploads_ = 0;
};

}  // namespace render::gl
