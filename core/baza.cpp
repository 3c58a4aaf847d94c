#include "core/baza.h"

#include "core/error.h"
#include "core/system.h"

#include <algorithm>
#include <cstring>
#include <future>
#include <optional>
#include <system_error>

namespace zynor {

Baza::~Baza()
{
    FinishOwnCopy();
}

Baza& Baza::operator=(Baza&& other) noexcept
{
    if (this != &other) {
        FinishOwnCopy();
        m_text = std::move(other.m_text);
        m_spans = std::move(other.m_spans);
        m_stamp = other.m_stamp;
        m_ownCopy = std::move(other.m_ownCopy);
        m_stopCopy = std::move(other.m_stopCopy);
        m_reread = std::move(other.m_reread);
    }
    return *this;
}

void Baza::FinishOwnCopy()
{
    if (!m_ownCopy.joinable())
        return;
    m_stopCopy->store(true);
    m_ownCopy.join();
}

namespace {

// The one load started ahead (the GUI thread's only).
struct Preload {
    std::string path;
    std::future<Baza> baza;
};

std::optional<Preload>& Preloaded()
{
    static std::optional<Preload> preload;
    return preload;
}

OwnCopyPieceHook& PieceHook()
{
    static OwnCopyPieceHook hook;
    return hook;
}

} // namespace

void SetOwnCopyPieceHook(OwnCopyPieceHook hook)
{
    PieceHook() = std::move(hook);
}

void PreloadCollection(const std::string& path)
{
    try {
        Preloaded() = Preload{path, std::async(std::launch::async, [path] {
                                  YieldToOtherThreads();
                                  Baza baza;
                                  baza.ReadFile(path);
                                  return baza;
                              })};
    } catch (const std::system_error&) {
        // No thread to be had: the file is read when it is needed.
    }
}

void Baza::Load(const std::string& path)
{
    // The collection is empty before the file is opened, so a failed open
    // leaves an empty collection behind rather than the previous content.
    *this = Baza();
    std::optional<Preload>& preload = Preloaded();
    if (preload && preload->path == path) {
        std::future<Baza> loading = std::move(preload->baza);
        preload.reset();
        *this = loading.get();
        return;
    }
    ReadFile(path);
}

void Baza::ReadFile(const std::string& path)
{
    TextBuffer text;
    if (MapFileContents(path, text))
        StampOpenFile(text.MappedFile(), m_stamp);
    else
        text = ReadWholeFileBuffer(path);
    m_spans = SplitLineSpans(text.View());
    m_text = std::move(text);
}

bool Baza::WaitForOwnCopy()
{
    if (m_ownCopy.joinable())
        m_ownCopy.join();
    if (!m_reread || !m_reread->changed)
        return false;
    m_text = std::move(m_reread->text);
    m_spans = std::move(m_reread->spans);
    m_reread.reset();
    return true;
}

void Baza::KeepOwnCopy(std::function<void()> finished)
{
    if (!m_text.IsMapping() || m_ownCopy.joinable() || m_reread)
        return;
    m_stopCopy = std::make_unique<std::atomic<bool>>(false);
    m_reread = std::make_unique<Reread>();
    try {
        m_ownCopy = std::thread([file = m_text.MappedFile(), data = m_text.Data(), size = m_text.Size(),
                                 stamp = m_stamp, stop = m_stopCopy.get(), reread = m_reread.get(),
                                 finished = std::move(finished), beforePiece = PieceHook()] {
            // A piece at a time: the window's own requests for memory
            // never wait long behind the copy, and a closing program
            // stops it soon.
            constexpr std::size_t kPiece = std::size_t(2) << 20;
            for (std::size_t at = 0; at < size && !stop->load(); at += kPiece) {
                if (beforePiece)
                    beforePiece(at / kPiece);
                KeepMappingPrivate(file, data, at, std::min(kPiece, size - at));
            }
            if (stop->load())
                return;
            FileStamp now;
            if (!StampOpenFile(file, now) || now != stamp) {
                TextBuffer text;
                if (ReadOpenFileAgain(file, text, now)) {
                    reread->spans = SplitLineSpans(text.View());
                    reread->text = std::move(text);
                    reread->changed = true;
                }
            }
            if (finished)
                finished();
        });
    } catch (const std::system_error&) {
        // No thread to be had: the collection reads the mapped file as it is.
    }
}

void Baza::Assign(std::string_view text)
{
    *this = Baza();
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
