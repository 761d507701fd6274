/*
 * Owns one linked shader program by its id and can be moved but not copied, so two objects never
 * delete the same program. Id 0 marks an object whose program has been moved away.
 */
#pragma once

#include <string>

#include "engine/core/Result.h"

namespace engine {

// A linked shader program; deleted with the object.
class GlProgram {
public:
    static Result<GlProgram> Build(const std::string& vertexSource, const std::string& fragmentSource);
    GlProgram(GlProgram&& other) noexcept : m_id(other.m_id) { other.m_id = 0; }
    GlProgram& operator=(GlProgram&& other) noexcept;
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;
    ~GlProgram();

    unsigned Id() const { return m_id; }
    int Uniform(const char* name) const;

private:
    explicit GlProgram(unsigned id) : m_id(id) {}
    unsigned m_id = 0;
};

} // namespace engine
