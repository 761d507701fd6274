/*
 * Copies meshes into GPU buffers on first request and hands out the same copy until the last owner
 * is gone. A vertex array records both the mesh's own vertex layout and four per-instance matrix
 * columns from a buffer shared by all meshes. A draw therefore takes Get, then PointInstances,
 * then the draw call, and Sweep later frees copies whose weak owner has expired.
 */
#include "engine/backend/gl/GlMeshCache.h"

#include <cstdint>
#include <vector>

#include "engine/backend/gl/GlApi.h"

namespace engine {
namespace {

constexpr GLuint kInstanceAttribute = 3;  // a mat4 takes attributes 3, 4, 5 and 6
constexpr std::size_t kMatrixBytes = 16 * sizeof(float);

// glVertexAttribPointer takes its byte offset into the bound buffer disguised as a pointer.
void* Offset(std::size_t bytes)
{
    return reinterpret_cast<void*>(static_cast<std::uintptr_t>(bytes));
}

} // namespace

GlMeshCache::~GlMeshCache()
{
    for (const auto& [id, entry] : m_meshes)
        Free(entry.gl);
}

const GlMesh& GlMeshCache::Get(const std::shared_ptr<const Mesh>& mesh)
{
    // A new entry starts with an empty owner, which counts as expired, so the check below fills it
    // in as well.
    const auto [it, added] = m_meshes.try_emplace(mesh->Id());
    if (added)
        it->second.gl = Upload(*mesh, m_instanceBuffer);
    // Copies of a mesh share its id; follow whichever copy is still alive.
    if (it->second.owner.expired())
        it->second.owner = mesh;
    return it->second.gl;
}

void GlMeshCache::PointInstances(const GlMesh& mesh, std::size_t firstInstance) const
{
    glBindVertexArray(mesh.vao);
    glBindBuffer(GL_ARRAY_BUFFER, m_instanceBuffer);
    // Moving the attribute pointers picks the first matrix without a base-instance draw call. For
    // firstInstance 10, column 2 starts at byte 10 * 64 + 2 * 16 = 672.
    for (GLuint column = 0; column < 4; ++column)
        glVertexAttribPointer(kInstanceAttribute + column, 4, GL_FLOAT, GL_FALSE, static_cast<GLsizei>(kMatrixBytes),
                              Offset(firstInstance * kMatrixBytes + column * 4 * sizeof(float)));
}

void GlMeshCache::Sweep()
{
    std::erase_if(m_meshes, [](const auto& item) {
        if (!item.second.owner.expired())
            return false;
        Free(item.second.gl);
        return true;
    });
}

// The positions, normals and texture coordinates must run in parallel, one of each per vertex, as
// all three are read by the same index.
GlMesh GlMeshCache::Upload(const Mesh& mesh, unsigned instanceBuffer)
{
    // Interleaved: position, normal, texture coordinate.
    std::vector<float> vertices;
    vertices.reserve(mesh.VertexCount() * 8);
    for (std::size_t i = 0; i < mesh.VertexCount(); ++i) {
        const Vector3 p = mesh.Positions()[i];
        const Vector3 n = mesh.Normals()[i];
        const TexCoord uv = mesh.Uvs()[i];
        vertices.insert(vertices.end(), {p.x, p.y, p.z, n.x, n.y, n.z, uv.u, uv.v});
    }
    GlMesh gl;
    gl.indexCount = static_cast<int>(mesh.Indices().size());
    glGenVertexArrays(1, &gl.vao);
    glGenBuffers(1, &gl.vbo);
    glGenBuffers(1, &gl.ibo);
    glBindVertexArray(gl.vao);
    glBindBuffer(GL_ARRAY_BUFFER, gl.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(float)), vertices.data(),
                 GL_STATIC_DRAW);
    // The index buffer binding belongs to the bound vertex array, so it must be made while that is
    // bound and is not undone before glBindVertexArray(0).
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gl.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.Indices().size() * sizeof(std::uint32_t)),
                 mesh.Indices().data(), GL_STATIC_DRAW);
    const auto stride = static_cast<GLsizei>(8 * sizeof(float));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, Offset(0));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, Offset(3 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, Offset(6 * sizeof(float)));
    // Each attribute pointer remembers the array buffer bound when it is set; from here on that is
    // the shared instance buffer.
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
    for (GLuint column = 0; column < 4; ++column) {
        glEnableVertexAttribArray(kInstanceAttribute + column);
        glVertexAttribPointer(kInstanceAttribute + column, 4, GL_FLOAT, GL_FALSE, static_cast<GLsizei>(kMatrixBytes),
                              Offset(column * 4 * sizeof(float)));
        // Divisor 1 advances the column once per instance instead of once per vertex.
        glVertexAttribDivisor(kInstanceAttribute + column, 1);
    }
    glBindVertexArray(0);
    return gl;
}

void GlMeshCache::Free(const GlMesh& mesh)
{
    glDeleteBuffers(1, &mesh.ibo);
    glDeleteBuffers(1, &mesh.vbo);
    glDeleteVertexArrays(1, &mesh.vao);
}

} // namespace engine
