/*
 * Reduces resource folders to short fingerprints and names the folders in which two sets of them
 * disagree. The roots are first merged into one sorted list of files, then each file's path and
 * bytes are fed into the running hash of its top-level folder. Sorting matters because directories
 * are walked in no fixed order, while the hash depends on the order of its input.
 */
#include "app/ContentHash.h"

#include <cstdint>
#include <fstream>
#include <set>
#include <string_view>

#include <fmt/format.h>

namespace app {
namespace {

constexpr std::uint64_t kFnvOffset = 14695981039346656037ULL;
constexpr std::uint64_t kFnvPrime = 1099511628211ULL;
// Files at the top of a root, outside every folder.
constexpr const char* kTopLevel = ".";

// Continues from the hash passed in, so feeding data in pieces gives the same result as feeding it
// at once. The cast keeps bytes above 127 from being sign-extended into the upper bits where char
// is signed.
void Mix(std::uint64_t& hash, std::string_view bytes)
{
    for (const char c : bytes) {
        hash ^= static_cast<unsigned char>(c);
        hash *= kFnvPrime;
    }
}

void MixFile(std::uint64_t& hash, const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    char buffer[1 << 14];
    // The last, shorter block makes read fail yet still counts: 20000 bytes arrive as 16384 and
    // then 3616. The next read yields zero and ends the loop.
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0)
        Mix(hash, std::string_view(buffer, static_cast<std::size_t>(in.gcount())));
}

} // namespace

ContentHash::Fingerprints ContentHash::Of(const std::vector<std::filesystem::path>& roots)
{
    // Relative path (generic form) -> the file that wins, walked in sorted order.
    std::map<std::string, std::filesystem::path> files;
    // emplace leaves an existing entry alone, which is what lets an earlier root win. A root that
    // cannot be opened adds no files.
    for (const auto& root : roots) {
        std::error_code ec;
        for (auto it = std::filesystem::recursive_directory_iterator(root, ec);
             !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
            if (it->is_regular_file(ec))
                files.emplace(std::filesystem::relative(it->path(), root, ec).generic_string(), it->path());
    }
    std::map<std::string, std::uint64_t> hashes;
    for (const auto& [relative, file] : files) {
        // "ui/icons/a.png" counts towards "ui", and "readme.txt" towards ".". The generic form
        // uses a slash on every platform.
        const std::size_t slash = relative.find('/');
        const std::string folder = slash == std::string::npos ? kTopLevel : relative.substr(0, slash);
        auto [entry, added] = hashes.try_emplace(folder, kFnvOffset);
        Mix(entry->second, relative);
        // The zero byte separates path from content; without it, file "ui/a" holding "b" would
        // hash like an empty file "ui/ab". The explicit length is needed because a plain "\0"
        // would convert to an empty view.
        Mix(entry->second, std::string_view("\0", 1));
        MixFile(entry->second, file);
    }
    Fingerprints out;
    for (const auto& [folder, hash] : hashes)
        out[folder] = fmt::format("{:016x}", hash);
    return out;
}

std::vector<std::string> ContentHash::Differences(const Fingerprints& a, const Fingerprints& b)
{
    // The set joins both sides' names without duplicates, so the result comes out sorted.
    std::set<std::string> names;
    for (const auto& [name, hash] : a)
        names.insert(name);
    for (const auto& [name, hash] : b)
        names.insert(name);
    std::vector<std::string> differ;
    for (const auto& name : names) {
        const auto ia = a.find(name);
        const auto ib = b.find(name);
        if (ia == a.end() || ib == b.end() || ia->second != ib->second)
            differ.push_back(name);
    }
    return differ;
}

} // namespace app
