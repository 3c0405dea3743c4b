#pragma once

#include <csignal>
#include <string>
#include <vector>

namespace dashlings::test {

/// Another program, which ends when this does, even if the test crashes. Throws when it cannot be started.
class ChildProcess {
public:
    /// A program without a path is looked for on the PATH.
    explicit ChildProcess(const std::vector<std::string>& command);
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    pid_t pid() const { return pid_; }
    /// Waits for the next line of its output; "" once there is no more.
    std::string readLine();

    /// Both wait for the end, and are true when the program came to it by itself, with success.
    bool wait();
    bool stop(int signal);

private:
    pid_t pid_ = 0;
    int output_ = -1;
};

}  // namespace dashlings::test
