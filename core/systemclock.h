#pragma once

#include "core/scan.h"

namespace zynor {

// The calendar clock of the machine.
class SystemClock final : public Clock {
public:
    std::uint32_t NowSeconds() const override;
};

} // namespace zynor
