#pragma once
// Surface settings the renderer reads per draw: a shader kind, a main colour and texture, named float,
// colour and vector properties, keywords and a render queue. Shared through MaterialPtr; renderers hand
// out per-renderer copies on demand (Renderer::material()).
//
// For the renderer: draw in ascending renderQueue(); a material is blended (drawn after opaque ones, back
// to front, no depth write) when isTransparent(). Colour is multiplied with the texture and vertex lighting
// (none for Unlit). Float property "_clip" (0..1) is a dissolve amount: hide the fraction of the surface
// below it (the renderer chooses the pattern). With keyword kRevealKeyword it reads the other way: the share
// of the surface shown, swept up from the bottom with a glowing edge (0 hides the surface, 1 shows it all).
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "engine/math/math.h"
#include "engine/render_state/texture2d.h"

namespace engine {

enum class ShaderKind { Opaque, Transparent, Unlit };

class Material {
public:
    static constexpr int kGeometryQueue = 2000;
    static constexpr int kAlphaTestQueue = 2450;
    static constexpr int kTransparentQueue = 3000;
    static constexpr std::string_view kRevealKeyword = "_REVEAL";

    explicit Material(std::string name = "Material", ShaderKind shader = ShaderKind::Opaque,
                      const Color& color = Color::white());
    // A copy is an independent material with the same settings (used for per-renderer instances).
    Material(const Material&) = default;
    Material& operator=(const Material&) = default;

    static std::shared_ptr<Material> Create(std::string name, ShaderKind shader = ShaderKind::Opaque,
                                            const Color& color = Color::white()) {
        return std::make_shared<Material>(std::move(name), shader, color);
    }

    std::string name;
    ShaderKind shader = ShaderKind::Opaque;
    Color color = Color::white();  // also "_Color" and "_BaseColor"
    TexturePtr mainTexture;        // also "_MainTex"; null draws the plain colour

    // Queue order: the shader kind's default until set; SetRenderQueue(-1) returns to the default.
    int renderQueue() const;
    void SetRenderQueue(int queue) { renderQueue_ = queue; }
    bool isTransparent() const;

    // --- named properties (a missing name reads as 0 / white / zero) ---
    bool HasProperty(std::string_view name) const;
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;
    // Integers are stored as floats.
    void SetInt(std::string_view name, int value) { SetFloat(name, static_cast<float>(value)); }
    int GetInt(std::string_view name) const { return static_cast<int>(GetFloat(name)); }
    void SetColor(std::string_view name, const Color& value);
    Color GetColor(std::string_view name) const;
    void SetVector(std::string_view name, const Vector4& value);
    Vector4 GetVector(std::string_view name) const;
    const std::map<std::string, float, std::less<>>& floats() const { return floats_; }
    const std::map<std::string, Color, std::less<>>& colors() const { return colors_; }
    const std::map<std::string, Vector4, std::less<>>& vectors() const { return vectors_; }

    // --- keywords ---
    void EnableKeyword(std::string_view keyword) { keywords_.emplace(keyword); }
    void DisableKeyword(std::string_view keyword);
    bool IsKeywordEnabled(std::string_view keyword) const {
        return keywords_.find(keyword) != keywords_.end();
    }
    const std::set<std::string, std::less<>>& shaderKeywords() const { return keywords_; }

private:
    static bool IsMainColorName(std::string_view name) { return name == "_Color" || name == "_BaseColor"; }

    int renderQueue_ = -1;
    std::map<std::string, float, std::less<>> floats_;
    std::map<std::string, Color, std::less<>> colors_;  // the main colour lives in color
    std::map<std::string, Vector4, std::less<>> vectors_;
    std::set<std::string, std::less<>> keywords_;
};

using MaterialPtr = std::shared_ptr<Material>;

}  // namespace engine
