// peak_meter <report file> <seconds> <program> [arguments...]: runs the program and writes its peak
// resident size in kilobytes to the report file. A child's peak as its parent sees it never falls
// below the parent's own size, so a test process starts its tools through this small one to see the
// tool's own figure. With seconds above 0 the program is ended (SIGALRM) when it runs longer, so a
// run that hangs fails its test instead of hanging the suite. Ends with the program's exit code, or
// 128 + the signal that ended it.

#include <cstdio>
#include <cstdlib>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

int main(int argc, char** argv) {
    if (argc < 4) return 127;
    const pid_t child = ::fork();
    if (child == 0) {
        // The alarm stays set through the exec and ends the program by default.
        ::alarm(static_cast<unsigned>(std::atoi(argv[2])));
        ::execv(argv[3], argv + 3);
        ::_exit(127);
    }
    int status = 0;
    struct rusage usage {};
    if (child < 0 || ::wait4(child, &status, 0, &usage) != child) return 127;
    std::FILE* report = std::fopen(argv[1], "w");
    if (!report) return 127;
    std::fprintf(report, "%ld\n", usage.ru_maxrss);
    std::fclose(report);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}
