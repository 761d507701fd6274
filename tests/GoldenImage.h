#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/backend/gl/GlFrame.h"
#include "engine/backend/stb/StbImageCodec.h"
#include "engine/resources/Bitmap.h"
#include "engine/storage/SafeFile.h"
#include "tests/TestSupport.h"

namespace testing_support {

// Compares a drawn frame with tests/data/golden/`name`. Mesa draws the same pixels on every
// driver and thread count, so the tolerance (4 levels a channel on at most 0.1 % of the pixels)
// covers rounding in other versions only. With BLADEROW_UPDATE_GOLDEN=1 the frame becomes the new
// golden image instead (after a wanted change; look at it) and the test is skipped.
inline void ExpectMatchesGolden(const engine::FramePixels& frame, const std::string& name)
{
    namespace fs = std::filesystem;
    const engine::StbImageCodec codec;
    const engine::Bitmap shot(frame.width, frame.height, frame.rgba);
    const fs::path golden = SourceDir() / "tests" / "data" / "golden" / name;
    if (const char* update = std::getenv("BLADEROW_UPDATE_GOLDEN"); update && std::string(update) == "1") {
        const auto png = codec.Encode(shot, engine::ImageFormat::Png);
        ASSERT_TRUE(png) << png.Error();
        ASSERT_TRUE(engine::SafeFile::WriteAtomically(golden, *png)) << golden;
        GTEST_SKIP() << "golden image written to " << golden;
    }
    ASSERT_TRUE(fs::exists(golden)) << golden << " is missing; run with BLADEROW_UPDATE_GOLDEN=1 to write it";
    std::ifstream in(golden, std::ios::binary);
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const auto expected = codec.Decode(bytes);
    ASSERT_TRUE(expected) << expected.Error();
    ASSERT_EQ(expected->Width(), frame.width);
    ASSERT_EQ(expected->Height(), frame.height);
    int differing = 0, largest = 0;
    for (std::size_t i = 0; i < frame.rgba.size(); i += 4) {
        int worst = 0;
        for (std::size_t c = 0; c < 3; ++c)
            worst = std::max(worst, std::abs(int(frame.rgba[i + c]) - int(expected->Pixels()[i + c])));
        largest = std::max(largest, worst);
        differing += worst > 4;
    }
    if (differing > frame.width * frame.height / 1000) {
        const fs::path actual = fs::path(::testing::TempDir()) / (golden.stem().string() + "-actual.png");
        if (const auto png = codec.Encode(shot, engine::ImageFormat::Png))
            (void)engine::SafeFile::WriteAtomically(actual, *png);
        ADD_FAILURE() << differing << " pixels differ (largest by " << largest << "); this frame is in " << actual
                      << "; if the change is meant, run with BLADEROW_UPDATE_GOLDEN=1";
    }
}

} // namespace testing_support
