#pragma once
// Runs a piece of a test in a process of its own, for what must outlive or die apart from the test process.
#include <sys/wait.h>
#include <unistd.h>

// Runs `child` in a forked process and answers its exit code, or -signal when it was killed.
template <typename Child>
int inChildProcess(Child child) {
    const pid_t pid = fork();
    if (pid == 0) _exit(child());
    int status = 0;
    if (pid < 0 || waitpid(pid, &status, 0) != pid) return -1000;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
}
