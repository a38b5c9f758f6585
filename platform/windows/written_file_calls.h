#pragma once
// The system calls after which a file already written may still turn out not to be on the
// disk: closing it (a network share or a quota reports a lost write only there) and flushing
// it. Every writer that must report their failure (the print file, a new file for a print-out,
// the files written beside and renamed, a redirected listing) calls them through here and
// nothing else, so that a test can link a stand-in whose calls fail on request;
// written_file_calls.cpp holds the real ones.

namespace osv::writtenFileCalls {

// As CloseHandle: true, or false with the error for GetLastError. The handle is released
// either way.
bool closeHandle(void* handle);
// As FlushFileBuffers.
bool flush(void* handle);
// As _close for a C runtime descriptor: 0, or -1 with the error for GetLastError.
int closeDescriptor(int fd);

}  // namespace osv::writtenFileCalls
