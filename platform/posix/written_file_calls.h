#pragma once
// The two system calls after which a file already written may still turn out not to be on the
// disk: close (a network file system or a quota reports a lost write only there) and fsync.
// Every writer that must report their failure (the print sinks, the files written beside and
// renamed, a redirected listing) calls them through here and nothing else, so that a test can
// link a stand-in whose calls fail on request; written_file_calls.cpp holds the real ones.

namespace osv::writtenFileCalls {

// As ::close: 0, or -1 with errno set. The descriptor is released either way.
int close(int fd);
// As ::fsync: 0, or -1 with errno set.
int sync(int fd);

}  // namespace osv::writtenFileCalls
