// Runs work in a child process that is then killed with SIGKILL, for the tests of what a
// store keeps when the process dies the instant after a write is reported done: the child
// does the work, sends back its one-character answer, and waits to be killed; nothing of it
// is ever closed or destroyed.
#pragma once

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <optional>

namespace Vorn::Testing {

// The child's answer once SIGKILL ended it; nothing when it gave none or ended otherwise.
inline std::optional<char> AnswerThenKill(const std::function<char()>& work) {
    int pipeFds[2];
    if (::pipe(pipeFds) != 0)
        return std::nullopt;
    const pid_t child = ::fork();
    if (child < 0)
        return std::nullopt;
    if (child == 0) {
        ::close(pipeFds[0]);
        const char answer = work();
        if (::write(pipeFds[1], &answer, 1) != 1)
            ::_exit(2);
        for (;;)
            ::pause();
    }
    ::close(pipeFds[1]);
    char answer = 0;
    const ssize_t got = ::read(pipeFds[0], &answer, 1);
    ::close(pipeFds[0]);
    ::kill(child, SIGKILL);
    int status = 0;
    if (::waitpid(child, &status, 0) != child || got != 1 || !WIFSIGNALED(status) ||
        WTERMSIG(status) != SIGKILL)
        return std::nullopt;
    return answer;
}

}  // namespace Vorn::Testing
