#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/UiEvent.h"

namespace engine {

// Calls listeners for pointer events on its element, by event type. Entries keep their order;
// several entries may have the same type.
class EventTrigger : public Cloneable<EventTrigger>, public PointerHandler {
public:
    enum class Type { PointerDown, PointerUp, PointerClick };

    struct Entry {
        Type eventID;
        UiEvent<const PointerEventData&> callback;
    };

    std::vector<Entry>& Triggers() { return m_triggers; }
    const std::vector<Entry>& Triggers() const { return m_triggers; }

    void OnPointerDown(const PointerEventData& e) override { Fire(Type::PointerDown, e); }
    void OnPointerUp(const PointerEventData& e) override { Fire(Type::PointerUp, e); }
    void OnPointerClick(const PointerEventData& e) override { Fire(Type::PointerClick, e); }

private:
    void Fire(Type type, const PointerEventData& e) const
    {
        for (const Entry& entry : m_triggers)
            if (entry.eventID == type)
                entry.callback.Invoke(e);
    }

    std::vector<Entry> m_triggers;
};

} // namespace engine
