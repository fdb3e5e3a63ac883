// GLSL 3.30 sources of the OpenGL back end. Variants are made by prepending #defines:
// LIT (street lighting), TEXTURED (sample _MainTex), MASKED (canvas alpha mask), FLARE (glow shape).
#pragma once

namespace engine::detail::glsl {

// ---- meshes: Street (LIT) and Unlit -------------------------------------------------------
inline constexpr const char* kMeshVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aUV;
layout(location = 4) in mat4 aModel;
uniform mat4 uView;
uniform mat4 uProj;
uniform vec4 _QOffset;
uniform float _Dist;
uniform vec4 _TexTiling;
uniform vec4 _TexOffset;
uniform vec4 _Color;
uniform float _Brightness;
uniform vec3 uSunDir;
uniform vec3 uSunColor;
uniform vec3 uAmbient;
out vec4 vColor;
out vec2 vUV;
out float vDepth;
void main() {
  vec4 vp = uView * (aModel * vec4(aPos, 1.0));
  // Curved world: everything sinks and slides sideways with the square of its distance ahead.
  if (_Dist != 0.0) {
    float z = vp.z / _Dist;
    vp.xyz += _QOffset.xyz * (z * z);
  }
  gl_Position = uProj * vp;
  vDepth = -vp.z;
  vUV = aUV * _TexTiling.xy + _TexOffset.xy;
#ifdef LIT
  mat3 m = mat3(aModel);
  vec3 s2 = max(vec3(dot(m[0], m[0]), dot(m[1], m[1]), dot(m[2], m[2])), vec3(1e-12));
  vec3 n = normalize(m * (aNormal / s2));
  vec3 light = uAmbient + uSunColor * max(dot(n, -uSunDir), 0.0);
#else
  vec3 light = vec3(1.0);
#endif
  vColor = vec4(aColor.rgb * _Color.rgb * light * _Brightness, aColor.a * _Color.a);
}
)";

// FOG_MODE (0 off, 1 linear, 2 exp, 3 exp2) is set per program: a software rasterizer runs
// every side of a branch, so a uniform mode would pay for both exponentials on every pixel.
inline constexpr const char* kFogFunction = R"(
uniform vec4 uFogColor;
uniform vec4 uFog;  // mode, density, start, end
vec3 ApplyFog(vec3 c, float depth) {
#if FOG_MODE == 1
  float f = clamp((uFog.w - depth) / max(uFog.w - uFog.z, 1e-4), 0.0, 1.0);
#elif FOG_MODE == 2
  float f = exp(-uFog.y * depth);
#elif FOG_MODE == 3
  float d = uFog.y * depth;
  float f = exp(-d * d);
#else
  float f = 1.0;
#endif
  return mix(uFogColor.rgb, c, f);
}
)";

// ApplyFog is called but not declared here, so kFogFunction has to precede this source in the
// assembled program. Texture and vertex colour are multiplied before the fog, so a distant pixel
// fades to the fog colour whatever its texture; alpha bypasses fog and keeps its blending value.
// vDepth is the negated view-space z, positive ahead of the camera and taken after the
// curved-world bend. With linear fog from 10 to 50, a depth of 30 gives (50 - 30) / 40 = 0.5, an
// even mix.
inline constexpr const char* kMeshFragment = R"(
in vec4 vColor;
in vec2 vUV;
in float vDepth;
uniform sampler2D _MainTex;
out vec4 fragColor;
void main() {
  vec4 c = vColor;
#ifdef TEXTURED
  c *= texture(_MainTex, vUV);
#endif
  fragColor = vec4(ApplyFog(c.rgb, vDepth), c.a);
}
)";

// ---- billboards: particles and flares ------------------------------------------------------
inline constexpr const char* kBillboardVertex = R"(
layout(location = 0) in vec3 aCenter;
layout(location = 1) in vec2 aCorner;
layout(location = 2) in float aSize;
layout(location = 3) in vec4 aColor;
uniform mat4 uView;
uniform mat4 uProj;
uniform vec4 uBendQ;
uniform float uBendD;
uniform float uPull;  // fraction of the size to move toward the camera (flares sit in front of their lamp)
uniform vec4 _Color;
out vec2 vCorner;
out vec4 vColor;
void main() {
  vec4 vp = uView * vec4(aCenter, 1.0);
  if (uBendD != 0.0) {
    float z = vp.z / uBendD;
    vp.xyz += uBendQ.xyz * (z * z);
  }
  vp.xy += aCorner * (aSize * 0.5);
  vp.z += aSize * uPull;
  gl_Position = uProj * vp;
  vCorner = aCorner;
  vColor = aColor * _Color;
}
)";

// r2 is the squared distance from the centre in corner units, 1 at the rim of the disc. FLARE
// takes precedence over TEXTURED and scales its colour by alpha itself, writing alpha 1.0, so its
// fade lives in rgb and blending cannot rely on output alpha. Its last factor reaches zero at the
// rim, which hides the quad's edges; the centre peaks at 1.2 + 0.45 + 0.8 = 2.45 times the colour.
// In the plain disc the discard must come before pow, which is undefined for a negative base. At
// half radius, alpha is scaled by 0.75^1.5, about 0.65.
inline constexpr const char* kBillboardFragment = R"(
in vec2 vCorner;
in vec4 vColor;
uniform sampler2D _MainTex;
out vec4 fragColor;
void main() {
  float r2 = dot(vCorner, vCorner);
#ifdef FLARE
  float glow = 1.2 * exp(-r2 * 7.0) + 0.45 * exp(-r2 * 2.0);
  float streak = exp(-abs(vCorner.y) * 24.0) * max(0.0, 1.0 - abs(vCorner.x)) * 0.8;
  float a = (glow + streak) * max(0.0, 1.0 - r2);
  fragColor = vec4(vColor.rgb * a * vColor.a, 1.0);
#else
#ifdef TEXTURED
  vec4 c = texture(_MainTex, vCorner * 0.5 + 0.5) * vColor;
#else
  if (r2 > 1.0) discard;
  vec4 c = vec4(vColor.rgb, vColor.a * pow(1.0 - r2, 1.5));
#endif
  fragColor = c;
#endif
}
)";

// ---- skybox ------------------------------------------------------------------------------
inline constexpr const char* kSkyVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec2 aUV;
layout(location = 2) in float aFace;
uniform mat4 uView;
uniform mat4 uProj;
out vec2 vUV;
flat out int vFace;
void main() {
  vec4 p = uProj * vec4(mat3(uView) * aPos, 1.0);
  gl_Position = p.xyww;  // on the far plane: drawn only where nothing else is
  vUV = aUV;
  vFace = int(aFace + 0.5);
}
)";

// NIGHT_ONLY overrides the other variants and yields the same colour as NIGHT_TEX at full blend,
// so switching to it at that point causes no visible jump. Without NIGHT_TEX, night is the day
// colour after _Tint, multiplied again by _NightTint. Faces are picked by an if chain because GLSL
// 3.30 cannot index samplers with a varying value. _Blend 0.5 with _BlendFull 2 gives a quarter
// night; the 1e-4 floor avoids dividing by zero. The flash is added after the mix, so it brightens
// day and night equally.
inline constexpr const char* kSkyFragment = R"(
in vec2 vUV;
flat in int vFace;
uniform sampler2D uFace0;
uniform sampler2D uFace1;
uniform sampler2D uFace2;
uniform sampler2D uFace3;
uniform sampler2D uFace4;
uniform sampler2D uFace5;
uniform sampler2D uNight;
uniform vec4 _Tint;
uniform vec4 _NightTint;
uniform float _Blend;
uniform float _BlendFull;
uniform float _Flash;
out vec4 fragColor;
void main() {
#ifndef NIGHT_ONLY
  vec4 c;
#ifdef SIX_FACES
  if (vFace == 0) c = texture(uFace0, vUV);
  else if (vFace == 1) c = texture(uFace1, vUV);
  else if (vFace == 2) c = texture(uFace2, vUV);
  else if (vFace == 3) c = texture(uFace3, vUV);
  else if (vFace == 4) c = texture(uFace4, vUV);
  else c = texture(uFace5, vUV);
#else
  c = texture(uFace0, vUV);  // one image on every face: one fetch
#endif
  vec3 day = c.rgb * _Tint.rgb;
#endif
#if defined(NIGHT_ONLY)
  vec3 sky = texture(uNight, vUV).rgb * _Tint.rgb;  // full night: the day image is not read
#else
#ifdef NIGHT_TEX
  vec3 night = texture(uNight, vUV).rgb * _Tint.rgb;
#else
  vec3 night = day * _NightTint.rgb;
#endif
  vec3 sky = mix(day, night, clamp(_Blend / max(_BlendFull, 1e-4), 0.0, 1.0));
#endif
  fragColor = vec4(sky + _Flash * vec3(0.75, 0.8, 1.0), 1.0);
}
)";

// ---- canvas ------------------------------------------------------------------------------
inline constexpr const char* kCanvasVertex = R"(
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUV;
layout(location = 2) in vec4 aColor;
uniform vec2 uSize;
out vec2 vUV;
out vec4 vColor;
out vec2 vPixel;
void main() {
  gl_Position = vec4(aPos / uSize * 2.0 - 1.0, 0.0, 1.0);
  vUV = aUV;
  vColor = aColor;
  vPixel = aPos;
}
)";

// uMaskRect holds origin and size in the same units and direction as aPos, which vPixel carries
// through. For a rect of (100, 50, 200, 100), the point (150, 75) maps to m = (0.25, 0.25). Points
// outside are discarded before the mask is sampled, otherwise the texture's wrap mode would decide
// their alpha. The floor on the size prevents division by zero for an empty rect. The mask scales
// alpha and leaves rgb alone, which suits straight-alpha blending; premultiplied blending would
// let masked colour show.
inline constexpr const char* kCanvasFragment = R"(
in vec2 vUV;
in vec4 vColor;
in vec2 vPixel;
uniform sampler2D uTex;
uniform sampler2D uMask;
uniform vec4 uMaskRect;
out vec4 fragColor;
void main() {
  vec4 c = texture(uTex, vUV) * vColor;
#ifdef MASKED
  vec2 m = (vPixel - uMaskRect.xy) / max(uMaskRect.zw, vec2(1e-4));
  if (m.x < 0.0 || m.y < 0.0 || m.x > 1.0 || m.y > 1.0) discard;
  c.a *= texture(uMask, m).a;
#endif
  fragColor = c;
}
)";

// ---- full-screen passes (blur) -----------------------------------------------------------
inline constexpr const char* kFullscreenVertex = R"(
out vec2 vUV;
void main() {
  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
  vUV = p;
  gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

// One run blurs along one axis with nine taps, so a two-dimensional blur takes a horizontal and a
// vertical run, 18 fetches instead of 81. The centre weight plus twice the other four sums to
// about 1, so brightness is kept; change them together. Taps reach four steps past the pixel, and
// near the border the texture's wrap mode decides what they read. The copy path preserves alpha,
// while the blur path writes 1.0. uTex must not be the texture being rendered to.
inline constexpr const char* kBlurFragment = R"(
in vec2 vUV;
uniform sampler2D uTex;
uniform vec2 uStep;  // one texel along the blur direction; (0, 0) copies
out vec4 fragColor;
void main() {
  if (uStep == vec2(0.0)) { fragColor = texture(uTex, vUV); return; }
  const float w[5] = float[](0.227027, 0.194595, 0.121622, 0.054054, 0.016216);
  vec4 c = texture(uTex, vUV) * w[0];
  for (int i = 1; i < 5; ++i) {
    c += texture(uTex, vUV + uStep * float(i)) * w[i];
    c += texture(uTex, vUV - uStep * float(i)) * w[i];
  }
  fragColor = vec4(c.rgb, 1.0);
}
)";

}  // namespace engine::detail::glsl
