#pragma once
// What each system side supplies to record files and directories: the system calls alone. The
// rules (plain names, links refused, missing bytes read as zeros, a lock held once per open
// file) are kept by RecordFile and Directory themselves.

#include <cstddef>
#include <filesystem>
#include <string>

#include "platform/os_error.h"
#include "platform/record_file.h"

namespace osv::fileSystem {

// Opens the file at the path for reading, or for reading and writing, creating it when missing,
// and returns a C runtime descriptor. A link standing as the file is never followed. Errors: 76
// when the path leads nowhere, 75 for a link, a directory or any other refusal, with the cause
// (refusedOpening).
int openRecordFile(const std::filesystem::path& path, RecordAccess access);
void closeRecordFile(int fd);
long long recordFileSize(int fd);
// How many names (hard links) the open file has.
unsigned long recordFileLinks(int fd);
// Up to size bytes at the offset; 0 at the end of the file. A failure: error 57.
std::size_t readAt(int fd, char* buffer, std::size_t size, long long offset);
// Writes some of the bytes at the offset and returns how many (never 0). A failure: the
// side's write failure (61 for a full disk, else 57) naming the file.
std::size_t writeAt(int fd, const char* bytes, std::size_t size, long long offset, const std::string& name);

enum class LockResult { taken, heldElsewhere, unsupported };
enum class LockMode { exclusive, shared };
// What a lock tells: that a run has the file (one at a time), or that its contents are being
// rewritten (readers keep out meanwhile). The two are independent of each other.
enum class LockScope { run, contents };
// One non-blocking lock on the open file: an exclusive one bars every other lock of its scope,
// shared ones bar only an exclusive one. Held by the open file (not the process), released by
// the system when the file is closed or the process ends, however it ends.
LockResult lockRecordFile(int fd, LockMode mode = LockMode::exclusive, LockScope scope = LockScope::run);
// Lets go of the file's lock of that scope.
void unlockRecordFile(int fd, LockScope scope);

// The cause a side gives for a file it will not open for writing because it is read-only.
constexpr const char* readOnlyFileCause = "il file \xC3\xA8 di sola lettura";
// Error 75 for a file the side could not open, naming it and saying why in the user's words.
OsError refusedOpening(const std::filesystem::path& path, RecordAccess access, const std::string& cause);

enum class EntryKind { missing, directory, link, other };
// What stands at the path, links not followed (a junction or any reparse point is a link).
EntryKind entryKind(const std::filesystem::path& path);
// Whether the program may work in the directory (enter and list it).
bool mayWorkIn(const std::filesystem::path& directory);

enum class Outcome { done, refused, missing };
Outcome makeDirectory(const std::filesystem::path& path);
Outcome removeFile(const std::filesystem::path& path);

}  // namespace osv::fileSystem
