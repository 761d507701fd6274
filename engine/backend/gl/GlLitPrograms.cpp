/*
 * Turns a set of surface switches into a compiled lit program and keeps it for the next draw that
 * asks for the same set. Create compiles the fullest set first and stores it, which gives Get
 * something to fall back on when a smaller one fails. The switches reach the shader as defines
 * placed ahead of both stages' source.
 */
#include "engine/backend/gl/GlLitPrograms.h"

#include <algorithm>
#include <string>

#include "engine/backend/gl/GlApi.h"

#include "engine/backend/gl/GlSceneShaders.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

// Two lights with a texture give the version line, "#define LIGHTS 2" and "#define TEXTURED";
// switches that are off leave no line.
std::string Switches(const LitVariant& v)
{
    std::string text = "#version 330 core\n#define LIGHTS " + std::to_string(v.lights) + "\n";
    const std::pair<bool, const char*> flags[] = {
        {v.shadowed, "SHADOWED"}, {v.textured, "TEXTURED"}, {v.specular, "SPECULAR"}, {v.rim, "RIM"}};
    for (const auto& [on, name] : flags)
        if (on)
            text += std::string("#define ") + name + "\n";
    return text;
}

// Makes requests that differ only beyond the range share one map entry: 7 lights become 4.
LitVariant Clamped(LitVariant v)
{
    v.lights = std::clamp(v.lights, 0, LitVariant::kMaxLights);
    return v;
}

} // namespace

Result<GlLitPrograms> GlLitPrograms::Create()
{
    GlLitPrograms programs;
    const LitVariant fullest = LitVariant::Fullest();
    auto program = Build(fullest);
    if (!program)
        return Result<GlLitPrograms>::Failure(program.Error());
    programs.m_programs.emplace(fullest, std::make_unique<GlProgram>(std::move(*program)));
    return programs;
}

Result<GlProgram> GlLitPrograms::Build(const LitVariant& variant)
{
    using namespace GlSceneShaders;
    const std::string head = Switches(variant);
    auto program = GlProgram::Build(head + kLitVertex, head + kLitFragmentHead + kSkyFunction + kLitFragmentBody);
    if (!program)
        return program;
    // Sampler units are stored in the program, so setting them once here is enough; glUniform1i
    // writes to the program in use, hence the bind first.
    glUseProgram(program->Id());
    glUniform1i(program->Uniform("uTexture"), 0);
    glUniform1i(program->Uniform("uShadowMap"), kShadowUnit);
    glUseProgram(0);
    return program;
}

const GlProgram& GlLitPrograms::Get(LitVariant variant)
{
    variant = Clamped(variant);
    auto it = m_programs.find(variant);
    if (it != m_programs.end())
        return *it->second;
    auto program = Build(variant);
    if (!program) {
        // Every variant is a subset of the fullest, which did build: this is a driver's fault.
        Log::Error("The lit shader variant {0} does not build ({1}); the fullest one is used", Switches(variant),
                   program.Error());
        return *m_programs.at(LitVariant::Fullest());
    }
    // No entry is removed, so the returned reference outlasts later additions.
    return *m_programs.emplace(variant, std::make_unique<GlProgram>(std::move(*program))).first->second;
}

} // namespace engine
