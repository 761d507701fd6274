#pragma once

// The shaders of the 3D view. The sky and the fog share one gradient so distant surfaces fade
// into exactly the colour behind them.
namespace engine::GlSceneShaders {

inline constexpr const char* kSkyFunction = R"(
uniform vec3 uSkyTop;
uniform vec3 uSkyHorizon;
vec3 SkyColor(vec3 direction) {
    float t = clamp(direction.y, 0.0, 1.0);
    return mix(uSkyHorizon, uSkyTop, sqrt(t));
}
)";

// The lit shaders are built in variants (see GlLitPrograms): the text after a
// "#version 330 core" line and these switches, each defined or not:
//   LIGHTS n    (always defined) directional lights, the first one shadowed when SHADOWED is set;
//   SHADOWED    the first light's shadow map is looked up;
//   TEXTURED    the material has a texture;
//   SPECULAR    the material has a highlight;
//   RIM         the material has a rim light.
inline constexpr const char* kLitVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in mat4 aModel;
uniform mat4 uViewProjection;
out vec3 vWorld;
out vec3 vNormal;
#ifdef TEXTURED
out vec2 vUv;
#endif
#ifdef SHADOWED
uniform mat4 uLightViewProjection;
uniform float uNormalOffset;
out vec4 vShadow;
#endif
void main() {
    vec4 world = aModel * vec4(aPosition, 1.0);
    // For a placement M = T R S the inverse transpose is R S^-1 = M S^-2: three dot products
    // instead of a matrix inverse per vertex (vertex work runs on llvmpipe's one draw thread).
    mat3 m = mat3(aModel);
    vec3 squaredScale = vec3(dot(m[0], m[0]), dot(m[1], m[1]), dot(m[2], m[2]));
    vNormal = normalize(m * (aNormal / max(squaredScale, vec3(1e-12))));
    vWorld = world.xyz;
#ifdef TEXTURED
    // Texture rows are uploaded top first; a texture coordinate's v counts from the bottom.
    vUv = vec2(aUv.x, 1.0 - aUv.y);
#endif
#ifdef SHADOWED
    // Pushing the lookup out along the normal keeps lit faces from shadowing themselves.
    vShadow = uLightViewProjection * vec4(world.xyz + vNormal * uNormalOffset, 1.0);
#endif
    gl_Position = uViewProjection * world;
}
)";

inline constexpr const char* kLitFragmentHead = R"(
in vec3 vWorld;
in vec3 vNormal;
#ifdef TEXTURED
in vec2 vUv;
uniform sampler2D uTexture;
#endif
#ifdef SHADOWED
in vec4 vShadow;
uniform sampler2DShadow uShadowMap;
uniform float uShadowTexel;
uniform float uShadowFade;
#endif
uniform vec4 uColor;
uniform vec3 uLightDirection[4];
uniform vec3 uLightColor[4];
uniform vec3 uAmbient;
uniform float uSpecular;
uniform float uShininess;
uniform float uRim;
uniform vec3 uCameraPosition;
uniform vec2 uFog;
out vec4 fragColor;
)";

// A software renderer runs both sides of every branch for a block of pixels, so what a surface
// does not use is left out of its variant rather than skipped at run time.
inline constexpr const char* kLitFragmentBody = R"(
#ifdef SHADOWED
float Shadow() {
    vec3 p = vShadow.xyz * 0.5 + 0.5;
    // Fade out towards the edge of the map's reach instead of ending in a line; past it, or
    // beyond the map's depth, the surface is lit.
    vec2 edge = abs(p.xy * 2.0 - 1.0);
    float fade = clamp((max(edge.x, edge.y) - uShadowFade) / (1.0 - uShadowFade), 0.0, 1.0);
    if (fade >= 1.0 || p.z >= 1.0)
        return 1.0;
    // Two bilinear comparisons a texel apart on the diagonal: an edge about three texels soft.
    // Each comparison is a large part of what a software renderer pays for the road's pixels, and
    // a square of four made the edge only a little softer.
    float s = texture(uShadowMap, vec3(p.xy - 0.5 * uShadowTexel, p.z));
    s += texture(uShadowMap, vec3(p.xy + 0.5 * uShadowTexel, p.z));
    return mix(s * 0.5, 1.0, fade);
}
#endif

void main() {
    vec3 base = uColor.rgb;
#ifdef TEXTURED
    base *= texture(uTexture, vUv).rgb;
#endif
    vec3 n = normalize(vNormal);
    vec3 toCamera = uCameraPosition - vWorld;
    float distance = length(toCamera);
    vec3 v = toCamera / max(distance, 1e-4);
    vec3 diffuse = uAmbient;
    vec3 specular = vec3(0.0);
    float shadow = 1.0;
#if defined(SHADOWED) && LIGHTS > 0
    // A face turned away from the sun is dark anyway.
    if (dot(n, -uLightDirection[0]) > 0.0)
        shadow = Shadow();
#endif
    // A constant count: the loop is unrolled and each light read from a fixed place.
    for (int i = 0; i < LIGHTS; ++i) {
        vec3 l = -uLightDirection[i];
        float lit = i == 0 ? shadow : 1.0;
        float ndotl = max(dot(n, l), 0.0);
        diffuse += uLightColor[i] * ndotl * lit;
#ifdef SPECULAR
        if (ndotl > 0.0) {
            vec3 h = normalize(l + v);
            specular += uLightColor[i] * (uSpecular * pow(max(dot(n, h), 0.0), uShininess) * lit);
        }
#endif
    }
    vec3 color = base * diffuse + specular;
#ifdef RIM
    // Light from the sky behind the surface, strongest where it turns away from the eye.
    float edge = 1.0 - max(dot(n, v), 0.0);
    color += uSkyHorizon * (uRim * edge * edge * edge);
#endif
    float fog = clamp((distance - uFog.x) / max(uFog.y - uFog.x, 1e-4), 0.0, 1.0);
    color = mix(color, SkyColor(-v), fog * fog * (3.0 - 2.0 * fog));
    fragColor = vec4(color, 1.0);
}
)";

inline constexpr const char* kDepthVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 3) in mat4 aModel;
uniform mat4 uLightViewProjection;
void main() {
    gl_Position = uLightViewProjection * (aModel * vec4(aPosition, 1.0));
}
)";

inline constexpr const char* kDepthFragment = R"(#version 330 core
void main() {}
)";

// A triangle that covers the screen at the far plane; the depth test leaves it only where
// nothing was drawn. The far plane's points are an affine function of the screen position, so
// the way to each is worked out at the three corners and interpolated, not per pixel.
inline constexpr const char* kSkyVertex = R"(#version 330 core
uniform mat4 uInverseViewProjection;
uniform vec3 uCameraPosition;
out vec3 vDirection;
void main() {
    vec2 p = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
    vec4 far = uInverseViewProjection * vec4(p, 1.0, 1.0);
    vDirection = far.xyz / far.w - uCameraPosition;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

inline constexpr const char* kSkyFragmentHead = R"(#version 330 core
in vec3 vDirection;
out vec4 fragColor;
)";

inline constexpr const char* kSkyFragmentBody = R"(
void main() {
    fragColor = vec4(SkyColor(normalize(vDirection)), 1.0);
}
)";

} // namespace engine::GlSceneShaders
