#pragma once

#include <string>

namespace engine {

// The progress of work the engine does over several frames (an asynchronous scene load).
// Progress runs from 0 to below 1 while the work goes on and is 1 once it is done.
class AsyncOperation {
public:
    float Progress() const { return m_progress; }
    bool IsDone() const { return m_done; }
    // Empty unless the operation ended without doing its work.
    const std::string& Error() const { return m_error; }

    void SetProgress(float progress) { m_progress = progress < 1.0f ? progress : 0.999f; }
    void Finish() { m_progress = 1.0f; m_done = true; }
    void Fail(std::string error) { m_error = std::move(error); Finish(); }

private:
    float m_progress = 0.0f;
    bool m_done = false;
    std::string m_error;
};

} // namespace engine
