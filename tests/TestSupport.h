#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

namespace testing_support {

// A fresh folder under the system's temporary folder, removed with everything in it at the end.
class TempFolder {
public:
    TempFolder()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "bladerow-test-XXXXXX").string();
        if (!mkdtemp(pattern.data()))
            ADD_FAILURE() << "cannot create a temporary folder";
        m_path = pattern;
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    ~TempFolder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(m_path, ignored);
    }

    const std::filesystem::path& Path() const { return m_path; }
    std::filesystem::path operator/(const std::string& name) const { return m_path / name; }

    // Writes `content` to the file at `relative`, creating its folders.
    std::filesystem::path Write(const std::filesystem::path& relative, std::string_view content) const
    {
        const std::filesystem::path file = m_path / relative;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary).write(content.data(), static_cast<std::streamsize>(content.size()));
        return file;
    }

private:
    std::filesystem::path m_path;
};

// The source tree, as the test run tells it (BLADEROW_SOURCE_DIR).
inline std::filesystem::path SourceDir()
{
    const char* dir = std::getenv("BLADEROW_SOURCE_DIR");
    EXPECT_TRUE(dir && *dir) << "BLADEROW_SOURCE_DIR is not set; run the tests through ctest";
    return dir ? std::filesystem::path(dir) : std::filesystem::path();
}

// The test-only resources that tests put in front of the built-in ones.
inline std::filesystem::path TestResources()
{
    return SourceDir() / "tests" / "data" / "resources";
}

inline std::string ReadFile(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Names parameterised cases after their `name` member:  INSTANTIATE_TEST_SUITE_P(..., CaseName<MyCase>);
template <class Case>
std::string CaseName(const ::testing::TestParamInfo<Case>& info)
{
    return info.param.name;
}

// Prints a case as its name in test listings, instead of its bytes. Bring it into a test's
// namespace with `using testing_support::PrintTo;`.
template <class Case>
    requires requires(const Case& c) { std::string_view(c.name); }
void PrintTo(const Case& c, std::ostream* os)
{
    *os << c.name;
}

} // namespace testing_support
