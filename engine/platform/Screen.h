#pragma once

namespace engine {

// The size of the window's drawable area in pixels. The window backend keeps it current;
// headless runs use the default portrait size.
class Screen {
public:
    static constexpr int kDefaultWidth = 540;
    static constexpr int kDefaultHeight = 960;

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    void SetSize(int width, int height)
    {
        m_width = width > 0 ? width : 1;
        m_height = height > 0 ? height : 1;
    }

private:
    int m_width = kDefaultWidth;
    int m_height = kDefaultHeight;
};

} // namespace engine
