// Start-up benchmark: runs the game and the toolkit's floor in turn, each until its first frame,
// and compares the median time from process start to that frame and the peak resident memory.
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

struct Run {
    double milliseconds;
    double megabytes;
};

// Starts `program`, reads the clock it prints at its first frame, and waits for it to end.
bool runOnce(const char *program, Run &run)
{
    int output[2];
    if (pipe(output) != 0)
        return false;
    const auto start = std::chrono::steady_clock::now().time_since_epoch();
    const pid_t child = fork();
    if (child == 0) {
        dup2(output[1], STDOUT_FILENO);
        // The toolkit's start-up chatter would bury the figures.
        if (const int quiet = open("/dev/null", O_WRONLY); quiet >= 0)
            dup2(quiet, STDERR_FILENO);
        close(output[0]);
        close(output[1]);
        execl(program, program, static_cast<char *>(nullptr));
        _exit(127);
    }
    close(output[1]);
    std::string text;
    char buffer[256];
    for (ssize_t n; (n = read(output[0], buffer, sizeof buffer)) > 0;)
        text.append(buffer, static_cast<std::size_t>(n));
    close(output[0]);

    int status = 0;
    rusage usage{};
    if (child < 0 || wait4(child, &status, 0, &usage) != child || !WIFEXITED(status)
        || WEXITSTATUS(status) != 0)
        return false;
    long long firstFrame = 0;
    if (std::sscanf(text.c_str(), "first frame %lld", &firstFrame) != 1)
        return false;
    run.milliseconds = double(firstFrame - std::chrono::nanoseconds(start).count()) / 1e6;
    run.megabytes = double(usage.ru_maxrss) / 1024.0;
    return true;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s RUNS GAME FLOOR\n", argv[0]);
        return 2;
    }
    const int runs = std::max(1, std::atoi(argv[1]));
    const char *programs[] = {argv[2], argv[3]};
    std::vector<double> time[2], memory[2];

    for (int i = 0; i < runs; ++i) {
        for (int turn = 0; turn < 2; ++turn) {
            const int which = (i + turn) % 2;  // alternate who goes first
            Run run{};
            if (!runOnce(programs[which], run)) {
                std::fprintf(stderr, "%s did not report its first frame\n", programs[which]);
                return 1;
            }
            time[which].push_back(run.milliseconds);
            memory[which].push_back(run.megabytes);
        }
    }

    const double timeRatio = median(time[0]) / median(time[1]);
    const double memoryRatio = median(memory[0]) / median(memory[1]);
    std::printf("start-up to first frame, median of %d runs:\n", runs);
    std::printf("  zarn  %8.1f ms  %7.1f MiB peak resident\n", median(time[0]), median(memory[0]));
    std::printf("  floor %8.1f ms  %7.1f MiB peak resident\n", median(time[1]), median(memory[1]));
    std::printf("  zarn/floor: time %.3f (budget 1.15), memory %.3f (budget 1.10)\n", timeRatio, memoryRatio);
    const bool within = timeRatio <= 1.15 && memoryRatio <= 1.10;
    std::printf("  %s\n", within ? "within budget" : "OVER BUDGET");
    return within ? 0 : 1;
}
