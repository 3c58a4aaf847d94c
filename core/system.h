#pragma once

#include "core/textbuffer.h"

#include <chrono>
#include <cstddef>
#include <string>
#include <string_view>

// The few things the engine asks of the operating system and the processor,
// in one place: a port to another system replaces system_posix.cpp and the
// macros below, and nothing else in core/.

#if defined(__x86_64__) || defined(_M_X64)
#define ZYNOR_X86 1
#include <immintrin.h>
#endif

// Marks a function that may use AVX2 instructions; it runs only where
// CpuHasAvx2() says so. MSVC needs no mark.
#if defined(__GNUC__) || defined(__clang__)
#define ZYNOR_TARGET_AVX2 __attribute__((target("avx2")))
#else
#define ZYNOR_TARGET_AVX2
#endif

namespace zynor {

// Whether the processor runs AVX2 instructions; asked once.
bool CpuHasAvx2();

// Asks for large pages over the whole pages of a fresh block, where the
// system offers them; elsewhere it does nothing.
void AdviseLargePages(void* data, std::size_t bytes);

// Which files a read accepts. The window must never wait for a writer, so it
// reads regular files only; a command-line tool may read a pipe on purpose.
enum class FileKind { RegularOnly, AnyStream };

// Reads the whole file into a fresh buffer: a regular file with one read
// request, a stream until it ends. False when the file cannot be opened, is a
// folder or not of the kind accepted, or cannot be read to its end.
bool ReadFileContents(const std::string& path, FileKind kind, TextBuffer& contents);

// The bytes of a whole file, kept while this lives: a regular file mapped
// into memory, so nothing is copied or allocated however large it is; a
// stream read into a buffer. For a tool that reads a file once and ends; a
// file cut short while mapped would end the program.
class FileContents final {
public:
    FileContents() = default;
    ~FileContents();
    FileContents(FileContents&& other) noexcept;
    FileContents& operator=(FileContents&& other) noexcept;
    FileContents(const FileContents&) = delete;
    FileContents& operator=(const FileContents&) = delete;

    std::string_view View() const;

private:
    friend bool MapFileContents(const std::string& path, FileKind kind, FileContents& contents);
    void* m_map = nullptr;
    std::size_t m_mapSize = 0;
    TextBuffer m_buffer;
};

// As ReadFileContents, mapping a regular file rather than reading it.
bool MapFileContents(const std::string& path, FileKind kind, FileContents& contents);

// Reading a mapped file that another program has cut short faults. From this
// call on, such a fault writes message to standard error and ends the
// program with status, rather than crashing it.
void EndOnMappedFileFault(const char* message, int status);

// The folder of the running program with a trailing separator; empty when
// the system does not tell.
std::string ExecutableDir();

// Today's date in the local time zone.
std::chrono::year_month_day LocalDateToday();

} // namespace zynor
