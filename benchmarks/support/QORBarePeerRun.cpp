/*
 * Turns the lines of a child process into figures by name: the two wrappers only spell a mode and
 * its numbers as arguments, and RunBarePeer reads to the end before it waits for the exit code.
 */
#include "benchmarks/support/QORBarePeerRun.h"

#include <sstream>

#include "tests/support/QCChildProcess.h"

namespace QOR::Bench {
std::map<std::string, double> RunBarePeer(const std::vector<std::string>& arguments) {
    std::vector<std::string> command{QOR_BARE_PEER};
    command.insert(command.end(), arguments.begin(), arguments.end());
    QCChildProcess peer(command);
    std::map<std::string, double> figures;
    for (std::string line; peer.ReadLine(line);) {
        std::istringstream fields(line);
        std::string name;
        double value = 0.0;
        // "cpu_percent 3.2" becomes an entry; a line without a name and a number is passed over.
        if (fields >> name >> value) figures[name] = value;
    }
    if (peer.Wait() != 0) figures.clear();
    return figures;
}

std::map<std::string, double> RunIdleBarePeer(double seconds) { return RunBarePeer({"idle", std::to_string(seconds)}); }

std::map<std::string, double> RunQuadBarePeer(int quads, int frames, int draws) {
    return RunBarePeer({"quads", std::to_string(quads), std::to_string(frames), std::to_string(draws)});
}
}  // namespace QOR::Bench
