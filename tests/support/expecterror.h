#pragma once

#include "core/error.h"

#include <gtest/gtest.h>

#include <source_location>
#include <string_view>
#include <utility>

namespace zynor::test {

// Runs action and checks that it fails with a zynor::Error whose message is
// exactly message. A failure is reported at the caller's line; a loop names
// its case with SCOPED_TRACE.
template <class Action>
void ExpectError(Action&& action, std::string_view message,
                 std::source_location where = std::source_location::current())
{
    try {
        std::forward<Action>(action)();
    } catch (const Error& error) {
        if (std::string_view(error.what()) != message) {
            ADD_FAILURE_AT(where.file_name(), static_cast<int>(where.line()))
                << "the error was \"" << error.what() << "\", expected \"" << message << '"';
        }
        return;
    }
    ADD_FAILURE_AT(where.file_name(), static_cast<int>(where.line()))
        << "no error, expected \"" << message << '"';
}

} // namespace zynor::test
