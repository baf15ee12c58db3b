// catalogue-server: serves a catalogue folder on 127.0.0.1 for the demo and for tests that
// want a process.
//
//   catalogue-server [--root DIR] [--port N] [--publish-every SECONDS | --simulate SECONDS]
//
// Once listening it prints "listening on 127.0.0.1:<port>" on stdout (a script reads the port
// from there); every request is logged to stderr. With --publish-every it publishes one new
// picture every SECONDS; --simulate publishes at the same pace but now and then a removal, a
// serial jump or a new stamp instead. SIGINT and SIGTERM stop it. The control requests
// (faults, publishing) are described in CatalogueServer.h and README.md.

#include <signal.h>

#include <pthread.h>

#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>

#include "tools/catalogue-server/CatalogueServer.h"

namespace {

struct Options {
    std::string root = "./sample";
    std::uint16_t port = 0;
    long publishEverySeconds = 0;  // 0 = no demo publishing
    bool simulate = false;         // vary the publications: removals, serial jumps, stamps
};

constexpr const char* kUsage =
    "usage: catalogue-server [--root DIR] [--port N] [--publish-every SECONDS | --simulate "
    "SECONDS]\n";

template <typename Number>
bool ParseNumber(std::string_view text, Number& value) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc{} && end == text.data() + text.size();
}

std::optional<Options> ParseOptions(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string_view name = argv[i];
        if (i + 1 >= argc) {
            return std::nullopt;
        }
        const std::string_view value = argv[++i];
        if (name == "--root") {
            options.root = std::string(value);
        } else if (name == "--port") {
            if (!ParseNumber(value, options.port)) {
                return std::nullopt;
            }
        } else if (name == "--publish-every" || name == "--simulate") {
            options.simulate = name == "--simulate";
            if (!ParseNumber(value, options.publishEverySeconds) ||
                options.publishEverySeconds < 1) {
                return std::nullopt;
            }
        } else {
            return std::nullopt;
        }
    }
    return options;
}

// Waits for SIGINT or SIGTERM for up to seconds (forever when 0); true when one came.
bool WaitForStopSignal(const sigset_t& signals, long seconds) {
    while (true) {
        int result;
        if (seconds == 0) {
            int signal = 0;
            result = sigwait(&signals, &signal) == 0 ? signal : -1;
        } else {
            const timespec timeout{seconds, 0};
            result = sigtimedwait(&signals, nullptr, &timeout);
        }
        if (result > 0) {
            return true;
        }
        if (result < 0 && errno == EAGAIN) {
            return false;
        }
        // EINTR: some other signal; keep waiting.
    }
}

}  // namespace

int main(int argc, char** argv) {
    const std::optional<Options> options = ParseOptions(argc, argv);
    if (!options) {
        std::cerr << kUsage;
        return 2;
    }
    if (!std::filesystem::is_directory(options->root)) {
        std::cerr << "catalogue-server: no such folder: " << options->root << "\n";
        return 2;
    }

    // Blocked before any thread starts, so every thread inherits the mask and the signals
    // queue up for the wait below instead of killing the process mid-response.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    kestrova::CatalogueServer server(options->root);
    server.SetRequestObserver([](const kestrova::RequestRecord& record) {
        const std::string line = kestrova::DescribeRequest(record) + "\n";
        std::fwrite(line.data(), 1, line.size(), stderr);
    });

    std::uint16_t port = 0;
    try {
        port = server.Start(options->port);
    } catch (const std::exception& error) {
        std::cerr << "catalogue-server: " << error.what() << "\n";
        return 1;
    }
    std::printf("listening on 127.0.0.1:%u\n", static_cast<unsigned>(port));
    std::fflush(stdout);

    const int categoryCount = server.CategoryCount();
    if (options->publishEverySeconds > 0 && categoryCount == 0) {
        std::cerr << "catalogue-server: no categories in qv/config.xml, nothing to publish\n";
    }
    for (std::int64_t tick = 0;; ++tick) {
        if (WaitForStopSignal(stopSignals, categoryCount > 0 ? options->publishEverySeconds : 0)) {
            break;
        }
        const int category = kestrova::DemoCategoryForTick(tick, categoryCount);
        const auto kind = options->simulate ? kestrova::SimulatedKindForTick(tick)
                                            : kestrova::PublishKind::Arrival;
        if (const auto arrival = server.PublishArrival(category, kind)) {
            static const char* const kKinds[] = {"arrival", "removal", "serial jump", "new stamp"};
            std::fprintf(stderr, "published %s in category %d cell %d serial %lld at %s\n",
                         kKinds[static_cast<int>(kind)], category, arrival->cell,
                         static_cast<long long>(arrival->serial), arrival->time.c_str());
        } else {
            std::fprintf(stderr, "nothing to publish in category %d\n", category);
        }
    }
    server.Stop();
    return 0;
}
