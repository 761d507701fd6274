#pragma once

namespace engine {

// The device's vibration motor. Devices without one accept the request and do nothing.
class Vibration {
public:
    virtual ~Vibration() = default;
    // Vibrates briefly (a fraction of a second, as a phone does for a tap of feedback).
    virtual void Vibrate() = 0;
    // True when requests reach a real motor.
    virtual bool HasMotor() const = 0;
};

// No motor: counts the requests, for tests and headless runs.
class NullVibration final : public Vibration {
public:
    void Vibrate() override { ++m_requests; }
    bool HasMotor() const override { return false; }
    int Requests() const { return m_requests; }

private:
    int m_requests = 0;
};

} // namespace engine
