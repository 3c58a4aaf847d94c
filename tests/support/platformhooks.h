#pragma once

#include "platform/messagebox.h"
#include "platform/shell.h"
#include "tests/support/hookguard.h"

#include <deque>
#include <string>
#include <vector>

namespace zynor::test {

using MessageHookGuard = HookGuard<MessageHook, &SetMessageHook>;
using OpenTargetHookGuard = HookGuard<OpenTargetHook, &SetOpenTargetHook>;

// Answers the message boxes in place of a person and records what they
// asked: the next of `answers` while there are any, then OK to a plain
// message and No to a question.
class MessageRecorder final {
public:
    MessageRecorder() : m_guard([this](const MessageRequest& request) { return Answer(request); }) {}

    std::vector<MessageRequest> asked;
    std::deque<MessageAnswer> answers;

private:
    MessageAnswer Answer(const MessageRequest& request)
    {
        asked.push_back(request);
        if (answers.empty())
            return request.buttons == MessageButtons::Ok ? MessageAnswer::Ok : MessageAnswer::No;
        const MessageAnswer answer = answers.front();
        answers.pop_front();
        return answer;
    }

    MessageHookGuard m_guard;
};

// Records the targets handed to the desktop instead of starting programs.
class TargetRecorder final {
public:
    TargetRecorder() : m_guard([this](const std::string& target) { opened.push_back(target); }) {}

    std::vector<std::string> opened;

private:
    OpenTargetHookGuard m_guard;
};

} // namespace zynor::test
