/*
 * Holds the GLSL text for two pairs of stages: kVertex feeds kFragment for scene items, and
 * kScreenVertex feeds kScreenFragment for the UI. The strings carry no #version line, which GLSL
 * wants ahead of other code, so it and the defines have to be put in front when a program is
 * compiled. Each stage's out names must match the in names of its partner. Both fragment stages
 * read a one-channel texture as white with red as alpha when uAlphaTexture is set.
 */
#pragma once
// GLSL of our shaders: one source, a define per program.
namespace eng::glsl {

// Displacement happens in model space, first the wave and then the outline push along the normal,
// so MODEL scales both. The instanced matrix fills four attribute slots, so other attributes must
// stay off 4 to 7. vUv carries tiling and offset: an ST of (2, 1, 0.5, 0) sends u 0.25 to 1.0.
// Plain mapping needs (1, 1, 0, 0), since a uniform never set is zero and would collapse vUv to
// one point. vRawUv stays untouched for fills and noise.
inline constexpr const char* kVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
#ifdef INSTANCED
layout(location = 4) in mat4 aModel;  // one per instance: locations 4 to 7
#define MODEL aModel
#else
uniform mat4 uModel;
#define MODEL uModel
#endif
uniform mat4 uViewProj;
uniform float uTime;
uniform float uOutline;
uniform vec4 u_MainTex_ST;
#ifdef FLAGWAVE
uniform float u_WaveSpeed, u_WaveAmplitude, u_WaveFrequency;
uniform vec4 u_WaveDirection;
uniform float u_SecondaryWaveSpeed, u_SecondaryWaveAmplitude, u_SecondaryWaveFrequency;
uniform float u_WindStrength, u_WindTurbulence, u_EdgeFlutterStrength, u_EdgeFlutterSpeed;
uniform vec4 u_WindDirection;
#endif
out vec3 vNormal;
out vec2 vUv;
out vec2 vRawUv;
out vec4 vColor;
void main() {
  vec3 p = aPos;
#ifdef FLAGWAVE
  // The pole side (u = 0) stays put; the free edge flutters most.
  float phase = dot(aPos, u_WaveDirection.xyz) * u_WaveFrequency;
  float w = sin(phase + uTime * u_WaveSpeed) * u_WaveAmplitude
          + sin(phase * u_SecondaryWaveFrequency / max(u_WaveFrequency, 0.001) + uTime * u_SecondaryWaveSpeed) * u_SecondaryWaveAmplitude;
  w += sin(uTime * u_EdgeFlutterSpeed + aPos.y * 7.0) * 0.05 * u_EdgeFlutterStrength * aUv.x;
  vec3 wind = u_WindDirection.xyz * u_WindStrength * (0.5 + 0.5 * sin(uTime * (1.0 + u_WindTurbulence)));
  p += (aNormal * w + wind * 0.1) * aUv.x;
#endif
  p += aNormal * uOutline;
  vec4 wp = MODEL * vec4(p, 1.0);
  vNormal = mat3(MODEL) * aNormal;
  vRawUv = aUv;
  vUv = aUv * u_MainTex_ST.xy + u_MainTex_ST.zw;
  vColor = aColor;
  gl_Position = uViewProj * wp;
}
)";

// The outline returns before the texture, fill and dissolve steps, so none of them affect it. Fill
// tests use vRawUv, which keeps tiling from moving the cut; a SPRITE needs u_FillAmount at 1 to
// show whole. Diffuse light runs from 0.45 facing away to 1.0 facing the light, before brightness.
// Dissolve takes the larger of its two amounts: at 0.3, noise of 0.25 is discarded, 0.33 takes the
// edge colour and 0.4 keeps its own.
inline constexpr const char* kFragment = R"(
in vec3 vNormal;
in vec2 vUv;
in vec2 vRawUv;
in vec4 vColor;
out vec4 FragColor;
uniform sampler2D u_MainTex;
uniform vec4 u_Color;
uniform float uTime;
uniform float uIsOutline;
uniform vec4 uOutlineColor;
uniform float uAlphaTexture;
#if defined(DIFFUSE) || defined(DISSOLVE) || defined(SWIRL)
uniform float u_Brightness;
#endif
#ifdef FILLBAR
uniform float u_FillAmount;
uniform vec4 u_BackColor;
#endif
#ifdef SPRITE
uniform float u_FillAmount;
#endif
#ifdef DISSOLVE
uniform float u_DissolveEnabled, u_DissolveAmount, dissolve;
uniform vec4 u_EdgeColor;
#endif
#ifdef SWIRL
uniform float u_SwirlStrength;
uniform sampler2D u_CenterTex;
#endif
float hash(vec2 p) { return fract(sin(dot(p, vec2(12.9898, 78.233))) * 43758.5453); }
float noise(vec2 p) {
  vec2 i = floor(p), f = fract(p);
  vec2 u = f * f * (3.0 - 2.0 * f);
  return mix(mix(hash(i), hash(i + vec2(1, 0)), u.x), mix(hash(i + vec2(0, 1)), hash(i + vec2(1, 1)), u.x), u.y);
}
void main() {
  if (uIsOutline > 0.5) { FragColor = uOutlineColor; return; }
  vec4 tex = texture(u_MainTex, vUv);
  if (uAlphaTexture > 0.5) tex = vec4(1.0, 1.0, 1.0, tex.r);
#ifdef SWIRL
  vec2 c = vRawUv - 0.5;
  float r = length(c);
  float a = u_SwirlStrength * (0.7 - r) + uTime;
  vec2 rc = vec2(cos(a) * c.x - sin(a) * c.y, sin(a) * c.x + cos(a) * c.y);
  vec4 centre = texture(u_CenterTex, rc + 0.5);
  tex = mix(tex, centre, smoothstep(0.5, 0.1, r));
#endif
  vec4 col = tex * u_Color * vColor;
#if defined(DIFFUSE) || defined(DISSOLVE)
  vec3 n = normalize(vNormal);
  float light = 0.45 + 0.55 * max(dot(n, normalize(vec3(0.4, 0.9, -0.3))), 0.0);
  col.rgb *= light * u_Brightness;
#endif
#ifdef SWIRL
  col.rgb *= u_Brightness;
#endif
#ifdef FILLBAR
  if (vRawUv.x > u_FillAmount) col = u_BackColor;
#endif
#ifdef SPRITE
  if (vRawUv.x > u_FillAmount) discard;
#endif
#ifdef DISSOLVE
  float amount = max(u_DissolveAmount, dissolve);
  if (u_DissolveEnabled > 0.5 && amount > 0.0) {
    float nv = noise(vRawUv * 9.0);
    if (nv < amount) discard;
    if (nv < amount + 0.06) col.rgb = u_EdgeColor.rgb;
  }
#endif
  if (col.a <= 0.003) discard;
  FragColor = col;
}
)";

// UI vertices: screen pixels, or (WORLD) world points of a world-space canvas.
inline constexpr const char* kScreenVertex = R"(
#ifdef WORLD
layout(location = 0) in vec3 aPos;
uniform mat4 uViewProj;
#else
layout(location = 0) in vec2 aPos;
uniform vec2 uTarget;
#endif
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = aColor;
#ifdef WORLD
  gl_Position = uViewProj * vec4(aPos, 1.0);
#else
  gl_Position = vec4(aPos / uTarget * 2.0 - 1.0, 0.0, 1.0);
#endif
}
)";

// The discard tests alpha after the vertex colour is multiplied in, so a fully faded vertex drops
// its pixels even where the texture is opaque. With uAlphaTexture set, a red value of 0.5 under a
// vertex alpha of 0.5 gives 0.25.
inline constexpr const char* kScreenFragment = R"(
in vec2 vUv;
in vec4 vColor;
out vec4 FragColor;
uniform sampler2D uTex;
uniform float uAlphaTexture;
void main() {
  vec4 t = texture(uTex, vUv);
  if (uAlphaTexture > 0.5) t = vec4(1.0, 1.0, 1.0, t.r);
  FragColor = t * vColor;
  // Clear texels draw nothing, and a mask's clear texels set no stencil bit.
  if (FragColor.a <= 0.002) discard;
}
)";

}  // namespace eng::glsl
