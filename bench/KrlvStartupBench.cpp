// How much processor time krlv estimate and krlv count of one file take, against a tiny C
// program (expr) started the same way: the median of 20 interleaved runs of each. Not timed by
// Google Benchmark, which measures the caller, not a started program.

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fcntl.h>
#include <map>
#include <string>
#include <vector>

namespace {

double ChildSeconds()
{
    rusage usage{};
    ::getrusage(RUSAGE_CHILDREN, &usage);
    return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec +
           (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// The processor time of one run, its output thrown away.
double RunSeconds(const std::vector<std::string> &command)
{
    const double before = ChildSeconds();
    const pid_t child = ::fork();
    if (child == 0) {
        const int nowhere = ::open("/dev/null", O_WRONLY);
        ::dup2(nowhere, STDOUT_FILENO);
        std::vector<char *> argv;
        for (const std::string &arg : command)
            argv.push_back(const_cast<char *>(arg.c_str()));
        argv.push_back(nullptr);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return ChildSeconds() - before;
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

int main()
{
    const std::string file = "/tmp/krlv-startup-bench.krlv";
    RunSeconds({KRLV_PATH, "new", "--force", file});
    const std::map<std::string, std::vector<std::string>> commands = {
        {"expr 1 + 1", {"/usr/bin/expr", "1", "+", "1"}},
        {"krlv estimate", {KRLV_PATH, "estimate", "12", "178", "0.5", "4", "10", "0.2"}},
        {"krlv count", {KRLV_PATH, "count", file}},
    };
    std::map<std::string, std::vector<double>> seconds;
    for (int run = 0; run < 20; ++run) {
        for (const auto &[name, command] : commands)
            seconds[name].push_back(RunSeconds(command));
    }
    ::unlink(file.c_str());
    const double baseline = Median(seconds["expr 1 + 1"]);
    for (const auto &[name, runs] : seconds)
        std::printf("%-14s %7.2f ms  %5.2f x expr\n", name.c_str(), Median(runs) * 1e3,
                    Median(runs) / baseline);
}
