/*
 * Turns the canvases into triangle batches appended to a DrawList. Each canvas first yields one
 * BatchState, which its graphics copy and complete with their own texture and mask rectangle. A
 * graphic writes its mesh into scratch buffers reused across the loop, and the checked result is
 * moved by the graphic's matrix into the batch that BatchFor picks. The frame's camera must
 * already be in the list, because it decides whether a canvas needs a matrix of its own.
 */
#include "render/frame/canvas_batches.h"

#include <vector>

#include "engine/camera/camera.h"
#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_mask_2d.h"
#include "render/frame/camera_view.h"

namespace render {
namespace {

// Drawing state of one canvas: where its batches go and through which camera.
BatchState CanvasState(const engine::Canvas& canvas, const DrawList& out, bool& drawable) {
    BatchState state;
    drawable = true;
    if (canvas.drawsInScreenPixels()) {
        state.space = BatchSpace::Screen;
        return state;
    }
    state.space = BatchSpace::World;
    const engine::Canvas* root = canvas.rootCanvas();
    const bool cameraMode = root && root->renderMode == engine::RenderMode::ScreenSpaceCamera;
    // Camera canvases lie over the scene; world canvases stand in it and are hidden by what is in front.
    state.depthTest = !cameraMode;
    const engine::Camera* camera = canvas.eventCamera();
    if (!camera) {
        drawable = false;  // a world-space canvas with no camera anywhere
        return state;
    }
    // When this is the main camera and the frame has one, viewProjection stays empty and the batch
    // follows the frame's view, even one handed in from outside. A different camera needs its own
    // matrix here.
    if (!out.hasCamera || camera != engine::Camera::main()) {
        const CameraView view = ViewOf(*camera);
        state.viewProjection = view.projection * view.worldToCamera;
    }
    return state;
}

}  // namespace

void CanvasBatches::Add(DrawList& out) {
    std::vector<engine::Graphic*> graphics;
    std::vector<engine::UIVertex> vertices;
    std::vector<uint32_t> indices;
    for (const engine::Canvas* canvas : engine::Canvas::SortedCanvases()) {
        bool drawable = false;
        const BatchState canvasState = CanvasState(*canvas, out, drawable);
        if (!drawable) continue;
        graphics.clear();
        canvas->CollectGraphics(graphics);
        for (const engine::Graphic* graphic : graphics) {
            if (!graphic->IsDrawn() || !graphic->transform()) continue;
            vertices.clear();
            indices.clear();
            graphic->PopulateMesh(vertices, indices);  // first: a text may grow its atlas here
            // Leaving before BatchFor keeps an empty graphic from starting a batch that would
            // split its neighbours.
            if (vertices.empty() || indices.size() < 3) continue;

            BatchState state = canvasState;
            state.texture = graphic->mainTexture();
            engine::Rect clip;
            if (engine::RectMask2D::ScreenClipRect(graphic, clip)) {
                if (clip.width <= 0 || clip.height <= 0) continue;  // masked away entirely
                state.clip = clip;
            }
            TriangleBatch& batch = out.BatchFor(state);
            const engine::Matrix4x4 toWorld = graphic->transform()->localToWorldMatrix();
            // Taken before the vertices are appended: the graphic numbers its vertices from 0, so
            // with 8 already in the batch its index 2 becomes 10.
            const auto base = static_cast<uint32_t>(batch.vertices.size());
            for (const engine::UIVertex& v : vertices)
                batch.vertices.push_back({toWorld.MultiplyPoint3x4(v.position), v.uv, v.color});
            const auto count = static_cast<uint32_t>(vertices.size());
            size_t dropped = 0;
            // A trailing incomplete triangle is ignored: 7 indices give the triangles at 0 and 3.
            for (size_t i = 0; i + 2 < indices.size(); i += 3) {
                // Once base is added, an index past the graphic's own vertices could land on those
                // of a later graphic or beyond the end of the batch, so the whole triangle is left
                // out.
                if (indices[i] >= count || indices[i + 1] >= count || indices[i + 2] >= count) {
                    ++dropped;
                    continue;
                }
                for (size_t k = 0; k < 3; ++k) batch.indices.push_back(base + indices[i + k]);
            }
            if (dropped && graphic->gameObject())
                engine::Debug::LogErrorf("UI graphic '{}' ({}): {} triangles name vertices it does not have",
                                         graphic->gameObject()->name, graphic->TypeName(), dropped);
        }
    }
}

}  // namespace render
