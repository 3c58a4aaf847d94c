#pragma once

#include <string>
#include <utility>

namespace zynor {

// A command line the tool cannot make sense of; the message says why, and
// the tool answers it with exit status 2 and a pointer to --help.
class UsageError final {
public:
    explicit UsageError(std::string message) : m_message(std::move(message)) {}
    const std::string& Message() const { return m_message; }

private:
    std::string m_message;
};

} // namespace zynor
