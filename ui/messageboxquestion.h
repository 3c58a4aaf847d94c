#pragma once

#include "export/prompts.h"

class QWidget;

namespace zynor {

// The program's Yes/No message box with the question icon, captioned "Pytanie:".
class MessageBoxQuestion final : public YesNoQuestion {
public:
    explicit MessageBoxQuestion(QWidget* owner) : m_owner(owner) {}
    bool Ask(const std::string& text) override;

private:
    QWidget* m_owner;
};

} // namespace zynor
