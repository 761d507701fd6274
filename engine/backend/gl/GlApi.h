#pragma once

// The OpenGL entry points: OpenGL 3.3 core through libepoxy on the desktop, OpenGL ES 3.0
// (WebGL2) in the browser. Code that differs between the two asks BLADEROW_GLES.
#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#define BLADEROW_GLES 1
#else
#include <epoxy/gl.h>
#endif

namespace engine {

// The first lines of every shader: its language version, and on OpenGL ES the precisions that
// desktop GLSL does not ask for. Shader sources start after it.
#ifdef BLADEROW_GLES
inline constexpr const char* kGlslPreamble =
    "#version 300 es\nprecision highp float;\nprecision highp int;\nprecision highp sampler2DShadow;\n";
#else
inline constexpr const char* kGlslPreamble = "#version 330 core\n";
#endif

} // namespace engine
