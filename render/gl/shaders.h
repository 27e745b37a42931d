#pragma once
// Shader bodies (the prelude with the version line is added when they are built). Written in the subset
// that both GLSL 3.30 core and GLSL ES 3.00 accept.
namespace render::gl::shaders {

// Instanced lit meshes: per-instance model matrix and colour, one directional light with a shadow map,
// sky/ground ambient, fill and rim, tone-mapped; unlit ones emissive.
extern const char* const kLitVertex;
extern const char* const kLitFragment;
// Instanced depth-only pass from the light.
extern const char* const kShadowVertex;
extern const char* const kShadowFragment;
// Coloured, textured triangles (sprites, billboards, UI).
extern const char* const kTrianglesVertex;
extern const char* const kTrianglesFragment;
// The gradient sky behind the meshes.
extern const char* const kSkyVertex;
extern const char* const kSkyFragment;
// The edge filter over a copied frame: luma edges blended along their direction, flat areas untouched.
extern const char* const kEdgeFilterVertex;
extern const char* const kEdgeFilterFragment;

}  // namespace render::gl::shaders
