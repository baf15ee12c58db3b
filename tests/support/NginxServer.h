#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

#include "tests/support/SpawnedProgram.h"
#include "tests/support/TemporaryFolder.h"

namespace kestrova::testing {

// A stock web server for a test: nginx, started as the test's own process (no root needed)
// with a configuration of its own in a temporary folder that also holds its pid file, logs
// and temporary files, serving a folder on a free port of 127.0.0.1 as static files, and
// stopped at the end. Where nginx is not installed or does not start, running() is false and
// whyNot() says why (for GTEST_SKIP).
//
// The access log has one line per request: status, method, target, the connection's serial
// number, and the If-None-Match the request sent ("-" for none).
class NginxServer {
  public:
    explicit NginxServer(std::filesystem::path root)
        : folder_("kestrova-nginx"), root_(std::move(root)) {
        const std::string program = FindProgram();
        if (program.empty()) {
            whyNot_ = "nginx is not installed (Debian's nginx-light, which scripts/setup installs)";
            return;
        }
        for (int attempt = 0; attempt < 3 && pid_ < 0; ++attempt) {
            Start(program);
        }
    }
    ~NginxServer() { Stop(); }
    NginxServer(const NginxServer&) = delete;
    NginxServer& operator=(const NginxServer&) = delete;

    bool running() const { return pid_ > 0; }
    const std::string& whyNot() const { return whyNot_; }
    std::uint16_t port() const { return port_; }
    // "127.0.0.1:<port>", as a server table takes it.
    std::string host() const { return "127.0.0.1:" + std::to_string(port_); }
    std::string AccessLog() const { return ReadAll(folder_.path() / "access.log"); }

    // Fast shutdown, waited for; a server that does not end within seconds is killed.
    void Stop() {
        if (pid_ <= 0) {
            return;
        }
        kill(pid_, SIGTERM);
        if (!WaitForExit(std::chrono::seconds(5))) {
            kill(pid_, SIGKILL);
            WaitForExit(std::chrono::seconds(5));
        }
        pid_ = -1;
    }

  private:
    static std::string FindProgram() {
        for (const char* candidate : {"/usr/sbin/nginx", "/usr/local/sbin/nginx"}) {
            if (access(candidate, X_OK) == 0) {
                return candidate;
            }
        }
        return {};
    }

    static std::string ReadAll(const std::filesystem::path& file) {
        std::ifstream in(file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    // A port nobody listens on now: bound to port 0, read and let go. Another process may take
    // it before nginx does; the start is then tried again.
    static std::uint16_t FreePort() {
        const int probe = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        bind(probe, reinterpret_cast<sockaddr*>(&address), length);
        getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length);
        close(probe);
        return ntohs(address.sin_port);
    }

    bool Accepts() const {
        const int probe = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(port_);
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        const bool connected =
            connect(probe, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
        close(probe);
        return connected;
    }

    bool WaitForExit(std::chrono::milliseconds timeout) {
        const auto deadline = std::chrono::steady_clock::now() + timeout;
        int status = 0;
        while (std::chrono::steady_clock::now() < deadline) {
            if (waitpid(pid_, &status, WNOHANG) == pid_) {
                return true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return false;
    }

    void WriteConfiguration() const {
        const std::string dir = folder_.path().string();
        std::string conf;
        // Started as root, nginx would run its workers as "nobody", who cannot read a test's
        // temporary folder.
        if (geteuid() == 0) {
            conf += "user root;\n";
        }
        conf += "worker_processes 1;\ndaemon off;\npid " + dir + "/nginx.pid;\nerror_log " + dir +
                "/error.log;\nevents { worker_connections 64; }\nhttp {\n"
                "  log_format kestrova '$status $request_method $request_uri $connection "
                "$http_if_none_match';\n  access_log " +
                dir + "/access.log kestrova;\n";
        for (const char* kind : {"client_body", "proxy", "fastcgi", "uwsgi", "scgi"}) {
            conf += std::string("  ") + kind + "_temp_path " + dir + "/" + kind + ";\n";
        }
        conf +=
            "  types { text/plain dat xml txt; text/html htm html; image/jpeg jpg jpeg;"
            " image/png png; }\n  default_type application/octet-stream;\n"
            "  server {\n    listen 127.0.0.1:" +
            std::to_string(port_) + ";\n    root " + root_.string() + ";\n  }\n}\n";
        std::ofstream(folder_.path() / "nginx.conf") << conf;
    }

    void Start(const std::string& program) {
        port_ = FreePort();
        WriteConfiguration();
        const std::string dir = folder_.path().string();
        const pid_t pid = SpawnProgram(
            {program, "-p", dir + "/", "-c", dir + "/nginx.conf", "-e", dir + "/error.log"}, {},
            true);
        if (pid < 0) {
            whyNot_ = "nginx could not be started";
            return;
        }
        pid_ = pid;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (std::chrono::steady_clock::now() < deadline) {
            if (Accepts()) {
                whyNot_.clear();
                return;
            }
            int status = 0;
            if (waitpid(pid_, &status, WNOHANG) == pid_) {
                pid_ = -1;
                whyNot_ = "nginx did not start: " + ReadAll(folder_.path() / "error.log");
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        Stop();
        whyNot_ = "nginx did not listen within 10 s: " + ReadAll(folder_.path() / "error.log");
    }

    TemporaryFolder folder_;
    std::filesystem::path root_;
    std::uint16_t port_ = 0;
    pid_t pid_ = -1;
    std::string whyNot_;
};

}  // namespace kestrova::testing
