#include "platform/posix/desktop_viewer.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/document_viewer.h"

namespace osv {

ViewerCommand desktopViewerCommand(const std::filesystem::path& file) { return {"xdg-open", {file.string()}}; }

bool startDetached(const ViewerCommand& command) {
    // Everything the child needs is made before the fork: after it only system calls run.
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(command.program.c_str()));
    for (const auto& argument : command.arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);

    const pid_t child = ::fork();
    if (child < 0) return false;
    if (child == 0) {
        // The child only starts the viewer's own process and ends, so the viewer is nobody's
        // child here and outlives the program without being waited for.
        ::setsid();
        const pid_t viewer = ::fork();
        if (viewer != 0) ::_exit(viewer < 0 ? 1 : 0);
        const int null = ::open("/dev/null", O_RDWR);
        if (null >= 0) {
            ::dup2(null, STDIN_FILENO);
            ::dup2(null, STDOUT_FILENO);
            ::dup2(null, STDERR_FILENO);
            if (null > STDERR_FILENO) ::close(null);
        }
        // What the program ignores or blocks (broken pipes, ending signals while printing) is
        // not the viewer's business.
        sigset_t none;
        ::sigemptyset(&none);
        ::sigprocmask(SIG_SETMASK, &none, nullptr);
        for (const int signalNumber : {SIGPIPE, SIGINT, SIGQUIT, SIGTERM, SIGHUP, SIGTSTP, SIGTTOU, SIGTTIN, SIGXFSZ})
            ::signal(signalNumber, SIG_DFL);
        ::execvp(argv[0], argv.data());
        ::_exit(127);
    }
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

namespace {

class XdgViewer : public DocumentViewer {
public:
    void open(const std::filesystem::path& file) noexcept override {
        try {
            startDetached(desktopViewerCommand(file));
        } catch (...) {
            // Opening the letter is a courtesy: the letter is written whatever becomes of it.
        }
    }
};

}  // namespace

DocumentViewer& desktopViewer() {
    static XdgViewer viewer;  // holds nothing: the same for every caller
    return viewer;
}

}  // namespace osv
