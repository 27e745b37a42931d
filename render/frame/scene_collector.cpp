#include "render/frame/scene_collector.h"

namespace render {

void SceneCollector::Collect(DrawList& out, int width, int height) {
    (void)width;
    (void)height;
    out.Clear();
}

}  // namespace render
