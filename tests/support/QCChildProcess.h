#pragma once
#include <string>
#include <vector>

#include <sys/types.h>

// A program started by a test with its standard output on a pipe.
class QCChildProcess {
public:
    struct Options {
        std::string folder;                    // the working folder; empty keeps the test's
        std::vector<std::string> environment;  // "NAME=value" entries over the test's own
        std::string errorFile;                 // standard error goes here; empty keeps the test's
    };

    explicit QCChildProcess(const std::vector<std::string>& arguments);
    QCChildProcess(const std::vector<std::string>& arguments, const Options& options);
    ~QCChildProcess();
    QCChildProcess(const QCChildProcess&) = delete;
    QCChildProcess& operator=(const QCChildProcess&) = delete;

    // Reads standard output until a line equal to `line` arrives; false when output ends first.
    bool WaitForLine(const std::string& line);
    // The next line of standard output, without its end; false when output ends first.
    bool ReadLine(std::string& line);
    void Signal(int signal);
    // The exit status as the shell shows it (0-255), or -1 when the program did not exit normally.
    int Wait();

private:
    pid_t pid_ = -1;
    int output_ = -1;
    std::string buffered_;
};
