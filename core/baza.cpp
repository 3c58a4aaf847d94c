#include "core/baza.h"

#include "core/error.h"

#include <cstring>

namespace zynor {

void Baza::Load(const std::string& path)
{
    // The collection is empty before the file is opened, so a failed open
    // leaves an empty collection behind rather than the previous content.
    m_text = TextBuffer();
    m_spans = std::vector<LineSpan>();
    TextBuffer text = ReadWholeFileBuffer(path);
    m_spans = SplitLineSpans(text.View());
    m_text = std::move(text);
}

void Baza::Assign(std::string_view text)
{
    TextBuffer copy(text.size());
    if (!text.empty())
        std::memcpy(copy.Data(), text.data(), text.size());
    copy.SetSize(text.size());
    m_spans = SplitLineSpans(copy.View());
    m_text = std::move(copy);
}

std::string_view Baza::Line(std::size_t index) const
{
    if (index >= m_spans.size())
        ThrowListIndexOutOfBounds(static_cast<long long>(index));
    return LineUnchecked(index);
}

std::string CounterText(const Baza& baza)
{
    const long long quotations = static_cast<long long>(baza.Count()) - 1;
    return "Cytat\xF3w w bazie: " + std::to_string(quotations);
}

} // namespace zynor
