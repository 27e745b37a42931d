#pragma once
// A scene light. A directional light shines along its transform's forward axis; a point light from its
// position out to range. Intensity scales colour (1 = as is).
#include "engine/core/behaviour.h"
#include "engine/math/math.h"

namespace engine {

enum class LightType { Directional, Point };
enum class LightShadows { None, Hard, Soft };

class Light : public Behaviour {
    ENGINE_COMPONENT(Light)
public:
    Light() = default;
    ~Light() override;

    LightType type = LightType::Directional;
    Color color = Color::white();
    float intensity = 1;
    float range = 10;                           // point lights, metres
    LightShadows shadows = LightShadows::None;  // drawn only while QualitySettings allow shadows

    // World direction the light travels (directional lights).
    Vector3 direction() const;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
};

}  // namespace engine
