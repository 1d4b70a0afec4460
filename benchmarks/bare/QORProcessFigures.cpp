/*
 * Reads the process's CPU time from getrusage and its resident memory from the proc file system.
 */
#include "benchmarks/bare/QORProcessFigures.h"

#include <sys/resource.h>

#include <fstream>
#include <string>

namespace QOR::Bench {
double ProcessCpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

double ResidentMegabytes() {
    std::ifstream status("/proc/self/status");
    // stod skips the blanks and stops at the unit: 204800 kB gives 200. Without such a line the
    // result is 0.
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmRSS:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
    return 0.0;
}
}  // namespace QOR::Bench
