#pragma once

#include <utility>

namespace zynor::test {

// Installs one of the program's replaceable hooks for as long as the guard
// lives. The destructor puts back what was there before, so a check that
// fails and returns early from a test leaves no hook behind for the next one.
// Guards of one hook nest: each puts back the one before it, the outermost the
// program's own behaviour (the empty hook).
template <class Hook, void (*Install)(Hook)>
class HookGuard final {
public:
    explicit HookGuard(Hook hook) : m_previous(Installed())
    {
        Installed() = hook;
        Install(std::move(hook));
    }
    ~HookGuard()
    {
        Installed() = m_previous;
        Install(std::move(m_previous));
    }
    HookGuard(const HookGuard&) = delete;
    HookGuard& operator=(const HookGuard&) = delete;

private:
    // The program has no way to read a hook back, so the guards keep the
    // innermost one themselves.
    static Hook& Installed()
    {
        static Hook installed;
        return installed;
    }

    Hook m_previous;
};

} // namespace zynor::test
