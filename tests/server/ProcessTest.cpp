// Runs the catalogue-server program the way a script does: start it, read the port from its
// first line, fetch, steer it through the control requests, stop it with a signal.

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <regex>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/server/ServerTestSupport.h"
#include "tests/support/WaitFor.h"

// Passed to posix_spawn so the child inherits the test's environment.
extern char** environ;

namespace kestrova {
namespace {

using namespace std::chrono_literals;

// Runs the server program as a child process, with its standard output on a pipe and standard
// error discarded; the destructor kills and reaps the child if StopWith has not.
class ServerProcess {
  public:
    explicit ServerProcess(std::vector<std::string> arguments) {
        // out[1] becomes the child's standard output; out[0] stays with the parent for reading.
        int out[2];
        if (pipe(out) != 0)
            throw std::runtime_error("pipe failed");
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
        // The child closes its copy of the read end.
        posix_spawn_file_actions_addclose(&actions, out[0]);
        // argv[0] is the program path itself.
        arguments.insert(arguments.begin(), CATALOGUE_SERVER_PROGRAM);
        std::vector<char*> argv;
        for (std::string& argument : arguments)
            argv.push_back(argument.data());
        argv.push_back(nullptr);
        // posix_spawn reports failure through its return value; pid_ is filled only on success.
        const int failed =
            posix_spawn(&pid_, CATALOGUE_SERVER_PROGRAM, &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        // The parent closes its write end, so a read sees end of file once the child exits.
        close(out[1]);
        output_ = out[0];
        if (failed != 0)
            throw std::runtime_error("cannot start " CATALOGUE_SERVER_PROGRAM);
    }

    ~ServerProcess() {
        // pid_ is positive only while the child has not been reaped by StopWith.
        if (pid_ > 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
        close(output_);
    }

    // The program's standard output up to the first line end (or what came within timeout).
    std::string FirstLine(std::chrono::milliseconds timeout) {
        std::string line;
        const auto deadline = std::chrono::steady_clock::now() + timeout;
        char c;
        // Reads one byte at a time so nothing past the first line is consumed; the 50 ms poll lets
        // the loop recheck the deadline.
        while (std::chrono::steady_clock::now() < deadline) {
            pollfd watched{output_, POLLIN, 0};
            if (poll(&watched, 1, 50) <= 0)
                continue;
            // A read of zero bytes (child gone) or an error also ends the line.
            if (read(output_, &c, 1) != 1 || c == '\n')
                break;
            line.push_back(c);
        }
        return line;
    }

    // Sends the signal and waits for the exit; the exit status, or -1 if it did not end in time.
    int StopWith(int signal, std::chrono::milliseconds timeout) {
        // Signal 0 sends nothing, so StopWith(0, ...) only waits for an exit the child makes on
        // its own.
        kill(pid_, signal);
        int status = 0;
        if (!testing::WaitFor([&] { return waitpid(pid_, &status, WNOHANG) == pid_; }, timeout)) {
            return -1;
        }
        pid_ = -1;
        // Mirrors shell exit codes: a child killed by SIGTERM (15) gives 143.
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }

  private:
    pid_t pid_ = -1;
    int output_ = -1;
};

std::uint16_t PortFrom(const std::string& line) {
    std::smatch match;
    if (!std::regex_match(line, match, std::regex(R"(listening on 127\.0\.0\.1:(\d+))")))
        return 0;
    return static_cast<std::uint16_t>(std::stoi(match[1]));
}

class ProcessTest : public ::testing::Test {
  protected:
    void SetUp() override {
        folder_.Write("qv/config.xml", "a|a|.jpg\r\n1.7.2.0|x|y|z\r\n");
        folder_.Write("qv/Page0.dat", "0\tA01|t|-1\r\n\r\n");
        // The feed's serial starts at 7; the demo-mode test expects it to move to 8 or 9.
        folder_.Write("qv/Changer0.dat", "s\r\n7\r\nt\r\n\r\n");
    }
    testing::TemporaryFolder folder_;
};

TEST_F(ProcessTest, AnnouncesItsPortServesAndStopsOnSignals) {
    for (const int signal : {SIGTERM, SIGINT}) {
        // Port 0 lets the system choose a free port, which the program reports on its first line.
        ServerProcess server({"--root", folder_.path().string(), "--port", "0"});
        const std::string line = server.FirstLine(5s);
        const std::uint16_t port = PortFrom(line);
        ASSERT_NE(port, 0) << line;

        EXPECT_EQ(testing::Request(port, "GET", "////qv/config.xml").body,
                  "a|a|.jpg\r\n1.7.2.0|x|y|z\r\n");
        // With times=1 the fault turns only the next fetch into a 500; the one after is a 200
        // again.
        EXPECT_EQ(
            testing::Request(port, "POST", "/-/fault?path=qv/config.xml&status=500&times=1").status,
            200);
        EXPECT_EQ(testing::Request(port, "GET", "////qv/config.xml").status, 500);
        EXPECT_EQ(testing::Request(port, "GET", "////qv/config.xml").status, 200);

        // Both SIGTERM and SIGINT must end the program with exit code 0.
        EXPECT_EQ(server.StopWith(signal, 3s), 0) << "signal " << signal;
    }
}

TEST_F(ProcessTest, PublishesOnItsOwnInDemoMode) {
    ServerProcess server({"--root", folder_.path().string(), "--publish-every", "1"});
    const std::uint16_t port = PortFrom(server.FirstLine(5s));
    ASSERT_NE(port, 0);
    // One publication a second: wait for the first; a slow machine may have made the second.
    std::string feed;
    EXPECT_TRUE(testing::WaitFor(
        [&] {
            feed = testing::Request(port, "GET", "///qv/Changer0.dat").body;
            // Polls until the feed no longer begins with the original serial 7.
            return !feed.empty() && feed.rfind("s\r\n7\r\n", 0) != 0;
        },
        5s));
    // The page has a single picture cell, record 0, so each publication names it; serial 8 or 9
    // allows one or two publications.
    EXPECT_TRUE(std::regex_match(feed, std::regex("s\r\n[89]\r\n[-0-9: ]+\r\n0,\r\n"))) << feed;
    EXPECT_EQ(server.StopWith(SIGTERM, 3s), 0);
}

TEST(ProcessOptions, RefusesUnknownOptionsAndMissingRoots) {
    for (const std::vector<std::string>& arguments : {std::vector<std::string>{"--bogus", "1"},
                                                      {"--port", "notanumber"},
                                                      {"--root", "/nonexistent/catalogue"},
                                                      {"--publish-every", "0"},
                                                      {"--root"}}) {
        ServerProcess server(arguments);
        EXPECT_EQ(server.FirstLine(5s), "");
        // Each bad argument set must make the program exit with code 2, before any port line is
        // printed.
        EXPECT_EQ(server.StopWith(0, 5s), 2) << arguments[0];
    }
}

}  // namespace
}  // namespace kestrova
