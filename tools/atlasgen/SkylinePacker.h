#pragma once

#include <optional>
#include <vector>

namespace atlasgen {

// Places rectangles in a fixed-size image, each as low (near the top) as it can go, then as far
// left: a skyline of the filled part is kept as segments of one height each.
class SkylinePacker {
public:
    struct Place {
        int x;
        int y;
    };

    SkylinePacker(int width, int height);

    // The top-left corner for a w x h rectangle, or nothing when it does not fit any more.
    std::optional<Place> Insert(int w, int h);

private:
    struct Segment {
        int x;
        int y;  // the filled height above this segment
        int width;
    };
    // The height a w-wide rectangle starting at segment `index` must sit at, or nothing.
    std::optional<int> FitAt(std::size_t index, int w, int h) const;
    void Add(std::size_t index, int x, int y, int w, int h);

    int m_width;
    int m_height;
    std::vector<Segment> m_skyline;
};

} // namespace atlasgen
