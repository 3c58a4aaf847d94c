#pragma once

#include <chrono>
#include <cstddef>
#include <string>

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

class TextBuffer;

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

// Maps a regular file's whole content copy-on-write: its pages come straight
// from the system's file cache, so a hundred megabytes are there at once
// instead of after a copy. The buffer keeps the file open for
// KeepMappingPrivate. False when the file does not open, is empty or is not a
// regular file; the caller reads it then. A file read in one pass from start
// to end (a tool's search) says so with OncePass.
//
// Another program may cut the file short while it is mapped, and reading a
// page past its new end faults. Such a fault never crashes the program: the
// page reads as zeros from then on, unless EndOnMappedFileFault said
// otherwise.
enum class MappedReading { AnyOrder, OncePass };
bool MapFileContents(const std::string& path, TextBuffer& contents, MappedReading reading = MappedReading::AnyOrder);

// Replaces the pages of a mapped file from offset on (bytes of them, offset a
// multiple of the page size) with the program's own copy, read from the open
// file, so that what another program does to the file afterwards, cutting it
// short included, no longer reaches them.
void KeepMappingPrivate(int file, char* data, std::size_t offset, std::size_t bytes);

void UnmapFileContents(char* data, std::size_t bytes, int file);

// What tells one content of an open file from another without reading it:
// the file's identity, size and time of its last change. Any write to the
// file, in place or cutting it short, gives another stamp; a file that
// replaced it by rename is another file, and the open one keeps its stamp.
struct FileStamp {
    unsigned long long device = 0, inode = 0;
    long long size = -1, changedSeconds = 0, changedNanoseconds = 0;
    bool operator==(const FileStamp&) const = default;
};
// False when the system does not tell.
bool StampOpenFile(int file, FileStamp& stamp);

// Reads the whole of an open regular file from its start into a fresh buffer,
// as it is at one moment, and gives its stamp then: a file written meanwhile
// is read again, up to a few times. False when it cannot be read.
bool ReadOpenFileAgain(int file, TextBuffer& contents, FileStamp& stamp);

// For a tool that reads a mapped file once and ends: from this call on, a
// fault on a file cut short writes message to standard error and ends the
// program with status, rather than going on with zeros.
void EndOnMappedFileFault(const char* message, int status);

// Gives the calling thread a smaller share of a busy processor, so work done
// ahead on it leaves the window and the display their pace; an idle
// processor still runs it at full speed.
void YieldToOtherThreads();

// The folder of the running program's executable, with a trailing
// separator; empty when the system does not tell.
std::string ExecutableFolder();

// The last byte of data[0, size) equal to byte, or nullptr; at memory speed.
const char* FindLastByte(const char* data, char byte, std::size_t size);

// Today's date in the local time zone.
std::chrono::year_month_day LocalDateToday();

// Whether the program's standard output goes to a terminal.
bool StandardOutputIsTerminal();

} // namespace zynor
