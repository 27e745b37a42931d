#pragma once
// One frame as the GL side sees it: plain data gathered from the scene, so that drawing never walks the
// scene graph and tests and benchmarks can hand it a frame directly.
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/math/math.h"
#include "engine/render_state/mesh.h"
#include "engine/render_state/texture2d.h"

namespace render {

struct CameraView {
    engine::Matrix4x4 worldToCamera;  // view space looks down +z
    engine::Matrix4x4 projection;
    engine::Vector3 position{0, 0, 0};
    engine::Vector3 forward{0, 0, 1};
    engine::Color clearColor{0.1f, 0.1f, 0.12f, 1};
    float nearClip = 0.3f;
    float farClip = 1000.f;
    // The part of the screen drawn, in pixels (origin bottom-left); empty means the whole screen.
    engine::Rect viewport{0, 0, 0, 0};
};

struct DirectionalLight {
    engine::Vector3 direction{0.3f, -1.f, 0.4f};  // the way the light travels (from the light into the scene)
    engine::Color color = engine::Color::white();
    float intensity = 1.f;
};

struct MeshDraw {
    engine::MeshPtr mesh;
    engine::Matrix4x4 localToWorld;
    engine::Color color = engine::Color::white();
    engine::TexturePtr texture;  // multiplied with the colour; null is white
    bool transparent = false;    // blended after every opaque mesh, by queue, then far to near
    int renderQueue = 2000;
    int sortingOrder = 0;  // among transparent meshes of one queue, higher on top
    bool lit = true;       // false shows colour and texture as they are
    float dissolve = 0;    // 0..1: the fraction of the surface hidden (a material's "_clip")
    // A reveal instead: dissolve is the share shown, from revealBottom up to revealTop (world y).
    bool reveal = false;
    float revealBottom = 0;
    float revealTop = 0;
    bool castShadows = true;
    bool receiveShadows = true;
};

struct Fog {
    bool enabled = false;
    engine::Color color{0.5f, 0.5f, 0.5f, 1};
    float density = 0.01f;  // exponential squared, per metre
};

// Coloured, textured triangles: sprites, particle billboards and canvases all arrive as these.
struct TriangleVertex {
    engine::Vector3 position;  // world units, or pixels (origin bottom-left) for screen batches
    engine::Vector2 uv;
    engine::Color color;
};

enum class BatchSpace { World, Screen };
enum class BlendMode { Alpha, Additive };

// How a batch is drawn: the same state extends the previous batch instead of starting one.
struct BatchState {
    BatchSpace space = BatchSpace::Screen;
    BlendMode blend = BlendMode::Alpha;
    engine::TexturePtr texture;  // null draws white, so the vertex colour shows as it is
    bool depthTest = true;       // world batches: hidden behind nearer meshes
    // World batches seen through another camera than the frame's (a canvas's own camera).
    std::optional<engine::Matrix4x4> viewProjection;
    std::optional<engine::Rect> clip;  // scissor rectangle in screen pixels (UI masks)

    bool operator==(const BatchState& other) const;
};

struct TriangleBatch {
    BatchState state;
    std::vector<TriangleVertex> vertices;
    std::vector<uint32_t> indices;
};

struct DrawList {
    bool hasCamera = false;  // without one only screen-space parts are drawn
    CameraView camera;
    int cullingMask = ~0;  // layers the camera draws (bit n: layer n)
    bool hasLight = false;
    DirectionalLight light;
    engine::Color ambient{0.35f, 0.35f, 0.4f, 1};
    bool shadows = false;
    Fog fog;
    std::vector<MeshDraw> meshes;
    // Drawn in order after the meshes: world batches through the camera, screen batches over everything.
    std::vector<TriangleBatch> batches;

    void Clear();
    // Starts a batch, or extends the last one when it is drawn the same way.
    TriangleBatch& BatchFor(const BatchState& state);
    TriangleBatch& BatchFor(BatchSpace space, BlendMode blend, const engine::TexturePtr& texture);
    // Appends a quad (corners in order bottom-left, bottom-right, top-right, top-left) to `batch`.
    static void AddQuad(TriangleBatch& batch, const engine::Vector3 corners[4], const engine::Vector2 uvs[4],
                        const engine::Color& color);
};

}  // namespace render
