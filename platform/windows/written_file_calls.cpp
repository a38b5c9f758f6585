// The system's own close and flush for the writers that report their failures. Kept in a
// file of its own: a test links a stand-in in its place.

#include "platform/windows/written_file_calls.h"

#include <io.h>
#include <windows.h>

namespace osv::writtenFileCalls {

bool closeHandle(void* handle) { return ::CloseHandle(handle) != 0; }

bool flush(void* handle) { return ::FlushFileBuffers(handle) != 0; }

int closeDescriptor(int fd) { return ::_close(fd); }

}  // namespace osv::writtenFileCalls
