#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace engine::test {

// The ordered record of life-cycle calls that a test compares with what it expects.
struct EventLog {
    std::vector<std::string> events;

    void Add(std::string event) { events.push_back(std::move(event)); }
    // The events so far, leaving the log empty.
    std::vector<std::string> Take() { return std::exchange(events, {}); }
};

// A component that writes "<label>.<Callback>" into an EventLog for every life-cycle call and
// runs an optional action from the test inside it.
class Probe : public Cloneable<Probe> {
public:
    using Action = std::function<void(Probe&)>;

    Probe(EventLog& log, std::string label) : m_log(&log), m_label(std::move(label)) {}

    const std::string& Label() const { return m_label; }
    void SetLabel(std::string label) { m_label = std::move(label); }
    int Updates() const { return m_updates; }

    Action onAwake, onEnable, onStart, onUpdate, onLateUpdate, onDisable, onDestroy;

protected:
    void Awake() override { Record("Awake", onAwake); }
    void OnEnable() override { Record("OnEnable", onEnable); }
    void Start() override { Record("Start", onStart); }
    void Update() override
    {
        ++m_updates;
        Record("Update", onUpdate);
    }
    void LateUpdate() override { Record("LateUpdate", onLateUpdate); }
    void OnDisable() override { Record("OnDisable", onDisable); }
    void OnDestroy() override { Record("OnDestroy", onDestroy); }

private:
    void Record(const char* what, const Action& action)
    {
        m_log->Add(m_label + "." + what);
        if (action)
            action(*this);
    }

    EventLog* m_log;
    std::string m_label;
    int m_updates = 0;
};

} // namespace engine::test
