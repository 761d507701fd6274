#pragma once

#include <array>
#include <cstdint>

namespace engine {

// Which of the 32 collision layers (a GameObject's layer) meet which. Every pair meets by
// default; the matrix is kept symmetric.
class LayerMatrix {
public:
    static constexpr int kLayers = 32;

    LayerMatrix() { m_rows.fill(~0u); }

    void Set(int a, int b, bool collide)
    {
        if (!Valid(a) || !Valid(b))
            return;
        SetBit(a, b, collide);
        SetBit(b, a, collide);
    }
    bool Collide(int a, int b) const
    {
        return Valid(a) && Valid(b) && (m_rows[static_cast<std::size_t>(a)] >> b & 1u) != 0;
    }
    static bool Valid(int layer) { return layer >= 0 && layer < kLayers; }

private:
    void SetBit(int row, int column, bool on)
    {
        std::uint32_t& bits = m_rows[static_cast<std::size_t>(row)];
        const std::uint32_t bit = 1u << column;
        bits = on ? (bits | bit) : (bits & ~bit);
    }

    std::array<std::uint32_t, kLayers> m_rows{};
};

} // namespace engine
