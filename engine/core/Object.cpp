/*
 * Numbers objects and tells their handles of their death through a shared flag.
 */
#include "engine/core/Object.h"

namespace engine {
namespace {

std::uint64_t NextInstanceId()
{
    static std::uint64_t s_next = 0;
    return ++s_next;
}

} // namespace

Object::Object() : m_instanceId(NextInstanceId()) {}

Object::~Object()
{
    MarkDead();
}

std::shared_ptr<const Liveness> Object::LivenessToken() const
{
    // A token first requested after MarkDead starts out dead, because it copies m_alive.
    if (!m_liveness)
        m_liveness = std::make_shared<Liveness>(Liveness{m_alive});
    return m_liveness;
}

void Object::MarkDead()
{
    m_alive = false;
    if (m_liveness)
        m_liveness->alive = false;
}

} // namespace engine
