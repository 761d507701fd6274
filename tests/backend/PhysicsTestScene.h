/*
 * Gives physics tests a world with a physics service, boxes that log their contacts, and loops of
 * fixed steps. Each object made by Box carries an EventRecorder writing to the scene's one log, so
 * a test moves things with Sweep or Steps and compares the lines in order. Both loops step the
 * physics directly and run no frame; a test that needs one calls world.Tick itself.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/backend/bullet/BulletPhysicsBackend.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsEventListener.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine::test {

// Writes every contact callback it receives as "<receiver> <event> <other>".
class EventRecorder final : public Component, public PhysicsEventListener {
public:
    // Keeps a reference, so the lines of several recorders interleave in one log in the order they
    // arrive.
    explicit EventRecorder(std::vector<std::string>& log) : m_log(log) {}

    void OnCollisionEnter(const Collision& c) override { Write("collision-enter", c.gameObject.Name()); }
    void OnCollisionExit(const Collision& c) override { Write("collision-exit", c.gameObject.Name()); }
    void OnTriggerEnter(Collider& other) override { Write("trigger-enter", other.GetGameObject().Name()); }
    void OnTriggerExit(Collider& other) override { Write("trigger-exit", other.GetGameObject().Name()); }

private:
    void Write(const char* what, const std::string& other)
    {
        m_log.push_back(GetGameObject().Name() + " " + what + " " + other);
    }

    std::vector<std::string>& m_log;
};

// Static means no Rigidbody at all; the other two have one and differ in its kinematic flag.
enum class Kind { Static, Kinematic, Dynamic };

// A World with a Bullet physics world and helpers to place recorded boxes.
class PhysicsScene {
public:
    explicit PhysicsScene(std::unique_ptr<PhysicsBackend> backend = std::make_unique<BulletPhysicsBackend>())
        : physics(world.Services().Provide<PhysicsWorld>(std::make_unique<PhysicsWorld>(std::move(backend))))
    {
    }

    // The position is the box's centre. The gravity flag has no effect on a static box, which has
    // no body component to take it.
    GameObject& Box(const std::string& name, Vector3 position, Vector3 size, Kind kind, bool trigger = false,
                    bool gravity = true)
    {
        GameObject& object = GameObject::Create(name);
        object.GetTransform().SetPosition(position);
        auto& box = object.AddComponent<BoxCollider>();
        box.SetSize(size);
        box.SetIsTrigger(trigger);
        if (kind != Kind::Static) {
            auto& body = object.AddComponent<Rigidbody>();
            body.SetIsKinematic(kind == Kind::Kinematic);
            body.SetUseGravity(gravity);
        }
        object.AddComponent<EventRecorder>(log);
        return object;
    }

    // Moves `mover` by `delta` before each of `steps` fixed steps.
    void Sweep(GameObject& mover, Vector3 delta, int steps)
    {
        for (int i = 0; i < steps; ++i) {
            Transform& t = mover.GetTransform();
            // Moved before the step, so that step already sees the new place: 8 steps of 0.12 end
            // 0.96 further on.
            t.SetPosition(t.Position() + delta);
            physics.Step();
        }
    }

    void Steps(int steps)
    {
        for (int i = 0; i < steps; ++i)
            physics.Step();
    }

    // Declared before physics, whose initializer needs the world to be built already.
    World world;
    PhysicsWorld& physics;
    std::vector<std::string> log;
};

} // namespace engine::test
