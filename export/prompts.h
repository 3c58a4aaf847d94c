#pragma once

#include <optional>
#include <string>

namespace zynor {

// The questions the HTML export asks the user; the main window answers them
// with its dialogs, tests answer them directly.
class SaveNamePrompt {
public:
    virtual ~SaveNamePrompt() = default;
    // The chosen file name (UTF-8), or nothing when the user cancelled.
    virtual std::optional<std::string> AskSaveName() = 0;
};

class YesNoQuestion {
public:
    virtual ~YesNoQuestion() = default;
    // A question captioned "Pytanie:"; true for Yes.
    virtual bool Ask(const std::string& text) = 0;
};

} // namespace zynor
