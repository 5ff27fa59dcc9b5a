/*
 * Reads UTC and the local offset from the system, or keeps both as numbers that move only when
 * told.
 */
#include "engine/core/DeviceClock.h"

#include <chrono>
#include <cmath>
#include <ctime>

namespace engine {

int64_t SystemDeviceClock::utcMillis() const {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

int64_t SystemDeviceClock::utcOffsetMillis() const {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return static_cast<int64_t>(local.tm_gmtoff) * 1000;
}

SteppedDeviceClock::SteppedDeviceClock(DateTime localStart, int64_t utcOffsetMillis)
    : utcMillis_(localStart.millis - utcOffsetMillis), offsetMillis_(utcOffsetMillis) {}

void SteppedDeviceClock::advance(double seconds) {
    // A step of 0.0166 s moves the clock 16 ms and carries 0.6; the next makes 17.2, so it moves
    // 17 and the fractions are not lost.
    carry_ += seconds * 1000.0;
    const double whole = std::floor(carry_);
    utcMillis_ += static_cast<int64_t>(whole);
    carry_ -= whole;
}

}  // namespace engine
