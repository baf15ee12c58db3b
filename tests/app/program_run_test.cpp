// The built program run as a user runs it, offscreen, against the catalogue server on loopback:
// the modules it loads after its window shows (the HTTP transport before, the sound and the web
// engine after) load and work in the program itself, not only in a test's process.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/SpawnedProgram.h"
#include "tests/support/TemporaryFolder.h"
#include "tests/support/WaitFor.h"
#include "tools/catalogue-server/CatalogueServer.h"

namespace kestrova {
namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

class RunningProgram {
  public:
    RunningProgram(const std::string& host, const fs::path& home) {
        fs::create_directories(home / "Desktop");
        pid_ = testing::SpawnProgram(
            {KESTROVA_PROGRAM, "--telecom-host", host, "--netcom-host", host},
            {"HOME=" + home.string(), "XDG_CONFIG_HOME=" + (home / ".config").string(),
             "XDG_DATA_HOME=" + (home / ".local/share").string(),
             "XDG_CACHE_HOME=" + (home / ".cache").string(), "QT_QPA_PLATFORM=offscreen"},
            /*quiet=*/false);
    }
    ~RunningProgram() {
        if (Running()) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
    }
    bool Started() const { return pid_ > 0; }
    bool Running() {
        if (pid_ <= 0 || ended_) {
            return false;
        }
        if (waitpid(pid_, &status_, WNOHANG) == pid_) {
            ended_ = true;
        }
        return !ended_;
    }
    // Asks it to close as the desktop does at log-out; its exit status then, or -1.
    int Terminate() {
        if (!Running()) {
            return -1;
        }
        kill(pid_, SIGTERM);
        (void)testing::WaitFor([&] { return !Running(); }, 30s);
        return ended_ && WIFEXITED(status_) ? WEXITSTATUS(status_) : -1;
    }
    std::string HowItEnded() const {
        if (!ended_) {
            return "still running";
        }
        return WIFSIGNALED(status_) ? "killed by signal " + std::to_string(WTERMSIG(status_))
                                    : "exited with " + std::to_string(WEXITSTATUS(status_));
    }

  private:
    pid_t pid_ = -1;
    int status_ = 0;
    bool ended_ = false;
};

TEST(ProgramRunTest, TheWindowFillsAndTheWebPagesLoadInTheProgramItself) {
    if (!fs::exists(KESTROVA_WEB_HELPER)) {
        GTEST_SKIP() << "the web engine's helper process is not installed (" KESTROVA_WEB_HELPER
                        "): install libqt6webenginecore6-bin";
    }
    CatalogueServer server(KESTROVA_SAMPLE_DIR);
    const std::string host = "127.0.0.1:" + std::to_string(server.Start());
    const auto requested = [&](const std::string& path) {
        const auto requests = server.Requests();
        return std::any_of(requests.begin(), requests.end(),
                           [&](const RequestRecord& r) { return r.path == path; });
    };
    testing::TemporaryFolder home;
    RunningProgram program(host, home.path());
    ASSERT_TRUE(program.Started());

    // The catalogue through the HTTP module, then the pages through the web engine's.
    for (const char* path :
         {"qv/config.xml", "qv/Page0.dat", "qv/counter.htm", "qv/rd1.htm", "qv/rd4.htm"}) {
        EXPECT_TRUE(testing::WaitFor([&] { return requested(path) || !program.Running(); }, 60s))
            << path;
        ASSERT_TRUE(program.Running()) << "before " << path << ": " << program.HowItEnded();
        EXPECT_TRUE(requested(path)) << path;
    }
    // Still there a moment later, and it closes cleanly when asked.
    EXPECT_FALSE(testing::WaitFor([&] { return !program.Running(); }, 1500ms))
        << program.HowItEnded();
    EXPECT_EQ(program.Terminate(), 0) << program.HowItEnded();
}

}  // namespace
}  // namespace kestrova
