/*
 * Collects lines in memory and writes them to the file in blocks. Flush does the writing, called
 * when the buffer is large, when the interval has passed, on request and at destruction. After the
 * first failed write one error is logged and the file is not written again.
 */
#include "app/RecordingWriter.h"

#include <cerrno>
#include <cstring>
#include <system_error>

#include "engine/core/Log.h"

namespace app {

engine::Result<std::unique_ptr<RecordingWriter>> RecordingWriter::Create(const std::filesystem::path& file,
                                                                         bool keepPrevious)
{
    using R = engine::Result<std::unique_ptr<RecordingWriter>>;
    std::error_code ec;
    // An older ".1" is replaced, so one previous recording is kept.
    if (keepPrevious && std::filesystem::exists(file, ec))
        std::filesystem::rename(file, std::filesystem::path(file.string() + ".1"), ec);
    std::FILE* handle = std::fopen(file.c_str(), "wb");
    if (!handle)
        return R::Failure(std::strerror(errno));
    return std::make_unique<RecordingWriter>(PrivateTag{}, file, handle);
}

RecordingWriter::RecordingWriter(PrivateTag, std::filesystem::path path, std::FILE* file)
    : m_path(std::move(path)), m_file(file), m_lastFlush(Clock::now())
{
    // The extra 4096 bytes leave room for the line that crosses kFlushBytes.
    m_buffer.reserve(kFlushBytes + 4096);
}

RecordingWriter::~RecordingWriter()
{
    // Runs before the members are destroyed, while m_file is still open.
    Flush();
}

void RecordingWriter::WriteLine(std::string_view line)
{
    m_buffer.append(line);
    m_buffer += '\n';
    if (m_buffer.size() >= kFlushBytes)
        Flush();
}

void RecordingWriter::FlushIfDue()
{
    if (!m_buffer.empty() && Clock::now() - m_lastFlush >= kFlushInterval)
        Flush();
}

void RecordingWriter::Flush()
{
    m_lastFlush = Clock::now();
    if (m_buffer.empty() || m_failed)
        return;
    // fflush hands the bytes to the system, so they outlast a killed process.
    const bool written = std::fwrite(m_buffer.data(), 1, m_buffer.size(), m_file.get()) == m_buffer.size() &&
                         std::fflush(m_file.get()) == 0;
    m_buffer.clear();
    if (!written) {
        m_failed = true;
        engine::Log::Error("Cannot write the recording {0}: {1}; the game goes on without it", m_path.string(),
                           std::strerror(errno));
    }
}

} // namespace app
