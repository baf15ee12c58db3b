// The built program run as a user runs it, offscreen, against the catalogue server on loopback:
// the modules it loads after its window shows (the HTTP transport before, the sound and the web
// engine after) load and work in the program itself, not only in a test's process.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/SpawnedProgram.h"
#include "tests/support/TemporaryFolder.h"
#include "tests/support/VirtualDisplay.h"
#include "tests/support/WaitFor.h"
#include "tests/support/XWindows.h"
#include "tools/catalogue-server/CatalogueServer.h"

namespace kestrova {
namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

class RunningProgram {
  public:
    // Offscreen, or on the X display named.
    RunningProgram(const std::string& host, const fs::path& home, const std::string& display = "") {
        fs::create_directories(home / "Desktop");
        std::vector<std::string> environment = {"HOME=" + home.string(),
                                                "XDG_CONFIG_HOME=" + (home / ".config").string(),
                                                "XDG_DATA_HOME=" + (home / ".local/share").string(),
                                                "XDG_CACHE_HOME=" + (home / ".cache").string()};
        if (display.empty()) {
            environment.push_back("QT_QPA_PLATFORM=offscreen");
        } else {
            environment.push_back("QT_QPA_PLATFORM=xcb");
            environment.push_back("DISPLAY=" + display);
        }
        pid_ = testing::SpawnProgram(
            {KESTROVA_PROGRAM, "--telecom-host", host, "--netcom-host", host}, environment,
            /*quiet=*/false);
    }
    pid_t Pid() const { return pid_; }
    // Whether it ended within the time, and then with status 0.
    bool EndsCleanlyWithin(std::chrono::milliseconds timeout) {
        (void)testing::WaitFor([&] { return !Running(); }, timeout);
        return ended_ && WIFEXITED(status_) && WEXITSTATUS(status_) == 0;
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

// The program on an X display of the test's own, where the test plays the window manager: it
// watches the program's windows and closes them as a window manager does when the user asks.
class ProgramOnDisplayTest : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!display.Started()) {
            GTEST_SKIP() << "no X display for the program: " << display.Why();
        }
        windows.emplace(display.Name());
        ASSERT_TRUE(windows->Connected()) << display.Name();
        host = "127.0.0.1:" + std::to_string(server.Start());
    }
    static bool HasEngine() { return fs::exists(KESTROVA_WEB_HELPER); }
    // The program's first shown window whose title holds the text, once there is one.
    std::optional<testing::XWindows::Window> Shown(RunningProgram& program,
                                                   const std::string& title,
                                                   std::chrono::milliseconds timeout) {
        std::optional<testing::XWindows::Window> found;
        (void)testing::WaitFor(
            [&] {
                for (const auto& w : windows->Of(static_cast<std::uint32_t>(program.Pid()))) {
                    if (w.shown && w.title.find(title) != std::string::npos) {
                        found = w;
                        return true;
                    }
                }
                return !program.Running();
            },
            timeout);
        return found;
    }

    testing::VirtualDisplay display;
    std::optional<testing::XWindows> windows;
    CatalogueServer server{KESTROVA_SAMPLE_DIR};
    std::string host;
    testing::TemporaryFolder home;
};

// The main window is made again when the web engine starts, after it first shows; a close
// asked for meanwhile was addressed to the window that went.
TEST_F(ProgramOnDisplayTest, ACloseRightAfterTheWindowAppearsEndsTheProgram) {
    if (!HasEngine()) {
        GTEST_SKIP() << "the web engine's helper process is not installed (" KESTROVA_WEB_HELPER
                        "): install libqt6webenginecore6-bin";
    }
    RunningProgram program(host, home.path(), display.Name());
    ASSERT_TRUE(program.Started());
    const auto window = Shown(program, "欢迎您的光临", 60s);
    ASSERT_TRUE(window) << "the main window never showed: " << program.HowItEnded();
    windows->RequestClose(window->id);
    EXPECT_TRUE(program.EndsCleanlyWithin(30s)) << "the close was lost: " << program.HowItEnded();
}

// A server that keeps silent holds the start-up for a minute: the user who closes the splash
// meanwhile wants the program gone, whether the start-up waits for the server then or shows the
// box that says an attempt failed. A desktop lets no one close a window typed as a splash.
TEST_F(ProgramOnDisplayTest, ACloseOfTheSplashDuringASlowStartEndsTheProgram) {
    server.SetFault("qv/config.xml", Fault().Delay(60000));
    for (const bool whileABoxStands : {false, true}) {
        SCOPED_TRACE(whileABoxStands ? "while a box stands" : "at once");
        RunningProgram program(host, home.path(), display.Name());
        ASSERT_TRUE(program.Started());
        const auto splash = Shown(program, "", 30s);
        ASSERT_TRUE(splash) << "no window showed: " << program.HowItEnded();
        EXPECT_NE(splash->type, "_NET_WM_WINDOW_TYPE_SPLASH")
            << "a window manager offers no close for a splash window";
        EXPECT_TRUE(splash->takesClose);
        if (whileABoxStands) {
            // The first attempt gives up after some seconds of silence and says so in a box.
            ASSERT_TRUE(testing::WaitFor(
                [&] {
                    for (const auto& w : windows->Of(static_cast<std::uint32_t>(program.Pid()))) {
                        if (w.shown && w.id != splash->id) {
                            return true;
                        }
                    }
                    return false;
                },
                30s));
        }
        windows->RequestClose(splash->id);
        EXPECT_TRUE(program.EndsCleanlyWithin(5s))
            << "the close was ignored: " << program.HowItEnded();
        EXPECT_FALSE(Shown(program, "欢迎您的光临", 0ms)) << "the main window never shows";
    }
}

// A modal box (here the error box of a poll that read a broken feed; a page's alert is another)
// blocks the main window, and Qt drops a close of a blocked window: the close must still end
// the program.
TEST_F(ProgramOnDisplayTest, ACloseOfTheWindowWhileABoxStandsOpenEndsTheProgram) {
    RunningProgram program(host, home.path(), display.Name());
    ASSERT_TRUE(program.Started());
    ASSERT_TRUE(Shown(program, "欢迎您的光临", 60s)) << program.HowItEnded();
    // The feed of the same stamp with a serial that is no number: the poll's handler fails.
    std::string stamp;
    std::getline(std::ifstream(fs::path(KESTROVA_SAMPLE_DIR) / "qv/Changer0.dat"), stamp);
    server.SetFault("qv/Changer0.dat",
                    Fault().Answer(200, stamp + "\nnot a number\r\n2026-12-16 06:50\r\n"));
    std::optional<testing::XWindows::Window> main;
    ASSERT_TRUE(testing::WaitFor(
        [&] {
            bool box = false;
            for (const auto& w : windows->Of(static_cast<std::uint32_t>(program.Pid()))) {
                if (w.shown && w.title.find("欢迎您的光临") != std::string::npos) {
                    main = w;  // its latest window: the web engine may have made it again
                } else if (w.shown && w.type == "_NET_WM_WINDOW_TYPE_DIALOG") {
                    box = true;
                }
            }
            return box && main;
        },
        30s))
        << "no box came up: " << program.HowItEnded();
    windows->RequestClose(main->id);
    EXPECT_TRUE(program.EndsCleanlyWithin(10s)) << "the close was lost: " << program.HowItEnded();
}

}  // namespace
}  // namespace kestrova
