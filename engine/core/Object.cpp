#include "engine/core/Object.h"

namespace engine {
namespace {

std::uint64_t NextInstanceId()
{
    static std::uint64_t s_next = 0;
    return ++s_next;
}

} // namespace

Object::Object()
    : m_liveness(std::make_shared<Liveness>()), m_livenessView(m_liveness), m_instanceId(NextInstanceId())
{
}

Object::~Object()
{
    m_liveness->alive = false;
}

} // namespace engine
