/*
 * Holds the GLSL text of the lit mesh, shadow map, textured triangle, sky and edge filter
 * programs. The texts have no version line of their own, as CompileStage puts the prelude and
 * defines ahead of them. Within a pair, each fragment input must match a vertex output in name and
 * type, and the attribute locations must match the caller's vertex setup. The lit and shadow
 * programs share the dissolve functions and the light's matrix, so a change to either has to suit
 * both.
 */
#include "render/gl/shaders.h"

namespace render::gl::shaders {

// Locations 0 to 2 are the mesh's own data; 3 to 9 carry the matrix columns, colour, params and
// reveal of an instance, in the order of MeshPass::Instance. For the normal, take a scale of 2
// along x: the squared column length is 4, so the normal's x is divided by 4 and then multiplied
// by a column of length 2, giving the factor 1/2 that an inverse transpose would. The 1e-12 floor
// avoids dividing by zero when an axis is scaled flat. The result is not unit length, so the
// fragment shader normalizes it after interpolation.
const char* const kLitVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aModel0;
layout(location = 4) in vec4 aModel1;
layout(location = 5) in vec4 aModel2;
layout(location = 6) in vec4 aModel3;
layout(location = 7) in vec4 aColor;
layout(location = 8) in vec4 aParams;
layout(location = 9) in vec4 aReveal;
uniform mat4 uViewProjection;
uniform mat4 uLightViewProjection;
out vec3 vNormal;
out vec3 vWorld;
out vec2 vUv;
out vec4 vColor;
out vec4 vParams;
out vec4 vReveal;
out vec4 vLightSpace;
void main() {
    mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
    vec4 world = model * vec4(aPosition, 1.0);
    // For rotation-and-scale matrices the inverse transpose is M * S^-2, which needs no inverse().
    mat3 m = mat3(model);
    vec3 scale2 = max(vec3(dot(m[0], m[0]), dot(m[1], m[1]), dot(m[2], m[2])), vec3(1e-12));
    vNormal = m * (aNormal / scale2);
    vWorld = world.xyz;
    vUv = aUv;
    vColor = aColor;
    vParams = aParams;
    vReveal = aReveal;
    vLightSpace = uLightViewProjection * world;
    gl_Position = uViewProjection * world;
}
)";

// Shared by the lit and the shadow fragment programs. A dissolving surface loses blocks of 10 cm; a
// revealing one (reveal.z set) shows its lower `amount` of the height from reveal.x to reveal.y, the edge
// ragged by the same blocks. RevealEdge is 1 on that edge, fading to 0 a band below it.
#define ARENA_DISSOLVE                                                                \
    "float CellNoise(vec3 world) {\n"                                                 \
    "    vec3 cell = floor(world * 10.0);\n"                                          \
    "    return fract(sin(dot(cell, vec3(12.9898, 78.233, 37.719))) * 43758.5453);\n" \
    "}\n"                                                                             \
    "float RevealHeight(vec3 world, vec4 reveal) {\n"                                 \
    "    float h = (world.y - reveal.x) / max(reveal.y - reveal.x, 1e-4);\n"          \
    "    return h + (CellNoise(world) - 0.5) * 0.06;\n"                               \
    "}\n"                                                                             \
    "bool Dissolved(vec3 world, float amount, vec4 reveal) {\n"                       \
    "    if (reveal.z > 0.5) return RevealHeight(world, reveal) > amount;\n"          \
    "    if (amount <= 0.0) return false;\n"                                          \
    "    return CellNoise(world) < amount;\n"                                         \
    "}\n"                                                                             \
    "float RevealEdge(vec3 world, float amount, vec4 reveal) {\n"                     \
    "    if (reveal.z < 0.5) return 0.0;\n"                                           \
    "    return 1.0 - smoothstep(0.0, 0.12, amount - RevealHeight(world, reveal));\n" \
    "}\n"

// Lighting is summed in linear light: the sun (shadowed), a sky/ground ambient, a weak fill from the far
// side and a rim at grazing angles; a soft shoulder then keeps bright faces from clipping to one tone before
// the gamma curve. Unlit surfaces are emissive: their colour shows as it is, however dark the scene.
const char* const kLitFragment = ARENA_DISSOLVE R"(
in vec3 vNormal;
in vec3 vWorld;
in vec2 vUv;
in vec4 vColor;
in vec4 vParams;
in vec4 vReveal;
in vec4 vLightSpace;
uniform vec3 uToLight;
uniform vec3 uLightColor;
uniform vec3 uToFill;
uniform vec3 uSkyAmbient;
uniform vec3 uGroundAmbient;
uniform vec3 uCameraPosition;
uniform int uShadows;
uniform float uShadowTexel;
uniform sampler2DShadow uShadowMap;
uniform sampler2D uTexture;
uniform int uFog;
uniform vec3 uFogColor;
uniform float uFogDensity;
layout(location = 0) out vec4 fragColor;

const float kFill = 0.22;
const float kRim = 0.35;
const float kShoulder = 0.6;

float Lit(float facing) {
    if (uShadows == 0 || vParams.z < 0.5) return 1.0;
    vec3 p = vLightSpace.xyz / vLightSpace.w * 0.5 + 0.5;
    if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
    float bias = mix(0.003, 0.001, facing);
    // Four filtered taps a texel apart: each compares a 2 x 2 block, so the edge ramps over about three.
    float sum = 0.0;
    sum += texture(uShadowMap, vec3(p.xy + vec2(-1.0, -1.0) * uShadowTexel, p.z - bias));
    sum += texture(uShadowMap, vec3(p.xy + vec2(1.0, -1.0) * uShadowTexel, p.z - bias));
    sum += texture(uShadowMap, vec3(p.xy + vec2(-1.0, 1.0) * uShadowTexel, p.z - bias));
    sum += texture(uShadowMap, vec3(p.xy + vec2(1.0, 1.0) * uShadowTexel, p.z - bias));
    return sum * 0.25;
}

// Gamma 2: squares and square roots, cheap on a software rasteriser and close to the display's curve.
vec3 ToLinear(vec3 c) { return c * c; }

// Identity up to the shoulder, then a rational roll-off towards 1 (smooth where they meet).
vec3 ToneMap(vec3 x) {
    vec3 over = max(x - kShoulder, vec3(0.0)) / (1.0 - kShoulder);
    vec3 rolled = kShoulder + (1.0 - kShoulder) * over / (1.0 + over);
    return mix(x, rolled, step(kShoulder, x));
}

void main() {
    if (Dissolved(vWorld, vParams.y, vReveal)) discard;
    vec4 surface = vColor * texture(uTexture, vUv);
    vec3 colour = surface.rgb;
    if (vParams.x > 0.5) {
        vec3 n = normalize(vNormal);
        vec3 toEye = normalize(uCameraPosition - vWorld);
        float facing = max(dot(n, uToLight), 0.0);
        vec3 ambient = mix(uGroundAmbient, uSkyAmbient, n.y * 0.5 + 0.5);
        vec3 light = ambient + uLightColor * facing * Lit(facing);
        light += uSkyAmbient * (kFill * max(dot(n, uToFill), 0.0));
        float rim = 1.0 - max(dot(n, toEye), 0.0);
        light += uSkyAmbient * (kRim * rim * rim * rim);
        colour = sqrt(ToneMap(ToLinear(colour) * light));
    }
    // The rising edge of a reveal glows, hot white at the line and cyan below it.
    float edge = RevealEdge(vWorld, vParams.y, vReveal);
    colour = mix(colour, mix(vec3(0.2, 0.85, 1.0), vec3(1.0), edge * edge) * 1.6, edge);
    if (uFog != 0) {
        float d = uFogDensity * length(vWorld - uCameraPosition);
        colour = mix(uFogColor, colour, clamp(exp(-d * d), 0.0, 1.0));
    }
    fragColor = vec4(colour, surface.a);
}
)";

const char* const kShadowVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 3) in vec4 aModel0;
layout(location = 4) in vec4 aModel1;
layout(location = 5) in vec4 aModel2;
layout(location = 6) in vec4 aModel3;
layout(location = 8) in vec4 aParams;
layout(location = 9) in vec4 aReveal;
uniform mat4 uLightViewProjection;
out vec3 vWorld;
out float vDissolve;
out vec4 vReveal;
void main() {
    mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
    vec4 world = model * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vDissolve = aParams.y;
    vReveal = aReveal;
    gl_Position = uLightViewProjection * world;
}
)";

const char* const kShadowFragment = ARENA_DISSOLVE R"(
in vec3 vWorld;
in float vDissolve;
in vec4 vReveal;
layout(location = 0) out vec4 fragColor;
void main() {
    if (Dissolved(vWorld, vDissolve, vReveal)) discard;
    fragColor = vec4(1.0);
}
)";

#undef ARENA_DISSOLVE

// There is no model matrix, so positions must already be in the space uProjection expects.
// Locations 1 and 2 hold the texture coordinate and colour here, but the normal and texture
// coordinate in the mesh shaders, so a vertex setup made for one does not fit the other.
const char* const kTrianglesVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uProjection;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = uProjection * vec4(aPosition, 1.0);
}
)";

const char* const kTrianglesFragment = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
layout(location = 0) out vec4 fragColor;
void main() {
    fragColor = texture(uTexture, vUv) * vColor;
}
)";

// A full-screen triangle coloured by the height of the view ray: the camera's colour at the horizon,
// deepening towards the zenith and a little below the horizon.
const char* const kSkyVertex = R"(
layout(location = 0) in vec2 aCorner;
uniform mat4 uClipToWorld;
out vec3 vFar;
void main() {
    vec4 far = uClipToWorld * vec4(aCorner, 1.0, 1.0);
    vFar = far.xyz / far.w;
    gl_Position = vec4(aCorner, 1.0, 1.0);
}
)";

// Subtracting the camera position from the far-plane point gives the view ray, whose length varies
// over the screen, hence the normalize for each pixel. At up = 0.275 the smoothstep gives 0.5, an
// even mix of horizon and zenith; from 0.55, about 33 degrees up, the zenith colour is reached.
// The vertex shader sets z equal to w, which puts the sky at depth 1, so against a depth buffer
// cleared to 1 the depth test must accept equal values.
const char* const kSkyFragment = R"(
in vec3 vFar;
uniform vec3 uCameraPosition;
uniform vec3 uHorizon;
uniform vec3 uZenith;
uniform vec3 uNadir;
layout(location = 0) out vec4 fragColor;
void main() {
    float up = normalize(vFar - uCameraPosition).y;
    vec3 colour = up >= 0.0 ? mix(uHorizon, uZenith, smoothstep(0.0, 0.55, up))
                            : mix(uHorizon, uNadir, smoothstep(0.0, -0.5, up));
    fragColor = vec4(colour, 1.0);
}
)";

const char* const kEdgeFilterVertex = R"(
layout(location = 0) in vec2 aCorner;
void main() {
    gl_Position = vec4(aCorner, 0.0, 1.0);
}
)";

// The four neighbours across find an edge and its direction; four taps along it blend across the stair
// steps. A pixel whose neighbours barely differ from it keeps its exact colour.
const char* const kEdgeFilterFragment = R"(
uniform sampler2D uFrame;
uniform vec2 uTexel;
layout(location = 0) out vec4 fragColor;
float Luma(vec3 c) {
    return dot(c, vec3(0.299, 0.587, 0.114));
}
float LumaAt(ivec2 p, ivec2 last) {
    return Luma(texelFetch(uFrame, clamp(p, ivec2(0), last), 0).rgb);
}
void main() {
    ivec2 p = ivec2(gl_FragCoord.xy);
    ivec2 last = textureSize(uFrame, 0) - 1;
    vec4 centre = texelFetch(uFrame, p, 0);
    float lM = Luma(centre.rgb);
    float lN = LumaAt(p + ivec2(0, 1), last);
    float lS = LumaAt(p - ivec2(0, 1), last);
    float lE = LumaAt(p + ivec2(1, 0), last);
    float lW = LumaAt(p - ivec2(1, 0), last);
    float lMin = min(lM, min(min(lN, lS), min(lE, lW)));
    float lMax = max(lM, max(max(lN, lS), max(lE, lW)));
    if (lMax - lMin < max(0.04, lMax * 0.125)) {
        fragColor = centre;
        return;
    }
    // Along the edge: across the luma gradient, stretched so its shorter side is a pixel, at most 8.
    vec2 dir = vec2(lS - lN, lE - lW);
    float reduce = (lN + lS + lE + lW) * 0.03125 + 1.0 / 128.0;
    dir = clamp(dir / (min(abs(dir.x), abs(dir.y)) + reduce), vec2(-8.0), vec2(8.0)) * uTexel;
    vec2 uv = gl_FragCoord.xy * uTexel;
    vec3 near = 0.5 * (texture(uFrame, uv - dir / 6.0).rgb + texture(uFrame, uv + dir / 6.0).rgb);
    vec3 far = 0.5 * near + 0.25 * (texture(uFrame, uv - dir * 0.5).rgb + texture(uFrame, uv + dir * 0.5).rgb);
    float lFar = Luma(far);
    fragColor = vec4(lFar < lMin || lFar > lMax ? near : far, centre.a);
}
)";

}  // namespace render::gl::shaders
