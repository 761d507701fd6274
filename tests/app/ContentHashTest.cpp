#include <gtest/gtest.h>

#include "app/ContentHash.h"
#include "tests/TestSupport.h"

namespace app {
namespace {

TEST(ContentHash, OneFingerprintPerFolderAndTheOverlayWins)
{
    testing_support::TempFolder builtin;
    builtin.Write("refdata/shop.txt", "a\tb\n");
    builtin.Write("ui/Win_Main.json", "{}");
    testing_support::TempFolder overlay;
    const auto plain = ContentHash::Of({builtin.Path()});
    EXPECT_EQ(plain.size(), 2u);
    EXPECT_EQ(ContentHash::Of({overlay.Path(), builtin.Path()}), plain);  // an empty overlay changes nothing

    overlay.Write("refdata/shop.txt", "a\tc\n");
    const auto changed = ContentHash::Of({overlay.Path(), builtin.Path()});
    EXPECT_EQ(ContentHash::Differences(plain, changed), std::vector<std::string>{"refdata"});
    // The same bytes under another name are other content.
    testing_support::TempFolder renamed;
    renamed.Write("refdata/shop2.txt", "a\tb\n");
    renamed.Write("ui/Win_Main.json", "{}");
    EXPECT_EQ(ContentHash::Differences(plain, ContentHash::Of({renamed.Path()})), std::vector<std::string>{"refdata"});
    // A folder only one side has differs too.
    overlay.Write("Sound/click.wav", "RIFF");
    EXPECT_EQ(ContentHash::Differences(plain, ContentHash::Of({overlay.Path(), builtin.Path()})),
              (std::vector<std::string>{"Sound", "refdata"}));
}

} // namespace
} // namespace app
