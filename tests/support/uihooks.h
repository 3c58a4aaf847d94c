#pragma once

#include "tests/support/hookguard.h"
#include "ui/exceptionreport.h"
#include "ui/fontchooser.h"

#include <string>
#include <vector>

namespace zynor::test {

using ExceptionReportHookGuard = HookGuard<ExceptionReportHook, &SetExceptionReportHook>;
using FontChooserHookGuard = HookGuard<FontChooserHook, &SetFontChooserHook>;

// The exception reports the window would show, recorded instead of shown.
class ReportRecorder final {
public:
    ReportRecorder() : m_guard([this](const std::string& text) { reports.push_back(text); }) {}

    std::vector<std::string> reports;

private:
    ExceptionReportHookGuard m_guard;
};

} // namespace zynor::test
