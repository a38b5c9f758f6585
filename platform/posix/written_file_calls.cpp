// The system's own close and fsync for the writers that report their failures. Kept in a file
// of its own: a test links a stand-in in its place.

#include "platform/posix/written_file_calls.h"

#include <unistd.h>

namespace osv::writtenFileCalls {

int close(int fd) { return ::close(fd); }

int sync(int fd) { return ::fsync(fd); }

}  // namespace osv::writtenFileCalls
