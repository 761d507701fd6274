/*
 * Takes an exclusive flock without waiting and ties it to a descriptor that one object owns.
 * Acquire reports the outcome as a state, and only Held comes with an open descriptor. A move
 * leaves -1 in the source, so the descriptor is closed once.
 */
#include "engine/storage/DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

namespace engine {

DataFolderLock DataFolderLock::Acquire(const std::filesystem::path& lockFile)
{
    // O_CLOEXEC keeps a program started from this one from inheriting the descriptor and holding
    // the lock on.
    int fd = open(lockFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0)
        fd = open(lockFile.c_str(), O_RDONLY | O_CLOEXEC);  // flock needs no write access
    if (fd < 0)
        return DataFolderLock(-1, State::Unavailable, std::strerror(errno));
    if (flock(fd, LOCK_EX | LOCK_NB) == 0)
        return DataFolderLock(fd, State::Held, {});
    // close may overwrite errno, so the flock error is saved first.
    const int error = errno;
    close(fd);
    if (error == EWOULDBLOCK)
        return DataFolderLock(-1, State::InUse, "another process holds " + lockFile.string());
    return DataFolderLock(-1, State::Unavailable, std::strerror(error));
}

DataFolderLock::DataFolderLock(DataFolderLock&& other) noexcept
    : m_fd(std::exchange(other.m_fd, -1)), m_state(other.m_state), m_error(std::move(other.m_error))
{
}

DataFolderLock& DataFolderLock::operator=(DataFolderLock&& other) noexcept
{
    if (this != &other) {
        if (m_fd >= 0)
            close(m_fd);
        m_fd = std::exchange(other.m_fd, -1);
        m_state = other.m_state;
        m_error = std::move(other.m_error);
    }
    return *this;
}

DataFolderLock::~DataFolderLock()
{
    if (m_fd >= 0)
        close(m_fd);  // closing the last descriptor releases the lock
}

} // namespace engine
