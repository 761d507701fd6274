// Feeds arbitrary bytes as a save file to the store: whatever the file holds, the game gets a
// store that reads, and a write either is read back or is refused and leaves the old value.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/backend/sqlite/SqliteKeyValueStore.h"
#include "tests/fuzz/FuzzCheck.h"

namespace {

const std::filesystem::path& Folder()
{
    static const std::filesystem::path folder = [] {
        // In memory when the machine has a tmpfs: every input writes a database and its journal.
        const std::filesystem::path base = std::filesystem::is_directory("/dev/shm") ? std::filesystem::path("/dev/shm")
                                                                                     : std::filesystem::temp_directory_path();
        std::string pattern = (base / "bladerow-save-fuzz-XXXXXX").string();
        fuzz::Check(mkdtemp(pattern.data()) != nullptr);
        return std::filesystem::path(pattern);
    }();
    return folder;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::filesystem::path& folder = Folder();
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        std::filesystem::remove_all(entry.path());
    const std::filesystem::path file = folder / "bladerow.db";
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));

    const auto store = engine::OpenSqliteStore(file);
    fuzz::Check(store != nullptr);
    const int gold = store->GetInt("Gold", -1);
    (void)store->GetString("LastSignedTime", "");
    (void)store->GetFloat("Volume", 0.5f);
    (void)store->HasKey("level");
    engine::KeyValueBatch batch;
    batch.Set("Gold", gold == 7 ? 8 : 7);
    batch.Set("LastSignedTime", std::string("2027-03-01 00:00:00"));
    if (store->Apply(batch)) {
        fuzz::Check(store->GetInt("Gold", -1) == (gold == 7 ? 8 : 7));
    } else {
        fuzz::Check(store->GetInt("Gold", -1) == gold);
        fuzz::Check(store->WriteFailure().has_value());
    }
    return 0;
}
