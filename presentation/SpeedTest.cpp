// The speed test of the base URL in use: one timed download of the speed-test file, the rate
// shown beside the selected library on both tabs.
#include "presentation/SpeedTest.h"

#include <stdexcept>

#include "presentation/ServerSelection.h"

namespace kestrova {

namespace {

constexpr std::int64_t kRateDividend = 1000000;

// A classic HTTP client raises for no connection, a broken transfer and a status outside 2xx;
// the test does not catch it, so it ends the click with the error box.
void ThrowIfClientRaised(const HttpResponse& response) {
    if (response.status == 0) {
        throw std::runtime_error(response.error.empty() ? std::string("Connection failed")
                                                        : response.error);
    }
    if (response.status < 200 || response.status >= 300) {
        throw std::runtime_error("HTTP/1.1 " + std::to_string(response.status));
    }
    if (!response.complete) {
        throw std::runtime_error(response.error.empty() ? std::string("Connection closed")
                                                        : response.error);
    }
}

}  // namespace

std::string SpeedText(std::int64_t elapsedMs) {
    const std::int64_t d = elapsedMs < 1 ? 1 : elapsedMs;
    return std::to_string(kRateDividend / d) + " KB/s";
}

std::size_t SpeedLabelIndex(std::int32_t serverIndex) {
    const std::int32_t library = serverIndex % 3;
    return static_cast<std::size_t>(library < 0 ? library + 3 : library);
}

void ServerSelection::SpeedButton4Click() {
    ++changes_;
    const std::int64_t t0 = clock_.TickMs();
    auto client = transport_.NewClient();
    HttpRequest request;
    request.url = table_.At(serverIndex_) + kSpeedTestPath;
    request.readTimeout = kSpeedTestReadTimeout;
    request.overallTimeout = kSpeedTestOverallTimeout;
    // Only the time counts: the bytes are dropped as they arrive rather than collected.
    request.sink = [](const char*, std::size_t) { return true; };
    const HttpResponse response = client->Get(request);
    const std::int64_t t1 = clock_.TickMs();
    ThrowIfClientRaised(response);
    const std::string text = SpeedText(t1 - t0);
    const std::size_t library = SpeedLabelIndex(serverIndex_);
    librarySpeeds_[library] = text;
    softwareSpeeds_[library] = text;
}

}  // namespace kestrova
