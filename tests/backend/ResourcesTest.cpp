/*
 * Checks how a resource path and an asset kind become a file, and how that file becomes a loaded,
 * shared asset. Most tests write small files into a temporary folder with two search roots, build
 * a Resources over them and compare the path found, the object loaded or the lines logged. The
 * logging rule matters as much as the result: a missing resource is silent, while a refused path
 * or a file that cannot be read as its kind gives an error line. The last test uses the real
 * builtin content instead.
 */
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/backend/stb/StbImageCodec.h"
#include "engine/core/Log.h"
#include "engine/resources/AudioData.h"
#include "engine/resources/Bitmap.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Template.h"
#include "engine/resources/TextAsset.h"
#include "tests/TestSupport.h"

namespace engine {
namespace {

using testing_support::PrintTo;

using testing_support::TempFolder;

// Two roots in one temporary folder: "overlay" searched first, then "builtin".
class ResourcesFixture : public ::testing::Test {
protected:
    std::filesystem::path Overlay() const { return m_folder.Path() / "overlay"; }
    std::filesystem::path Builtin() const { return m_folder.Path() / "builtin"; }
    // The default content is an empty JSON object, which is enough to load as a template.
    void Put(const std::string& file, std::string_view content = "{}") const { m_folder.Write(file, content); }
    // Each call starts with nothing loaded. The codec is passed as a plain pointer, so tests
    // declare it before the Resources that uses it.
    Resources Make(const ImageCodec* codec = nullptr) const { return Resources({Overlay(), Builtin()}, codec); }

    TempFolder m_folder;
};

struct LookupCase {
    const char* name;
    std::vector<std::string> files;  // relative to the temporary folder
    AssetKind kind;
    std::string path;
    // No value means that nothing may be found.
    std::optional<std::string> expected;  // the file found, relative to the temporary folder
};

// ResourcesFixture already derives from Test, so the parameter comes through WithParamInterface;
// TestWithParam would bring in a second Test base.
class ResourceLookup : public ResourcesFixture, public ::testing::WithParamInterface<LookupCase> {};

TEST_P(ResourceLookup, FindsTheRightFile)
{
    const LookupCase& c = GetParam();
    for (const auto& file : c.files)
        Put(file);
    const Resources resources = Make();
    // Looks for the file without decoding it, which is why the image and sound files here can hold
    // plain "{}".
    const auto found = resources.Locate(c.kind, c.path);
    if (c.expected) {
        ASSERT_TRUE(found.has_value());
        // Compares the whole path, so both the root and the extension chosen have to be right.
        EXPECT_EQ(*found, m_folder.Path() / *c.expected);
    } else {
        EXPECT_FALSE(found.has_value()) << *found;
    }
}

// The root decides before the extension does: overlay/Atlas/a/b.jpg wins over
// builtin/Atlas/a/b.png, although png comes before jpg within one root. The kind limits which
// extensions count, so a .png beside the right name is no template. A folder named Road.json is
// passed over as well.
INSTANTIATE_TEST_SUITE_P(
    Cases, ResourceLookup,
    ::testing::Values(
        LookupCase{"BuiltinOnly", {"builtin/Prefab/Road.json"}, AssetKind::Template, "Prefab/Road",
                   "builtin/Prefab/Road.json"},
        LookupCase{"OverlayReplacesBuiltin", {"builtin/Prefab/Road.json", "overlay/Prefab/Road.json"},
                   AssetKind::Template, "Prefab/Road", "overlay/Prefab/Road.json"},
        LookupCase{"OverlayFirstWhateverItsExtension", {"builtin/Atlas/a/b.png", "overlay/Atlas/a/b.jpg"},
                   AssetKind::Bitmap, "Atlas/a/b", "overlay/Atlas/a/b.jpg"},
        LookupCase{"PngBeforeJpgInOneRoot", {"builtin/Atlas/a/b.jpg", "builtin/Atlas/a/b.png"}, AssetKind::Bitmap,
                   "Atlas/a/b", "builtin/Atlas/a/b.png"},
        LookupCase{"JpegExtension", {"builtin/Atlas/x.jpeg"}, AssetKind::Bitmap, "Atlas/x", "builtin/Atlas/x.jpeg"},
        LookupCase{"OggSound", {"builtin/Sound/bgm.ogg"}, AssetKind::Audio, "Sound/bgm", "builtin/Sound/bgm.ogg"},
        LookupCase{"WavBeforeOgg", {"builtin/Sound/hit.ogg", "builtin/Sound/hit.wav"}, AssetKind::Audio,
                   "Sound/hit", "builtin/Sound/hit.wav"},
        LookupCase{"TableAsTsv", {"builtin/refdata/shop.tsv"}, AssetKind::Text, "refdata/shop",
                   "builtin/refdata/shop.tsv"},
        LookupCase{"SpriteIsNoTemplate", {"builtin/Prefab/Road.png"}, AssetKind::Template, "Prefab/Road",
                   std::nullopt},
        LookupCase{"TemplateIsNoText", {"builtin/refdata/sign.json"}, AssetKind::Text, "refdata/sign",
                   std::nullopt},
        LookupCase{"PathCarriesNoExtension", {"builtin/Prefab/Road.json"}, AssetKind::Template,
                   "Prefab/Road.json", std::nullopt},
        LookupCase{"FolderIsNoFile", {"builtin/Prefab/Road.json/inner.json"}, AssetKind::Template, "Prefab/Road",
                   std::nullopt},
        LookupCase{"NeverLeavesTheRoots", {"secret.json"}, AssetKind::Template, "../secret", std::nullopt}),
    testing_support::CaseName<LookupCase>);

struct RefusedCase {
    const char* name;
    std::string path;
};

class RefusedResourcePath : public ResourcesFixture, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(RefusedResourcePath, IsAnErrorLineAndNothing)
{
    // Lies beside the roots, so builtin/../secret.json names a file that exists. A null result for
    // "../secret" then comes from the refusal and not from a missing file.
    Put("secret.json");
    // Makes the builtin folder exist and gives "./a" a real file to point at.
    Put("builtin/a.json");
    Resources resources = Make();
    LogCapture log;
    EXPECT_EQ(resources.Load<Template>(GetParam().path), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "is refused")) << GetParam().path;
    // CheckPath needs no Resources object; it returns a value when the path is refused.
    EXPECT_TRUE(Resources::CheckPath(GetParam().path).has_value());
}

// The Nul case passes its length of 3 because a string built from the bare literal would stop at
// the zero byte and become "a", an acceptable path that names a file.
INSTANTIATE_TEST_SUITE_P(Cases, RefusedResourcePath,
                         ::testing::Values(RefusedCase{"Empty", ""}, RefusedCase{"Absolute", "/etc/passwd"},
                                           RefusedCase{"ParentFolder", "../secret"},
                                           RefusedCase{"ParentInside", "a/../../secret"},
                                           RefusedCase{"CurrentFolder", "./a"}, RefusedCase{"Backslash", "a\\b"},
                                           RefusedCase{"EmptySegment", "Atlas//b"},
                                           RefusedCase{"TrailingSlash", "a/"},
                                           RefusedCase{"Nul", std::string("a\0b", 3)}),
                         testing_support::CaseName<RefusedCase>);

TEST_F(ResourcesFixture, SameAssetIsShared)
{
    Put("builtin/Prefab/Road.json", R"({"name":"Road"})");
    Put("builtin/refdata/sign.txt", "a\tb\n");
    Resources resources = Make();
    const auto first = resources.Load<Template>("Prefab/Road");
    ASSERT_NE(first, nullptr);
    // Compares pointers, so this asks for the very same object and not for equal content.
    EXPECT_EQ(resources.Load<Template>("Prefab/Road"), first);
    const auto text = resources.Load<TextAsset>("refdata/sign");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(resources.Load<TextAsset>("refdata/sign"), text);
    resources.ClearCache();
    // The first template is still held here, so its address cannot be reused and a different
    // pointer proves a fresh load.
    EXPECT_NE(resources.Load<Template>("Prefab/Road"), first);
}

TEST_F(ResourcesFixture, MissingResourceIsSilentAndNotRemembered)
{
    Resources resources = Make();
    LogCapture log;
    EXPECT_EQ(resources.Load<Template>("Prefab/Late"), nullptr);
    EXPECT_TRUE(log.Lines().empty());  // the caller writes the line that says what it wanted
    // The same Resources has already missed this path once. Had it stored the miss, the next Load
    // would still return null.
    Put("overlay/Prefab/Late.json");
    EXPECT_NE(resources.Load<Template>("Prefab/Late"), nullptr);
}

TEST_F(ResourcesFixture, EachKindDecodes)
{
    const StbImageCodec codec;
    // The first three bytes are the UTF-8 byte-order mark. The escape \xBF ends before the "i",
    // which is no hex digit.
    Put("builtin/refdata/sign.txt", "\xEF\xBB\xBFid\tday\n");
    // The length keeps the two zero bytes. Six bytes are no complete WAV file, so a successful
    // load shows that the sound's bytes are handed on undecoded.
    Put("builtin/Sound/hit.wav", std::string("RIFF\0\0", 6));
    const auto png = codec.Encode(Bitmap(3, 2, Color{1, 0, 0, 1}), ImageFormat::Png);
    ASSERT_TRUE(png.Ok());
    Put("builtin/Atlas/ui/red.png", std::string(png->begin(), png->end()));
    Put("builtin/Prefab/Road.json", R"({"name":"Road","children":[{"name":"Ground"}]})");
    Resources resources = Make(&codec);

    const auto text = resources.Load<TextAsset>("refdata/sign");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->Text(), "id\tday\n");  // the byte-order mark is not part of the text
    // Path gives back the name that was asked for, without root or extension; a template's File,
    // checked further down, names the file on disk.
    EXPECT_EQ(text->Path(), "refdata/sign");

    const auto sound = resources.Load<AudioData>("Sound/hit");
    ASSERT_NE(sound, nullptr);
    EXPECT_EQ(sound->Bytes().size(), 6u);
    EXPECT_EQ(sound->Extension(), ".wav");

    const auto image = resources.Load<Bitmap>("Atlas/ui/red");
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->Width(), 3);
    EXPECT_EQ(image->Height(), 2);
    // The last pixel of the 3 by 2 image. Red and alpha are full and green and blue are zero,
    // giving FF 00 00 FF.
    EXPECT_EQ(image->PixelAt(2, 1), 0xFF0000FFu);
    EXPECT_EQ(image->Path(), "Atlas/ui/red");

    const auto road = resources.Load<Template>("Prefab/Road");
    ASSERT_NE(road, nullptr);
    ASSERT_EQ(road->Root().children.size(), 1u);
    EXPECT_EQ(road->Root().children[0].name, "Ground");
    EXPECT_NE(road->File().find("Road.json"), std::string::npos);
}

struct BrokenCase {
    const char* name;
    std::string file;
    std::string content;
    AssetKind kind;
    std::string path;
    // Matched as a part of the line, so the rest of the wording can change without breaking the
    // test.
    std::string error;  // part of the error line
};

class BrokenResource : public ResourcesFixture, public ::testing::WithParamInterface<BrokenCase> {};

TEST_P(BrokenResource, IsAnErrorLineNamingTheFile)
{
    const BrokenCase& c = GetParam();
    Put(c.file, c.content);
    // Without a codec even a well-formed image cannot be decoded, which is what the
    // ImageWithoutCodec case relies on.
    Resources resources = Make();  // no codec
    LogCapture log;
    // Takes the kind as a value instead of a template argument, so one table can mix kinds.
    EXPECT_EQ(resources.Load(c.kind, c.path), nullptr);
    // The text after << is shown on failure; the check for an empty log keeps it from indexing a
    // line that is not there.
    EXPECT_TRUE(log.Contains(LogLevel::Error, c.file)) << (log.Lines().empty() ? "" : log.Lines()[0].text);
    EXPECT_TRUE(log.Contains(LogLevel::Error, c.error)) << (log.Lines().empty() ? "" : log.Lines()[0].text);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenResource,
    ::testing::Values(BrokenCase{"BadJson", "builtin/Prefab/Bad.json", "{\n \"name\": }", AssetKind::Template,
                                 "Prefab/Bad", "line 2"},
                      BrokenCase{"JsonList", "builtin/Prefab/List.json", "[1, 2]", AssetKind::Template, "Prefab/List",
                                 "is a JSON object"},
                      BrokenCase{"ImageWithoutCodec", "builtin/Atlas/x.png", "not really", AssetKind::Bitmap, "Atlas/x",
                                 "no image codec"}),
    testing_support::CaseName<BrokenCase>);

TEST_F(ResourcesFixture, UndecodableImageIsAnErrorLine)
{
    const StbImageCodec codec;
    Put("builtin/Atlas/x.png", "not a png");
    // With a codec present and the file in place, the decoding itself is what fails.
    Resources resources = Make(&codec);
    LogCapture log;
    EXPECT_EQ(resources.Load<Bitmap>("Atlas/x"), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Atlas/x.png"));
}

// Reading ahead on a worker thread says nothing; what it could not read is said by the first
// Load, as it would have been without reading ahead.
TEST_F(ResourcesFixture, ReadAheadIsSilentAndWhatIsKeptIsLoaded)
{
    const StbImageCodec codec;
    const auto png = codec.Encode(Bitmap(2, 2, Color{0, 0, 1, 1}), ImageFormat::Png);
    ASSERT_TRUE(png.Ok());
    Put("builtin/Atlas/good.png", std::string(png->begin(), png->end()));
    Put("builtin/Atlas/broken.png", "not a png");
    Resources resources = Make(&codec);
    LogCapture log;
    const auto good = resources.ReadAhead(AssetKind::Bitmap, "Atlas/good");
    ASSERT_NE(good, nullptr);
    // One file is undecodable and the other does not exist, yet both give null here and are kept
    // as null. The later loads must still tell them apart: the missing one stays silent and the
    // broken one logs its error.
    for (const char* path : {"Atlas/broken", "Atlas/missing"}) {
        EXPECT_EQ(resources.ReadAhead(AssetKind::Bitmap, path), nullptr) << path;
        resources.Keep(AssetKind::Bitmap, path, nullptr);
    }
    EXPECT_TRUE(log.Lines().empty());
    resources.Keep(AssetKind::Bitmap, "Atlas/good", good);

    // The same pointer comes back, so Load took the kept bitmap and did not decode the file again.
    EXPECT_EQ(resources.Load<Bitmap>("Atlas/good"), good);
    EXPECT_EQ(resources.Load<Bitmap>("Atlas/missing"), nullptr);
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_EQ(resources.Load<Bitmap>("Atlas/broken"), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Atlas/broken.png"));
    // What is loaded already stays.
    resources.Keep(AssetKind::Bitmap, "Atlas/good", std::make_shared<Bitmap>(1, 1));
    // The 1 by 1 bitmap kept in between is ignored, so holders of the first bitmap and later
    // callers go on sharing one object.
    EXPECT_EQ(resources.Load<Bitmap>("Atlas/good"), good);
}

TEST(ResourcesFolders, BuiltinContentIsFound)
{
    const auto builtin = Resources::FindBuiltinFolder();
    ASSERT_TRUE(builtin.has_value());
    EXPECT_TRUE(std::filesystem::is_regular_file(*builtin / "Prefab" / "Road.json")) << *builtin;
    // The overlay is listed as given, without having been created here, and stands first because
    // roots are searched in order.
    const auto roots = Resources::DefaultRoots("/some/overlay");
    ASSERT_EQ(roots.size(), 2u);
    EXPECT_EQ(roots[0], "/some/overlay");
    EXPECT_EQ(roots[1], *builtin);
}

} // namespace
} // namespace engine
