#pragma once

#include <cstdint>

#include "engine/core/DateTime.h"

namespace engine {

// The device's clock: UTC and the local wall clock. Injectable so tests and headless runs control time.
class DeviceClock {
public:
    virtual ~DeviceClock() = default;
    virtual int64_t utcMillis() const = 0;
    // Local wall clock minus UTC.
    virtual int64_t utcOffsetMillis() const = 0;
    // Called by the frame loop with the real seconds of each frame; a stepped clock moves with it.
    virtual void advance(double seconds) { (void)seconds; }

    DateTime localNow() const { return DateTime{utcMillis() + utcOffsetMillis()}; }
    int64_t utcSeconds() const { return utcMillis() / 1000; }
};

class SystemDeviceClock final : public DeviceClock {
public:
    int64_t utcMillis() const override;
    int64_t utcOffsetMillis() const override;
};

// A clock that moves only when told: by the frame loop's steps or by set/advance.
class SteppedDeviceClock final : public DeviceClock {
public:
    explicit SteppedDeviceClock(DateTime localStart, int64_t utcOffsetMillis = 0);

    int64_t utcMillis() const override { return utcMillis_; }
    int64_t utcOffsetMillis() const override { return offsetMillis_; }
    void advance(double seconds) override;

    void setLocal(DateTime local) { utcMillis_ = local.millis - offsetMillis_; }

private:
    int64_t utcMillis_;
    int64_t offsetMillis_;
    double carry_ = 0;  // sub-millisecond remainder of the steps
};

}  // namespace engine
