/*
 * Exercises LocalAssetMgr on its two sides: assets loaded by name through the World's Resources,
 * and loose files written, read and listed in folders on disk. The fixture supplies the image
 * codec, resources and audio device as services and points the manager at a temporary folder, so
 * those steps come before any load. Failures show as log lines together with a null result or a
 * callback that is not run, which is why many tests start a LogCapture just before the call.
 * Callbacks run inside the call itself, so results are checked straight after it without ticking
 * the World.
 */
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/NullAudioDevice.h"
#include "engine/backend/stb/StbImageCodec.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/resources/Resources.h"
#include "game/services/LocalAssetMgr.h"
#include "tests/TestSupport.h"

namespace game {
namespace {

using testing_support::PrintTo;

using engine::LogCapture;
using engine::LogLevel;
using testing_support::TempFolder;

// A World with the test resources in front of the built-in ones, the stb codec, the null audio
// device, and a temporary streaming-assets folder.
class LocalAssetMgrFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The codec is provided first because Resources is given its address. The World owns both
        // services.
        const auto& codec = m_world.Services().Provide<engine::ImageCodec>(std::make_unique<engine::StbImageCodec>());
        m_world.Services().Provide<engine::Resources>(std::make_unique<engine::Resources>(
            engine::Resources::DefaultRoots(testing_support::TestResources()), &codec));
        m_world.Services().Provide<engine::AudioDevice>(std::make_unique<engine::NullAudioDevice>());
        // Only the path is set; the folder is not created here. Tests can therefore tell from its
        // existence whether an operation got as far as making it.
        Mgr().SetStreamingAssetsFolder(m_folder.Path() / "streaming");
    }

    static LocalAssetMgr& Mgr() { return LocalAssetMgr::Instance(); }
    // The same folder that EditorFilePath() reports, as a path, so that tests can look at the
    // files without going through the manager.
    std::filesystem::path Editor() const { return m_folder.Path() / "streaming" / "Editor"; }

    engine::World m_world;
    TempFolder m_folder;
};

// One call of a loader with its expected outcome. The names and the error texts together pin down
// which resource path each loader composes.
struct LoadCase {
    const char* name;
    // The loaders return different asset types; reducing each result to a bool lets a single test
    // body serve them all.
    std::function<bool(LocalAssetMgr&)> load;  // true when an asset came back
    std::string error;                         // the one error line, or empty when found
};

class Loaders : public LocalAssetMgrFixture, public ::testing::WithParamInterface<LoadCase> {};

TEST_P(Loaders, ComposeThePathAndSayWhatIsMissing)
{
    const LoadCase& c = GetParam();
    LogCapture log;
    const bool found = c.load(Mgr());
    // The error text doubles as the expected result: an empty one means that the asset must be
    // found.
    EXPECT_EQ(found, c.error.empty());
    // GoogleTest evaluates the streamed text only when the check fails, so index 0 is read only if
    // there is an error line. The other branch compares the whole list, so an additional error
    // line fails as well.
    if (c.error.empty())
        EXPECT_TRUE(log.Texts(LogLevel::Error).empty()) << log.Texts(LogLevel::Error)[0];
    else
        EXPECT_EQ(log.Texts(LogLevel::Error), std::vector<std::string>{c.error});
}

// Besides plain hits and misses, the cases cover names that need care. Braces must reach the
// message as they are and not act as format placeholders. An asset of the wrong kind counts as
// missing, as with a sprite asked for as a prefab. A pack named ".." must not lead out of the
// Atlas folder to Prefab/Sprite. An atlas sprite is addressed as pack plus sprite name, so Kit and
// coin give Atlas/Kit/coin. Avatars that are missing report with the Load_UIPrefab wording.
INSTANTIATE_TEST_SUITE_P(
    Cases, Loaders,
    ::testing::Values(
        LoadCase{"Prefab", [](LocalAssetMgr& m) { return m.Load_Prefab("Player") != nullptr; }, ""},
        LoadCase{"PrefabMissing", [](LocalAssetMgr& m) { return m.Load_Prefab("Missing") != nullptr; },
                 "Failed Load_UIPrefab from Prefab/Missing"},
        LoadCase{"PrefabNamedBySubfolder", [](LocalAssetMgr& m) { return m.Load_Prefab("SmashSoap/Soap9") != nullptr; },
                 "Failed Load_UIPrefab from Prefab/SmashSoap/Soap9"},
        LoadCase{"PrefabBracesStayText", [](LocalAssetMgr& m) { return m.Load_Prefab("x{0}") != nullptr; },
                 "Failed Load_UIPrefab from Prefab/x{0}"},
        LoadCase{"PrefabHoldingASprite", [](LocalAssetMgr& m) { return m.Load_Prefab("Sprite") != nullptr; },
                 "Failed Load_UIPrefab from Prefab/Sprite"},
        LoadCase{"BuiltinRoad", [](LocalAssetMgr& m) { return m.Load_Prefab("Road") != nullptr; }, ""},
        LoadCase{"UIPrefab", [](LocalAssetMgr& m) { return m.Load_UIPrefab("WindowMask") != nullptr; }, ""},
        LoadCase{"UIPrefabMissing", [](LocalAssetMgr& m) { return m.Load_UIPrefab("NoLayer") != nullptr; },
                 "Failed Load_UIPrefab from ui/Prefab/NoLayer"},
        LoadCase{"UI", [](LocalAssetMgr& m) { return m.Load_UI("ShopWindow") != nullptr; }, ""},
        LoadCase{"UIMissing", [](LocalAssetMgr& m) { return m.Load_UI("NoWindow") != nullptr; },
                 "Failed UIPrb_Local from ui/Win_NoWindow"},
        LoadCase{"Sprite", [](LocalAssetMgr& m) { return m.Load_UISprite("A", "B") != nullptr; }, ""},
        LoadCase{"AtlasSprite", [](LocalAssetMgr& m) { return m.Load_UISprite("Kit", "coin") != nullptr; }, ""},
        LoadCase{"AtlasSpriteMissing", [](LocalAssetMgr& m) { return m.Load_UISprite("Kit", "gem") != nullptr; },
                 "Load_UISprite: sprite = Atlas/Kit/gem, failed!"},
        LoadCase{"AtlasNameIsNoSprite", [](LocalAssetMgr& m) { return m.Load_UISprite("Kit", "") != nullptr; },
                 "Load_UISprite: sprite = Atlas/Kit/, failed!"},
        LoadCase{"SpritePackLeavesTheAtlasFolder",
                 [](LocalAssetMgr& m) { return m.Load_UISprite("..", "Prefab/Sprite") != nullptr; },
                 "Load_UISprite: sprite = Atlas/../Prefab/Sprite, failed!"},
        LoadCase{"SpriteBracesStayText", [](LocalAssetMgr& m) { return m.Load_UISprite("{0}", "{1}") != nullptr; },
                 "Load_UISprite: sprite = Atlas/{0}/{1}, failed!"},
        LoadCase{"SpriteMissing", [](LocalAssetMgr& m) { return m.Load_UISprite("A", "C") != nullptr; },
                 "Load_UISprite: sprite = Atlas/A/C, failed!"},
        LoadCase{"SpriteHoldingATemplate", [](LocalAssetMgr& m) { return m.Load_UISprite("Avatar", "Face") != nullptr; },
                 "Load_UISprite: sprite = Atlas/Avatar/Face, failed!"},
        LoadCase{"Music", [](LocalAssetMgr& m) { return m.Load_Music("click") != nullptr; }, ""},
        LoadCase{"MusicMissing", [](LocalAssetMgr& m) { return m.Load_Music("no_such_music") != nullptr; },
                 "Failed Load_Music from Sound/no_such_music"},
        LoadCase{"Avatar", [](LocalAssetMgr& m) { return m.Load_Avatar("Face") != nullptr; }, ""},
        LoadCase{"AvatarMissing", [](LocalAssetMgr& m) { return m.Load_Avatar("None") != nullptr; },
                 "Failed Load_UIPrefab from Atlas/Avatar/None"},
        LoadCase{"Anim", [](LocalAssetMgr& m) { return m.Load_Anim("Spin") != nullptr; }, ""},
        LoadCase{"AnimMissing", [](LocalAssetMgr& m) { return m.Load_Anim("None") != nullptr; },
                 "Failed Load_Anim from Atlas/Anim/None"}),
    testing_support::CaseName<LoadCase>);

// Equal pointers mean one shared object here, since both handles are alive during each comparison
// and an address cannot have been reused.
TEST_F(LocalAssetMgrFixture, LoadedAssetIsShared)
{
    const auto first = Mgr().Load_Prefab("Player");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(Mgr().Load_Prefab("Player"), first);
    EXPECT_EQ(Mgr().Load_UISprite("A", "B"), Mgr().Load_UISprite("A", "B"));
    EXPECT_EQ(Mgr().Load_UISprite("Kit", "coin"), Mgr().Load_UISprite("Kit", "coin"));
}

// A sprite request with the texture and pixel rectangle it must resolve to.
struct SpriteCase {
    const char* name;
    std::string pack;
    std::string sprite;
    // For an atlas sprite this is the path of the atlas, Atlas/Kit; for an image of its own it
    // includes the sprite name, Atlas/A/B.
    std::string texture;
    engine::Vector2 position;
    engine::Vector2 size;
    // Size of the whole image, not of the sprite: the coin is 16 by 16 pixels within a texture of
    // 64 by 32.
    engine::Vector2 textureSize;
};

class SpriteRectangles : public LocalAssetMgrFixture, public ::testing::WithParamInterface<SpriteCase> {};

// What the UI Image draws: the atlas image by its resource path, and the sprite's pixels in it.
TEST_P(SpriteRectangles, NameTheTextureAndThePixels)
{
    const SpriteCase& c = GetParam();
    const engine::SpritePtr sprite = Mgr().Load_UISprite(c.pack, c.sprite);
    // Stops here on a failed load, because the following checks dereference the sprite.
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->name, c.sprite);
    EXPECT_EQ(sprite->texture, c.texture);
    EXPECT_EQ(sprite->pixelPosition, c.position);
    EXPECT_EQ(sprite->pixelSize, c.size);
    EXPECT_EQ(sprite->textureSize, c.textureSize);
}

// The coin starts at x = 32, where the 32 pixels wide button ends. The whole image has its
// rectangle at the origin with the same size as the texture.
INSTANTIATE_TEST_SUITE_P(
    Cases, SpriteRectangles,
    ::testing::Values(SpriteCase{"AtlasButton", "Kit", "button", "Atlas/Kit", {0, 0}, {32, 16}, {64, 32}},
                      SpriteCase{"AtlasCoin", "Kit", "coin", "Atlas/Kit", {32, 0}, {16, 16}, {64, 32}},
                      SpriteCase{"WholeImage", "A", "B", "Atlas/A/B", {0, 0}, {2, 2}, {2, 2}}),
    testing_support::CaseName<SpriteCase>);

// One bad entry must not cost the atlas its other sprites.
TEST_F(LocalAssetMgrFixture, FaultyAtlasEntryIsLeftOutAndReportedOnce)
{
    LogCapture log;
    EXPECT_NE(Mgr().Load_UISprite("Faulty", "good"), nullptr);
    EXPECT_EQ(Mgr().Load_UISprite("Faulty", "outside"), nullptr);
    // Asking again after the failure shows that the good sprite is still there and that the faulty
    // entry is not reported a second time.
    EXPECT_NE(Mgr().Load_UISprite("Faulty", "good"), nullptr);
    const auto errors = log.Texts(LogLevel::Error);
    // Two lines for three loads: one about the bad entry in the atlas, then one for the request
    // that found no such sprite.
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find("sprite 'outside'"), std::string::npos) << errors[0];
    EXPECT_EQ(errors[1], "Load_UISprite: sprite = Atlas/Faulty/outside, failed!");
}

// The cause is logged first and the usual line for a failed sprite follows; the comparison fixes
// both the texts and their order.
TEST_F(LocalAssetMgrFixture, AtlasWithoutItsImageGivesNoSprite)
{
    LogCapture log;
    EXPECT_EQ(Mgr().Load_UISprite("Bare", "lonely"), nullptr);
    EXPECT_EQ(log.Texts(LogLevel::Error), (std::vector<std::string>{"Load_UISprite: atlas 'Atlas/Bare' has a description but no image",
                                                      "Load_UISprite: sprite = Atlas/Bare/lonely, failed!"}));
}

TEST_F(LocalAssetMgrFixture, SpritesComeFromTheResourcesOfTheCurrentWorld)
{
    // Loads the atlas once so that it is cached; without this the later miss would say nothing
    // about the cache.
    ASSERT_NE(Mgr().Load_UISprite("Kit", "coin"), nullptr);
    // A resource set without the test atlas: the cached atlas must not outlive it.
    m_world.Services().Provide<engine::Resources>(std::make_unique<engine::Resources>(
        std::vector<std::filesystem::path>{m_folder.Path()}, m_world.Services().Get<engine::ImageCodec>()));
    // Capturing starts only now, so the list holds just what the load from the new resources
    // reports.
    LogCapture log;
    EXPECT_EQ(Mgr().Load_UISprite("Kit", "coin"), nullptr);
    EXPECT_EQ(log.Texts(LogLevel::Error), std::vector<std::string>{"Load_UISprite: sprite = Atlas/Kit/coin, failed!"});
}

TEST_F(LocalAssetMgrFixture, MusicIsDecodedOncePerDevice)
{
    const engine::AudioClipPtr first = Mgr().Load_Music("click");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Name(), "click");
    EXPECT_GT(first->Length(), 0.0);
    // The second request returns the same clip, so it was not decoded again.
    EXPECT_EQ(Mgr().Load_Music("click"), first);

    // A clip belongs to the device that decoded it: a new device gets its own.
    m_world.Services().Provide<engine::AudioDevice>(std::make_unique<engine::NullAudioDevice>());
    const engine::AudioClipPtr second = Mgr().Load_Music("click");
    ASSERT_NE(second, nullptr);
    // The first clip is still held here, so a different address really means a separate clip and
    // not reused memory.
    EXPECT_NE(second, first);
    // The cache works for the new device too: its clip is shared from the second request on.
    EXPECT_EQ(Mgr().Load_Music("click"), second);
}

TEST(LocalAssetMgrMusic, NoClipWithoutADeviceOrFromBytesThatAreNoSound)
{
    TempFolder folder;
    // Readable as a file but not as audio, so the load gets past finding the resource and fails at
    // decoding.
    folder.Write("Sound/noise.wav", "this is no sound file");
    engine::World world;
    // Two roots are given, so both the broken sound from the temporary folder and the working
    // click from the test resources can be found.
    world.Services().Provide<engine::Resources>(
        std::make_unique<engine::Resources>(std::vector<std::filesystem::path>{folder.Path(), testing_support::TestResources()}));
    LogCapture log;
    EXPECT_EQ(LocalAssetMgr::Instance().Load_Music("click"), nullptr);
    // The click itself exists; the text after the path tells a missing device apart from a missing
    // sound.
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Failed Load_Music from Sound/click: no audio device"));

    world.Services().Provide<engine::AudioDevice>(std::make_unique<engine::NullAudioDevice>());
    // Drops the line from the load without a device, so that the count below belongs to the noise
    // file alone.
    log.Clear();
    EXPECT_EQ(LocalAssetMgr::Instance().Load_Music("noise"), nullptr);
    ASSERT_EQ(log.Count(LogLevel::Error), 1);
    // Only the beginning is compared, because the rest is the reason given for the failed
    // decoding.
    EXPECT_TRUE(log.Lines()[0].text.starts_with("Failed Load_Music from Sound/noise: ")) << log.Lines()[0].text;
    // Failures are not remembered: the device still decodes what it can.
    EXPECT_NE(LocalAssetMgr::Instance().Load_Music("click"), nullptr);
}

TEST_F(LocalAssetMgrFixture, RefDataCallsBackInsideTheCall)
{
    int calls = 0;
    // The ASSERT inside the callback leaves only the callback; the count after the call is what
    // proves that it ran.
    Mgr().Load_RefData("sign", [&calls](std::shared_ptr<const engine::TextAsset> table) {
        ++calls;
        ASSERT_NE(table, nullptr);
        // The table arrives as raw text with tabs and line ends in place; nothing has been parsed
        // at this point.
        EXPECT_EQ(table->Text(), "id\tday\nint\tint\n1\t1\n");
    });
    EXPECT_EQ(calls, 1);
}

// Unlike the local file loaders, a missing table still calls back, with null, so the caller learns
// that the load has ended.
TEST_F(LocalAssetMgrFixture, MissingRefDataCallsBackWithNothingAfterTheErrorLine)
{
    LogCapture log;
    std::vector<std::string> errorsSeenByCallback;
    int calls = 0;
    Mgr().Load_RefData("no_such_table", [&](std::shared_ptr<const engine::TextAsset> table) {
        ++calls;
        EXPECT_EQ(table, nullptr);
        // Copies the log from within the callback. Checking it only after the call could not show
        // that the error line came first.
        errorsSeenByCallback = log.Texts(LogLevel::Error);
    });
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(errorsSeenByCallback, std::vector<std::string>{"Failed Load_RefData from refdata/no_such_table"});
    // Nothing more is logged once the callback has returned.
    EXPECT_EQ(log.Texts(LogLevel::Error).size(), 1u);
}

TEST_F(LocalAssetMgrFixture, LoadSceneWarnsAndReplacesTheScene)
{
    // The scene is described by a function that builds its content, so finding Ground later shows
    // that this function was run.
    m_world.Scenes().Register("Arena", {[] { engine::GameObject::Create("Ground"); }});
    LogCapture log;
    Mgr().Load_Scene("Arena");
    // The scene name is logged as a warning on a successful load too, so this line does not signal
    // a failure.
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Load_Scene : Arena"));
    // The new scene is active as soon as Load_Scene returns; no tick is needed.
    EXPECT_EQ(m_world.Scenes().ActiveScene().Name(), "Arena");
    EXPECT_NE(m_world.Scenes().ActiveScene().FindRoot("Ground"), nullptr);
}

// With no Resources service in the World, a load must end in null and the usual error line, the
// same as for a missing asset.
TEST(LocalAssetMgrWithoutResources, LoadsNothingWithTheErrorLine)
{
    engine::World world;
    LogCapture log;
    EXPECT_EQ(LocalAssetMgr::Instance().Load_Prefab("Player"), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Failed Load_UIPrefab from Prefab/Player"));
}

TEST_F(LocalAssetMgrFixture, EditorFolderFollowsTheStreamingAssetsFolder)
{
    EXPECT_EQ(Mgr().EditorFilePath(), (m_folder.Path() / "streaming").string() + "/Editor");
    const std::string before = Mgr().EditorFilePath();
    // Init must leave the folder exactly as it was set.
    Mgr().Init();
    EXPECT_EQ(Mgr().EditorFilePath(), before);  // no foreign separators forced in
}

TEST_F(LocalAssetMgrFixture, TextFileRoundTripKeepsTheTextExactly)
{
    // The braces check that the text is written literally and not treated as a format. The name
    // gets the extension .dp, and a line end is added after the text.
    Mgr().CreateOrOpenFile("save", "x{0}y");
    EXPECT_EQ(testing_support::ReadFile(Editor() / "save.dp"), "x{0}y\n");
    // Writing under the same name replaces the content; the read below returns only the second
    // text.
    Mgr().CreateOrOpenFile("save", "second");
    std::vector<std::string> texts;
    Mgr().LoadFile(Mgr().EditorFilePath(), "save", [&texts](const std::string& text) { texts.push_back(text); });
    EXPECT_EQ(texts, std::vector<std::string>{"second\n"});
    // One directory entry means that just save.dp remains after two writes.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(Editor()), {}), 1);  // no temporary left
}

// The bytes of a file on disk and the text that the LoadFile callback must receive for them.
struct ReadCase {
    const char* name;
    std::string bytes;
    std::string text;
};

class LoadFileEncodings : public LocalAssetMgrFixture, public ::testing::WithParamInterface<ReadCase> {};

TEST_P(LoadFileEncodings, HandsTheTextOver)
{
    // Written directly to disk with its full name, while LoadFile is asked for "notes" and adds
    // .dp itself.
    m_folder.Write("in/notes.dp", GetParam().bytes);
    std::vector<std::string> texts;
    Mgr().LoadFile((m_folder.Path() / "in").string(), "notes",
                   [&texts](const std::string& text) { texts.push_back(text); });
    // Comparing the whole list also checks that the callback ran exactly once.
    EXPECT_EQ(texts, std::vector<std::string>{GetParam().text});
}

// A byte order mark selects the encoding and is not part of the text. The UTF-16 case is FF FE
// followed by two bytes per character, and becomes "ok". It needs the explicit length 6, since a
// plain literal would end at its first zero byte. Line ends pass through unchanged, including
// carriage returns.
INSTANTIATE_TEST_SUITE_P(Cases, LoadFileEncodings,
                         ::testing::Values(ReadCase{"Empty", "", ""},
                                           ReadCase{"LineEndsKept", "a\r\nb\n", "a\r\nb\n"},
                                           ReadCase{"Utf8Mark", "\xEF\xBB\xBFok", "ok"},
                                           ReadCase{"Utf16Mark", std::string("\xFF\xFEo\0k\0", 6), "ok"}),
                         testing_support::CaseName<ReadCase>);

TEST_F(LocalAssetMgrFixture, MissingFilesAreErrorLinesWithoutCallback)
{
    // LoadFile adds .dp to the name while LoadPng takes the name with its extension, hence none.dp
    // and none.png in the messages.
    LogCapture log;
    int calls = 0;
    Mgr().LoadFile(m_folder.Path().string(), "none", [&calls](const std::string&) { ++calls; });
    Mgr().LoadPng(m_folder.Path().string(), "none.png", [&calls](std::shared_ptr<engine::Bitmap>) { ++calls; });
    Mgr().LoadFile((m_folder.Path() / "no-folder").string(), "x", [&calls](const std::string&) { ++calls; });
    EXPECT_EQ(calls, 0);
    // One line per call, whether the file or its whole folder is missing.
    EXPECT_EQ(log.Texts(LogLevel::Error).size(), 3u);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "none.dp"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "none.png"));
}

TEST_F(LocalAssetMgrFixture, ImageRoundTripThroughPng)
{
    engine::Bitmap shot(3, 2);
    shot.SetPixel(0, 0, 255, 0, 0, 255);
    // Low, distinct values with a small alpha would show swapped channels or colours altered by
    // their transparency.
    shot.SetPixel(2, 1, 1, 2, 3, 4);
    // CreatPng adds the extension itself, so "shot" becomes shot.png; loading needs the full name.
    Mgr().CreatPng("shot", shot);
    ASSERT_TRUE(std::filesystem::is_regular_file(Editor() / "shot.png"));
    std::shared_ptr<engine::Bitmap> loaded;
    Mgr().LoadPng(Mgr().EditorFilePath(), "shot.png", [&loaded](std::shared_ptr<engine::Bitmap> t) { loaded = t; });
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->Width(), 3);
    EXPECT_EQ(loaded->Height(), 2);
    // PNG is lossless, so the whole pixel buffer can be compared, including the pixels that were
    // not set.
    EXPECT_EQ(loaded->Pixels(), shot.Pixels());
}

TEST_F(LocalAssetMgrFixture, JpegIsReadToo)
{
    // The image is encoded in memory, so the test needs no picture file. JPEG is lossy, which is
    // why only the width is compared afterwards.
    const auto jpeg = engine::StbImageCodec().Encode(engine::Bitmap(4, 4, engine::Color::Black()),
                                                     engine::ImageFormat::Jpeg);
    ASSERT_TRUE(jpeg.Ok());
    m_folder.Write("in/photo.jpg", std::string(jpeg->begin(), jpeg->end()));
    std::shared_ptr<engine::Bitmap> loaded;
    Mgr().LoadPng((m_folder.Path() / "in").string(), "photo.jpg",
                  [&loaded](std::shared_ptr<engine::Bitmap> t) { loaded = t; });
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->Width(), 4);
}

// A file that exists but cannot be decoded is treated differently from a missing one: the callback
// still runs, with a 1 by 1 image, and the log gets a warning.
TEST_F(LocalAssetMgrFixture, UnreadableImageGivesAOnePixelTextureAndAWarning)
{
    m_folder.Write("in/broken.png", "not an image");
    LogCapture log;
    std::shared_ptr<engine::Bitmap> loaded;
    Mgr().LoadPng((m_folder.Path() / "in").string(), "broken.png",
                  [&loaded](std::shared_ptr<engine::Bitmap> t) { loaded = t; });
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->Width(), 1);
    EXPECT_EQ(loaded->Height(), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "broken.png"));
}

TEST_F(LocalAssetMgrFixture, InvalidImageIsNotWritten)
{
    LogCapture log;
    // A bitmap without pixels cannot be encoded, so the call must end in one error line before a
    // file appears.
    Mgr().CreatPng("empty", engine::Bitmap(0, 0));
    EXPECT_EQ(log.Texts(LogLevel::Error).size(), 1u);
    EXPECT_FALSE(std::filesystem::exists(Editor() / "empty.png"));
}

struct RefusedCase {
    const char* name;
    // Passed unchanged to all four operations, so each name must be refused both for writing and
    // for reading.
    std::string fileName;
};

class RefusedLocalName : public LocalAssetMgrFixture, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(RefusedLocalName, IsAnErrorLineForEveryOperationAndTouchesNothing)
{
    const std::string& name = GetParam().fileName;
    // These lie where "../evil" would lead from the Editor folder: streaming/Editor/../evil.dp is
    // streaming/evil.dp. Their content shows at the end whether anything was written there.
    m_folder.Write("streaming/evil.dp", "keep");
    m_folder.Write("streaming/evil.png", "keep");
    LogCapture log;
    int calls = 0;
    Mgr().CreateOrOpenFile(name, "overwrite");
    Mgr().CreatPng(name, engine::Bitmap(1, 1));
    Mgr().LoadFile(Mgr().EditorFilePath(), name, [&calls](const std::string&) { ++calls; });
    Mgr().LoadPng(Mgr().EditorFilePath(), name, [&calls](std::shared_ptr<engine::Bitmap>) { ++calls; });
    EXPECT_EQ(calls, 0);
    const auto errors = log.Texts(LogLevel::Error);
    // One refusal for each of the four calls, which also shows that none of them failed for some
    // other reason first.
    ASSERT_EQ(errors.size(), 4u);
    for (const auto& error : errors) {
        EXPECT_NE(error.find("is refused"), std::string::npos) << error;
        // The refused name appears in the log without its zero byte, which could otherwise cut the
        // line short.
        EXPECT_EQ(error.find('\0'), std::string::npos);
    }
    EXPECT_EQ(testing_support::ReadFile(m_folder.Path() / "streaming" / "evil.dp"), "keep");
    EXPECT_EQ(testing_support::ReadFile(m_folder.Path() / "streaming" / "evil.png"), "keep");
    EXPECT_FALSE(std::filesystem::exists(Editor()));  // refused before the folder is made
}

// The backslash is refused regardless of whether the platform treats it as a separator. The last
// name needs its explicit length of 9 (four letters, the zero byte and ".png"), since a plain
// literal would end after "evil".
INSTANTIATE_TEST_SUITE_P(Cases, RefusedLocalName,
                         ::testing::Values(RefusedCase{"Empty", ""}, RefusedCase{"ParentFolder", "../evil"},
                                           RefusedCase{"Separator", "sub/evil"},
                                           RefusedCase{"Absolute", "/tmp/evil"},
                                           RefusedCase{"Backslash", "..\\evil"},
                                           RefusedCase{"Nul", std::string("evil\0.png", 9)}),
                         testing_support::CaseName<RefusedCase>);

TEST_F(LocalAssetMgrFixture, FolderThatCannotBeMadeIsAnErrorLine)
{
    // A regular file takes the place of the streaming folder, so Editor cannot be created beneath
    // it.
    m_folder.Write("blocked", "a file where the folder should be");
    Mgr().SetStreamingAssetsFolder(m_folder.Path() / "blocked");
    LogCapture log;
    Mgr().CreateOrOpenFile("save", "data");
    Mgr().CreatPng("shot", engine::Bitmap(1, 1));
    EXPECT_EQ(log.Texts(LogLevel::Error).size(), 2u);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "cannot create the folder"));
    // The file in the way must keep its content; it is neither removed nor overwritten to make
    // room.
    EXPECT_EQ(testing_support::ReadFile(m_folder.Path() / "blocked"), "a file where the folder should be");
}

TEST_F(LocalAssetMgrFixture, WriteThatFailsLeavesNoPartialFile)
{
    // The folder Editor already exists this way, so the failure comes from the write itself and
    // not from creating the folder.
    std::filesystem::create_directories(Editor() / "save.dp");  // the target name is taken by a folder
    LogCapture log;
    Mgr().CreateOrOpenFile("save", "data");
    EXPECT_EQ(log.Texts(LogLevel::Error).size(), 1u);
    EXPECT_TRUE(std::filesystem::is_directory(Editor() / "save.dp"));
    // The only entry left is the folder that blocks the name; a leftover temporary file would make
    // it 2.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(Editor()), {}), 1);
}

TEST_F(LocalAssetMgrFixture, NoFolderSetIsAnErrorLine)
{
    // Replaces the folder that SetUp had chosen, after which there is nowhere to write.
    Mgr().SetEditorFilePath("");
    LogCapture log;
    Mgr().CreateOrOpenFile("save", "data");
    EXPECT_TRUE(log.Contains(LogLevel::Error, "no folder for local files"));
}

TEST_F(LocalAssetMgrFixture, ListsLocalFilesByExtension)
{
    const auto root = m_folder.Path() / "list";
    // The names are deliberately out of order and mixed: files in a subfolder, other extensions,
    // and one with a temporary suffix after .dp that must not count as a .dp file.
    for (const char* file : {"b.dp", "a.dp", "notes.txt", "sub/c.dp", "x.png", "w.png", "y.jpg", "z.jpeg",
                             "sub/v.png", "a.dp.tmp-1-2"})
        m_folder.Write(std::filesystem::path("list") / file, "");
    // A folder whose name ends in .dp; the lists below contain only files, so it must not appear.
    std::filesystem::create_directories(root / "folder.dp");
    const std::string dir = root.string();
    const auto in = [&root](const char* file) { return (root / file).string(); };

    // The result is sorted: b.dp was written first but comes second.
    EXPECT_EQ(Mgr().GetAllDP(dir, SearchOption::TopDirectoryOnly), (std::vector<std::string>{in("a.dp"), in("b.dp")}));
    EXPECT_EQ(Mgr().GetAllDP(dir, SearchOption::AllDirectories),
              (std::vector<std::string>{in("a.dp"), in("b.dp"), in("sub/c.dp")}));
    // Images are matched by .png and .jpg; z.jpeg is not part of the result.
    EXPECT_EQ(Mgr().GetAllPng(dir, SearchOption::TopDirectoryOnly),
              (std::vector<std::string>{in("w.png"), in("x.png"), in("y.jpg")}));
    // Sorting goes by the full path, so sub/v.png comes before w.png instead of after the files of
    // the top folder.
    EXPECT_EQ(Mgr().GetAllPng(dir, SearchOption::AllDirectories),
              (std::vector<std::string>{in("sub/v.png"), in("w.png"), in("x.png"), in("y.jpg")}));
}

// Listing has a side effect: a folder that does not exist is created, together with its parents,
// and the result is empty without an error.
TEST_F(LocalAssetMgrFixture, ListingAMissingFolderCreatesIt)
{
    const auto folder = m_folder.Path() / "new" / "deeper";
    EXPECT_TRUE(Mgr().GetAllDP(folder.string(), SearchOption::AllDirectories).empty());
    EXPECT_TRUE(std::filesystem::is_directory(folder));
    EXPECT_TRUE(Mgr().GetAllPng((m_folder.Path() / "new2").string(), SearchOption::TopDirectoryOnly).empty());
    EXPECT_TRUE(std::filesystem::is_directory(m_folder.Path() / "new2"));
}

} // namespace
} // namespace game
