/*
 * Checks the stb image codec by encoding bitmaps made in memory and decoding them again, then by
 * handing the decoder bytes that are no image, cut short, or altered to claim more than they hold.
 * A refusal has to come back as a failed result and not as a crash. Pixels are four bytes each,
 * red first and alpha last. The last case covers the codec that refuses everything.
 */
#include <cstdlib>
#include <iterator>
#include <vector>

#include <gtest/gtest.h>

#include "tests/TestSupport.h"

#include "engine/backend/stb/StbImageCodec.h"
#include "engine/storage/NullImageCodec.h"

namespace engine {
namespace {

using testing_support::PrintTo;

Bitmap Gradient(int width, int height)
{
    Bitmap image(width, height);
    // Dividing by at least 1 keeps an image one pixel wide or high from dividing by zero. At width
    // 7 red runs from 0 at x = 0 to 6 * 255 / 6 = 255 at x = 6. Alpha alternates between 64 and
    // 255, so a codec that drops it is noticed.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.SetPixel(x, y, static_cast<std::uint8_t>(x * 255 / std::max(width - 1, 1)),
                           static_cast<std::uint8_t>(y * 255 / std::max(height - 1, 1)), 128,
                           static_cast<std::uint8_t>((x + y) % 2 ? 255 : 64));
    return image;
}

TEST(StbImageCodec, PngRoundTripIsExact)
{
    const StbImageCodec codec;
    const Bitmap original = Gradient(7, 5);  // odd sizes catch row stride mistakes
    const auto png = codec.Encode(original, ImageFormat::Png);
    ASSERT_TRUE(png.Ok()) << png.Error();
    ASSERT_GE(png->size(), 8u);
    // A PNG signature begins with 0x89 and then the letters PNG.
    EXPECT_EQ((*png)[1], 'P');
    const auto decoded = codec.Decode(*png);
    ASSERT_TRUE(decoded.Ok()) << decoded.Error();
    EXPECT_EQ(decoded->Width(), 7);
    EXPECT_EQ(decoded->Height(), 5);
    EXPECT_EQ(decoded->Pixels(), original.Pixels());
    EXPECT_EQ(decoded->PixelAt(6, 0) >> 24, 255u);  // top row stays on top
}

TEST(StbImageCodec, JpegRoundTripIsCloseAndOpaque)
{
    const StbImageCodec codec;
    // One flat colour keeps the loss of JPEG small. The half alpha is there to be lost, since JPEG
    // stores none.
    Bitmap original(16, 8, Color{0.2f, 0.6f, 1.0f, 0.5f});
    const auto jpeg = codec.Encode(original, ImageFormat::Jpeg, 95);
    ASSERT_TRUE(jpeg.Ok()) << jpeg.Error();
    // 0xFF 0xD8 marks the start of a JPEG.
    EXPECT_EQ((*jpeg)[0], 0xFF);
    EXPECT_EQ((*jpeg)[1], 0xD8);
    const auto decoded = codec.Decode(*jpeg);
    ASSERT_TRUE(decoded.Ok()) << decoded.Error();
    ASSERT_EQ(decoded->Width(), 16);
    ASSERT_EQ(decoded->Height(), 8);
    const auto& a = original.Pixels();
    const auto& b = decoded->Pixels();
    // Steps by whole pixels: the colour bytes may differ by 4, while alpha must be exactly 255.
    for (std::size_t i = 0; i < b.size(); i += 4) {
        for (std::size_t c = 0; c < 3; ++c)
            EXPECT_NEAR(a[i + c], b[i + c], 4) << "byte " << i + c;
        EXPECT_EQ(b[i + 3], 255);
    }
}

struct BadInput {
    const char* name;
    std::vector<std::uint8_t> bytes;
};

class StbImageCodecRefuses : public ::testing::TestWithParam<BadInput> {};

TEST_P(StbImageCodecRefuses, BytesThatAreNoImage)
{
    const auto decoded = StbImageCodec().Decode(GetParam().bytes);
    EXPECT_FALSE(decoded.Ok());
    EXPECT_FALSE(decoded.Error().empty());
}

INSTANTIATE_TEST_SUITE_P(Inputs, StbImageCodecRefuses,
                         ::testing::Values(BadInput{"Empty", {}}, BadInput{"Text", {'h', 'e', 'l', 'l', 'o'}},
                                           BadInput{"TruncatedPngSignature", {0x89, 'P', 'N', 'G', 0x0D, 0x0A}}),
                         testing_support::CaseName<BadInput>);

TEST(StbImageCodec, TruncatedPngIsRefused)
{
    const StbImageCodec codec;
    auto png = codec.Encode(Gradient(32, 32), ImageFormat::Png);
    ASSERT_TRUE(png.Ok());
    // The signature survives, but the end marker and part of the image data are gone.
    png->resize(png->size() / 2);
    EXPECT_FALSE(codec.Decode(*png).Ok());
}

// A chunk that claims far more bytes than the file holds would have the decoder set aside that
// much memory before it reads a byte of it.
TEST(StbImageCodec, APngChunkLongerThanTheFileIsRefusedBeforeDecoding)
{
    const StbImageCodec codec;
    auto png = codec.Encode(Gradient(2, 2), ImageFormat::Png);
    ASSERT_TRUE(png.Ok());
    // The first four bytes are the chunk's length, highest byte first: 0x72000012, about 1.9
    // billion, with only four bytes of data behind it.
    const std::vector<std::uint8_t> forged = {0x72, 0x00, 0x00, 0x12, 'I', 'D', 'A', 'T', 0x78, 0x9c, 0x63, 0x00};
    png->insert(png->end() - 12, forged.begin(), forged.end());  // before the end marker
    const auto decoded = codec.Decode(*png);
    ASSERT_FALSE(decoded.Ok());
    EXPECT_NE(decoded.Error().find("claims more bytes than the file holds"), std::string::npos) << decoded.Error();
}

// A header may claim any size; past the game's limit the pixels are never set aside.
TEST(StbImageCodec, APngOfMoreThanSixteenMillionPixelsIsRefused)
{
    const StbImageCodec codec;
    auto png = codec.Encode(Gradient(2, 2), ImageFormat::Png);
    ASSERT_TRUE(png.Ok());
    // 5000 * 5000 is 25,000,000 pixels, above the limit of 16,777,216. The width starts at byte
    // 16, after the 8-byte signature and the chunk's length and type.
    const std::uint8_t side[] = {0x00, 0x00, 0x13, 0x88};  // 5000
    std::copy(std::begin(side), std::end(side), png->begin() + 16);  // the header's width
    std::copy(std::begin(side), std::end(side), png->begin() + 20);  // and height
    const auto decoded = codec.Decode(*png);
    ASSERT_FALSE(decoded.Ok());
    EXPECT_NE(decoded.Error().find("more than 16777216 pixels"), std::string::npos) << decoded.Error();
}

TEST(StbImageCodec, InvalidImageIsNotEncoded)
{
    const StbImageCodec codec;
    EXPECT_FALSE(codec.Encode(Bitmap(0, 0), ImageFormat::Png).Ok());
    // A 2 by 2 bitmap needs 16 bytes; this one is a byte short.
    EXPECT_FALSE(codec.Encode(Bitmap(2, 2, std::vector<std::uint8_t>(15)), ImageFormat::Png).Ok());
}

TEST(NullImageCodec, SaysThereIsNoCodec)
{
    const NullImageCodec codec;
    EXPECT_FALSE(codec.Decode(std::vector<std::uint8_t>{1, 2, 3}).Ok());
    EXPECT_FALSE(codec.Encode(Bitmap(1, 1), ImageFormat::Png, 90).Ok());
}

} // namespace
} // namespace engine
