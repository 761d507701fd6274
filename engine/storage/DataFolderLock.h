#pragma once

#include <filesystem>
#include <string>

namespace engine {

// One writer per data folder: an advisory lock on a file beside the save, held for the life of
// this object. The system drops it when the process ends in any way, so a killed game never
// leaves a stale lock behind.
class DataFolderLock {
public:
    enum class State {
        Held,         // this process is the folder's writer
        InUse,        // another process holds it
        Unavailable,  // no lock file can be made (a read-only folder): nobody can write there
    };

    static DataFolderLock Acquire(const std::filesystem::path& lockFile);

    DataFolderLock(DataFolderLock&& other) noexcept;
    DataFolderLock& operator=(DataFolderLock&& other) noexcept;
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;
    ~DataFolderLock();

    State GetState() const { return m_state; }
    // Why the lock is not held, for InUse and Unavailable.
    const std::string& Error() const { return m_error; }

private:
    DataFolderLock(int fd, State state, std::string error) : m_fd(fd), m_state(state), m_error(std::move(error)) {}

    int m_fd = -1;
    State m_state = State::Unavailable;
    std::string m_error;
};

} // namespace engine
