#include <gtest/gtest.h>

#include <fstream>
#include <optional>

#include "engine/storage/DataFolderLock.h"
#include "tests/TestSupport.h"

namespace engine {
namespace {

// The lock is per open file, so a second holder in this same process stands for a second copy.
TEST(DataFolderLock, OneHolderAtATimeAndReleasedWithItsOwner)
{
    testing_support::TempFolder temp;
    const auto file = temp / "bladerow.lock";
    std::optional<DataFolderLock> first(DataFolderLock::Acquire(file));
    EXPECT_EQ(first->GetState(), DataFolderLock::State::Held);
    const DataFolderLock second = DataFolderLock::Acquire(file);
    EXPECT_EQ(second.GetState(), DataFolderLock::State::InUse);
    EXPECT_NE(second.Error().find("another process"), std::string::npos);
    first.reset();
    EXPECT_EQ(DataFolderLock::Acquire(file).GetState(), DataFolderLock::State::Held);
}

TEST(DataFolderLock, WithNoPlaceForTheFileItIsUnavailable)
{
    testing_support::TempFolder temp;
    std::ofstream(temp / "file") << "a plain file where the folder should be";
    EXPECT_EQ(DataFolderLock::Acquire(temp / "file" / "bladerow.lock").GetState(),
              DataFolderLock::State::Unavailable);
}

} // namespace
} // namespace engine
