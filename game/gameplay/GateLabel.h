#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
}

namespace game {

// The multiplier written on a gate ("x1.2"), shown over the 3D view at the gate's place and lit
// once the row has entered the gate. The label itself lives on the run's label canvas
// (RunEffects) and goes with the gate.
class GateLabel : public engine::Cloneable<GateLabel> {
public:
    std::string text;

    // Lights the label: the row is in this gate.
    void Light();
    bool Lit() const { return m_lit; }
    // The label drawn for this gate, once it has started.
    engine::Text* Label() const { return m_label.Get(); }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    engine::Ref<engine::Text> m_label;
    bool m_lit = false;
};

} // namespace game
