#pragma once

#include <QString>

#include <string>

namespace zynor {

// "BRINO Software Zynor 4.2 (04032003)": the main window's caption and the
// caption of the program's message boxes.
QString ApplicationTitle();

// The report's text: the message, with "." added when it is not empty and its
// last byte sorts after ".".
std::string ExceptionReportText(const std::string& utf8Message);

// The standard exception report of the message (see DesktopServices).
void ShowExceptionReport(const std::string& utf8Message);

// The report's box: modal, captioned with the application title, the stop
// icon, text and one OK button.
void ShowExceptionBox(const std::string& text);

// Shows the report for the exception being handled; called inside a catch
// block. An exception of no known kind reports an empty message.
void ReportCurrentException();

// Runs a command the user started and reports its failure on the spot. Qt
// does not carry exceptions through its signal and event frames, so every
// handler that runs a command goes through this; notify() is only the last net.
template <class Command>
void RunCommand(Command&& command)
{
    try {
        command();
    } catch (...) {
        ReportCurrentException();
    }
}

} // namespace zynor
