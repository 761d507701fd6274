#pragma once

#include <map>
#include <memory>

#include "engine/backend/gl/GlProgram.h"
#include "engine/core/Result.h"

namespace engine {

// What one lit draw needs from its shader.
struct LitVariant {
    int lights = 0;  // directional lights, 0 to kMaxLights
    bool shadowed = false;
    bool textured = false;
    bool specular = false;
    bool rim = false;

    static constexpr int kMaxLights = 4;
    // Every switch on: what the program used to be before it came in variants.
    static constexpr LitVariant Fullest() { return {kMaxLights, true, true, true, true}; }
    auto operator<=>(const LitVariant&) const = default;
};

// The lit shader program in the variants drawn so far, each built on first use. A variant
// leaves out what its surfaces do not use, as a software renderer pays per pixel for every
// instruction whether a branch is taken or not. Needs the GL context current for its whole life.
class GlLitPrograms {
public:
    // Checks that the fullest variant builds, so a broken shader is found at start-up.
    static Result<GlLitPrograms> Create();
    GlLitPrograms(GlLitPrograms&&) noexcept = default;
    GlLitPrograms& operator=(GlLitPrograms&&) = delete;
    GlLitPrograms(const GlLitPrograms&) = delete;
    GlLitPrograms& operator=(const GlLitPrograms&) = delete;

    // The program for `variant` (its lights clamped to 0..kMaxLights); the texture units are
    // already set: the material's texture on 0, the shadow map on `kShadowUnit`.
    const GlProgram& Get(LitVariant variant);
    std::size_t Built() const { return m_programs.size(); }
    // Builds one variant on its own.
    static Result<GlProgram> Build(const LitVariant& variant);

    static constexpr int kShadowUnit = 1;

private:
    GlLitPrograms() = default;

    std::map<LitVariant, std::unique_ptr<GlProgram>> m_programs;
};

} // namespace engine
