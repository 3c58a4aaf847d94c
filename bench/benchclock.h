#pragma once

// The clock the window benchmark's driver and its helper programs both read,
// kept free of Qt so the driver needs no more than Qt Core.

#include <cstdint>
#include <ctime>

namespace zynor::bench {

// The system's monotonic clock, the same in every process.
inline std::int64_t NowNs()
{
    timespec now {};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<std::int64_t>(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

} // namespace zynor::bench
