/*
 * Reads files whole and replaces them whole. A write fills a new file beside the target, closes it
 * and renames it over the target, which stays untouched until then. Failures come back as Results
 * with a text from Describe. The text and byte forms share one implementation in each direction.
 */
#include "engine/storage/SafeFile.h"

#include <atomic>
#include <cerrno>
#include <chrono>
#include <fstream>
#include <iterator>
#include <system_error>

namespace engine {
namespace {

// The temporary file has to be in the target's folder because a rename cannot cross file systems.
std::filesystem::path TemporaryBeside(const std::filesystem::path& path)
{
    // Unique within the process by the counter and across processes, almost surely, by the clock.
    static std::atomic<unsigned> s_counter{0};
    const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
    std::filesystem::path temp = path;
    // += extends the file name without adding a separator: data.txt becomes data.txt.tmp-, the
    // stamp, a dash and the counter.
    temp += ".tmp-" + std::to_string(stamp) + "-" + std::to_string(++s_counter);
    return temp;
}

// An empty error code leaves out the colon and the system's message.
std::string Describe(const std::filesystem::path& path, const std::string& what, const std::error_code& error)
{
    return what + " '" + path.string() + "'" + (error ? ": " + error.message() : std::string());
}

} // namespace

Result<std::size_t> SafeFile::WriteAtomically(const std::filesystem::path& path, std::span<const std::uint8_t> bytes)
{
    const std::filesystem::path temp = TemporaryBeside(path);
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out)
            return Result<std::size_t>::Failure(
                Describe(temp, "cannot create the file", std::error_code(errno, std::generic_category())));
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        // Closing flushes what is still buffered, so a full disk may show only here. The stream is
        // therefore tested after close and before the rename.
        out.close();
        if (!out) {
            std::error_code ignored;
            std::filesystem::remove(temp, ignored);
            return Result<std::size_t>::Failure(Describe(temp, "cannot write the file", {}));
        }
    }
    std::error_code error;
    std::filesystem::rename(temp, path, error);
    if (error) {
        // A separate code keeps the result of the removal from overwriting the rename error
        // reported below.
        std::error_code ignored;
        std::filesystem::remove(temp, ignored);
        return Result<std::size_t>::Failure(Describe(path, "cannot replace the file", error));
    }
    return Result<std::size_t>(bytes.size());
}

Result<std::size_t> SafeFile::WriteAtomically(const std::filesystem::path& path, std::string_view text)
{
    return WriteAtomically(path, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

Result<std::vector<std::uint8_t>> SafeFile::ReadBytes(const std::filesystem::path& path)
{
    // ReadText opens the file in binary mode, so the bytes arrive untranslated.
    const Result<std::string> text = ReadText(path);
    if (!text)
        return Result<std::vector<std::uint8_t>>::Failure(text.Error());
    return Result<std::vector<std::uint8_t>>(std::vector<std::uint8_t>(text->begin(), text->end()));
}

Result<std::string> SafeFile::ReadText(const std::filesystem::path& path)
{
    std::error_code error;
    // A folder is refused here as well, since it exists but is not a regular file.
    if (!std::filesystem::is_regular_file(path, error))
        return Result<std::string>::Failure(Describe(path, "no such file", error));
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return Result<std::string>::Failure(
            Describe(path, "cannot open the file", std::error_code(errno, std::generic_category())));
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad())
        return Result<std::string>::Failure(Describe(path, "cannot read the file", {}));
    return Result<std::string>(std::move(text));
}

} // namespace engine
