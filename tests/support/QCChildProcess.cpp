/*
 * Starts a program with its standard output on a pipe, hands that output out line by line and
 * collects the exit status. Bytes read beyond the current line stay in a buffer for the next call.
 * The process is reaped exactly once, by Wait or else by the destructor.
 */
#include "tests/support/QCChildProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <stdexcept>

extern char** environ;

QCChildProcess::QCChildProcess(const std::vector<std::string>& arguments) : QCChildProcess(arguments, Options{}) {}

QCChildProcess::QCChildProcess(const std::vector<std::string>& arguments, const Options& options) {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) throw std::runtime_error("pipe failed");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    if (!options.errorFile.empty())
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, options.errorFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // File actions run in the order they were added, so a relative error file is opened in the
    // test's folder, before this change of folder.
    if (!options.folder.empty()) posix_spawn_file_actions_addchdir_np(&actions, options.folder.c_str());
    std::vector<char*> argv;
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    // The test's environment, with the given entries over it.
    std::vector<std::string> entries;
    for (char** entry = environ; *entry; ++entry) {
        const std::string text = *entry;
        // The name keeps its equals sign, so a given "PATH=x" replaces "PATH=..." but not
        // "PATHS=...".
        const std::string name = text.substr(0, text.find('=') + 1);
        bool replaced = false;
        for (const std::string& given : options.environment) replaced = replaced || given.rfind(name, 0) == 0;
        if (!replaced) entries.push_back(text);
    }
    entries.insert(entries.end(), options.environment.begin(), options.environment.end());
    // These pointers lead into the strings of entries, so they are taken only after the last
    // insertion.
    std::vector<char*> envp;
    for (std::string& entry : entries) envp.push_back(entry.data());
    envp.push_back(nullptr);
    int result = posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    // While the parent held this write end, reading would never reach the end of output, even
    // after the child had exited.
    close(pipeEnds[1]);
    output_ = pipeEnds[0];
    if (result != 0) throw std::runtime_error("cannot start " + arguments[0]);
}

QCChildProcess::~QCChildProcess() {
    if (pid_ > 0) {
        // Reached only when Wait was not called; the killed child must still be waited for, or it
        // stays a zombie.
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
    if (output_ >= 0) close(output_);
}

// Lines before the match are consumed and cannot be read again.
bool QCChildProcess::WaitForLine(const std::string& line) {
    for (std::string received; ReadLine(received);)
        if (received == line) return true;
    return false;
}

bool QCChildProcess::ReadLine(std::string& line) {
    char chunk[256];
    for (;;) {
        // Looks in the buffer before reading: after a chunk "a\nb" the call returns "a" and keeps
        // "b" for later.
        if (const size_t end = buffered_.find('\n'); end != std::string::npos) {
            line = buffered_.substr(0, end);
            buffered_.erase(0, end + 1);
            return true;
        }
        ssize_t count = read(output_, chunk, sizeof chunk);
        if (count <= 0) return false;
        buffered_.append(chunk, static_cast<size_t>(count));
    }
}

void QCChildProcess::Signal(int signal) { kill(pid_, signal); }

int QCChildProcess::Wait() {
    int status = 0;
    waitpid(pid_, &status, 0);
    // Tells the destructor that nothing is left to kill; the system may already have given the old
    // id to another process.
    pid_ = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}
