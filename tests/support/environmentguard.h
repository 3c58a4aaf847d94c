#pragma once

#include <QByteArray>
#include <QtGlobal>

#include <string>

namespace zynor::test {

// Sets an environment variable while it lives; afterwards the variable is as
// it was, unset again when it was unset, so no later test sees an empty one.
class EnvironmentGuard final {
public:
    EnvironmentGuard(const char* name, const std::string& value) : m_name(name), m_before(qgetenv(name))
    {
        m_wasSet = qEnvironmentVariableIsSet(name);
        qputenv(name, QByteArray::fromStdString(value));
    }
    ~EnvironmentGuard()
    {
        if (m_wasSet)
            qputenv(m_name, m_before);
        else
            qunsetenv(m_name);
    }
    EnvironmentGuard(const EnvironmentGuard&) = delete;
    EnvironmentGuard& operator=(const EnvironmentGuard&) = delete;

private:
    const char* m_name;
    QByteArray m_before;
    bool m_wasSet = false;
};

} // namespace zynor::test
