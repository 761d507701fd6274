#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Random.h"
#include "game/automation/RoadPlan.h"

namespace engine {
class GameObject;
class World;
} // namespace engine

namespace game {

// A bot that plays the run like a good player: when a run starts it reads the level (soap blocks
// and obstacles by tag and extent) into the switches of a RoadPlan, then presses and releases at
// them through the pointer input, like a finger. With a skill set, each switch comes late by the
// reaction delay and off by seeded timing noise, as a human's would.
class Autopilot {
public:
    // How well the bot keeps time, in seconds: the deviation of each switch's timing and a delay
    // added to every switch. Both 0: every switch where the plan puts it.
    struct Skill {
        double sigma = 0;
        double reaction = 0;
    };

    // Hooks itself into the world's input stage; it starts switched off.
    explicit Autopilot(engine::World& world);
    Autopilot(const Autopilot&) = delete;
    Autopilot& operator=(const Autopilot&) = delete;
    ~Autopilot();

    void SetEnabled(bool enabled);
    bool Enabled() const { return m_enabled; }
    void SetSkill(Skill skill) { m_skill = skill; }
    Skill GetSkill() const { return m_skill; }
    // Starts the timing noise afresh from `seed`.
    void Seed(std::uint64_t seed) { m_noise.Seed(seed); }
    // The most blades the row had in the current run, for the run's report.
    int MostBlades() const { return m_mostBlades; }
    // Forgets the run: the next row starts a new count.
    void NewRun();

private:
    void Step();
    // Reads the level for the row; the next switch is the first one ahead of it.
    void Plan(const engine::GameObject& row);
    // Where the next switch is made: the plan's place, moved by the delay and the noise.
    void DrawNextSwitch();
    void Touch(bool down);

    engine::World& m_world;
    int m_hook = 0;
    bool m_enabled = false;
    bool m_held = false;
    Skill m_skill;
    engine::Random m_noise;
    const engine::GameObject* m_plannedRow = nullptr;
    std::vector<RoadPlan::Switch> m_switches;
    std::size_t m_next = 0;
    float m_nextZ = 0;
    int m_mostBlades = 0;
};

} // namespace game
