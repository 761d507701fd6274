#pragma once

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Result.h"

namespace app {

// Writes a recording's lines through a buffer: to the file at least once a second (so a killed
// game loses at most its last second), when the buffer grows large, and when it is closed.
class RecordingWriter {
public:
    static constexpr std::chrono::milliseconds kFlushInterval{1000};
    static constexpr std::size_t kFlushBytes = 64 * 1024;

    // Starts the file afresh; with `keepPrevious`, a file already there is kept as "<file>.1".
    static engine::Result<std::unique_ptr<RecordingWriter>> Create(const std::filesystem::path& file, bool keepPrevious);

    struct PrivateTag {};
    RecordingWriter(PrivateTag, std::filesystem::path path, std::FILE* file);
    RecordingWriter(const RecordingWriter&) = delete;
    RecordingWriter& operator=(const RecordingWriter&) = delete;
    ~RecordingWriter();

    // Adds one line (without its line feed).
    void WriteLine(std::string_view line);
    // Writes out what is buffered when a second has gone by since the last time.
    void FlushIfDue();
    void Flush();
    const std::filesystem::path& File() const { return m_path; }

private:
    struct FileCloser {
        void operator()(std::FILE* file) const { std::fclose(file); }
    };
    using Clock = std::chrono::steady_clock;

    std::filesystem::path m_path;
    std::unique_ptr<std::FILE, FileCloser> m_file;
    std::string m_buffer;
    Clock::time_point m_lastFlush;
    bool m_failed = false;  // said once; the game goes on without its recording
};

} // namespace app
