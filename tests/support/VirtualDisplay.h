#pragma once

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "tests/support/SpawnedProgram.h"

namespace kestrova::testing {

// An X server of the test's own (Xvfb), on a display number it picks itself, so that a program
// can be run on a real window system without touching the user's. Stopped with the object.
// Started() is false, and Why() says why, where Xvfb is not installed or does not start.
class VirtualDisplay {
  public:
    VirtualDisplay() {
        const std::string server = FindInPath("Xvfb");
        if (server.empty()) {
            why_ = "Xvfb is not installed (Debian package xvfb)";
            return;
        }
        int ready[2];
        if (pipe(ready) != 0) {
            why_ = "no pipe for Xvfb's display number";
            return;
        }
        // -displayfd: Xvfb takes a free display number and writes it to the pipe once it
        // accepts connections.
        pid_ = SpawnProgram({server, "-displayfd", std::to_string(ready[1]), "-screen", "0",
                             "1280x900x24", "-nolisten", "tcp"},
                            {}, /*quiet=*/true);
        close(ready[1]);
        std::string number;
        pollfd wait{ready[0], POLLIN, 0};
        while (poll(&wait, 1, 20000) > 0) {
            char c = 0;
            if (read(ready[0], &c, 1) != 1 || c == '\n') {
                break;
            }
            number += c;
        }
        close(ready[0]);
        if (pid_ <= 0 || number.empty()) {
            why_ = "Xvfb did not start";
            return;
        }
        name_ = ":" + number;
    }
    ~VirtualDisplay() {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
    }
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;

    bool Started() const { return !name_.empty(); }
    const std::string& Why() const { return why_; }
    // ":<number>", for DISPLAY.
    const std::string& Name() const { return name_; }

  private:
    static std::string FindInPath(const std::string& program) {
        const char* path = std::getenv("PATH");
        std::string folders = path ? path : "/usr/bin:/bin";
        std::size_t start = 0;
        while (start <= folders.size()) {
            const std::size_t end = folders.find(':', start);
            const std::string folder =
                folders.substr(start, end == std::string::npos ? std::string::npos : end - start);
            const std::string candidate = (folder.empty() ? "." : folder) + "/" + program;
            if (access(candidate.c_str(), X_OK) == 0) {
                return candidate;
            }
            if (end == std::string::npos) {
                break;
            }
            start = end + 1;
        }
        return {};
    }

    pid_t pid_ = -1;
    std::string name_;
    std::string why_;
};

}  // namespace kestrova::testing
