#include "core/systemclock.h"

#include <chrono>

namespace zynor {

std::uint32_t SystemClock::NowSeconds() const
{
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(
        std::chrono::system_clock::now().time_since_epoch());
    // Taken modulo 2^32, as the generator's seed.
    return static_cast<std::uint32_t>(seconds.count());
}

} // namespace zynor
