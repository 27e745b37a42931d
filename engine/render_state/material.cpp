/*
 * Resolves a material's draw queue, blending and named properties. The main colour names bypass
 * the colour map and go to the `color` field, so reads and writes by either name agree. Setters
 * search by string_view first and build a std::string just for a new entry.
 */
#include "engine/render_state/material.h"

namespace engine {

Material::Material(std::string name_, ShaderKind shader_, const Color& color_)
    : name(std::move(name_)), shader(shader_), color(color_) {}

// Any negative stored value means unset, while 0 is a real queue. Unlit defaults to 2000, as
// Opaque does.
int Material::renderQueue() const {
    if (renderQueue_ >= 0) return renderQueue_;
    return shader == ShaderKind::Transparent ? kTransparentQueue : kGeometryQueue;
}

// The queue test is strict: an Opaque material at 2450 is not blended by its queue, one at 2451
// is.
bool Material::isTransparent() const {
    // A queue past alpha-test is drawn blended whatever the shader kind (the alpha mode switch sets 3000).
    return shader == ShaderKind::Transparent || renderQueue() > kAlphaTestQueue ||
           IsKeywordEnabled("_ALPHABLEND_ON");
}

// `_MainTex` counts as present even while mainTexture is null.
bool Material::HasProperty(std::string_view name_) const {
    return IsMainColorName(name_) || name_ == "_MainTex" || floats_.count(name_) || colors_.count(name_) ||
           vectors_.count(name_);
}

void Material::SetFloat(std::string_view name_, float value) {
    auto it = floats_.find(name_);
    if (it != floats_.end())
        it->second = value;
    else
        floats_.emplace(std::string(name_), value);
}

float Material::GetFloat(std::string_view name_) const {
    auto it = floats_.find(name_);
    return it != floats_.end() ? it->second : 0.f;
}

void Material::SetColor(std::string_view name_, const Color& value) {
    if (IsMainColorName(name_)) {
        color = value;
        return;
    }
    auto it = colors_.find(name_);
    if (it != colors_.end())
        it->second = value;
    else
        colors_.emplace(std::string(name_), value);
}

Color Material::GetColor(std::string_view name_) const {
    if (IsMainColorName(name_)) return color;
    auto it = colors_.find(name_);
    return it != colors_.end() ? it->second : Color::white();
}

void Material::SetVector(std::string_view name_, const Vector4& value) {
    auto it = vectors_.find(name_);
    if (it != vectors_.end())
        it->second = value;
    else
        vectors_.emplace(std::string(name_), value);
}

Vector4 Material::GetVector(std::string_view name_) const {
    auto it = vectors_.find(name_);
    return it != vectors_.end() ? it->second : Vector4();
}

// Erases through the iterator because set::erase takes a string_view key only from C++23 on; an
// unknown keyword is ignored.
void Material::DisableKeyword(std::string_view keyword) {
    auto it = keywords_.find(keyword);
    if (it != keywords_.end()) keywords_.erase(it);
}

}  // namespace engine
