/*
 * Checks that CanonicalKeyName brings different letter cases of a key's name to one spelling and
 * returns nullopt for names without a key.
 */
#include <gtest/gtest.h>

#include "engine/backend/sdl/SdlKeyNames.h"

namespace engine {
namespace {

TEST(SdlKeyNames, AnySpellingGivesTheWindowsName)
{
    EXPECT_EQ(CanonicalKeyName("space"), "Space");
    EXPECT_EQ(CanonicalKeyName("SPACE"), "Space");
    EXPECT_EQ(CanonicalKeyName("w"), "W");
    EXPECT_EQ(CanonicalKeyName("return"), "Return");
    EXPECT_EQ(CanonicalKeyName("left alt"), "Left Alt");
    EXPECT_EQ(CanonicalKeyName("F11"), "F11");
}

TEST(SdlKeyNames, NoKeyNoName)
{
    // "spacebar" shows that a longer name is not cut down to a known one.
    for (const char* name : {"", "spacebar", "Q1", "F99"})
        EXPECT_EQ(CanonicalKeyName(name), std::nullopt) << name;
}

} // namespace
} // namespace engine
