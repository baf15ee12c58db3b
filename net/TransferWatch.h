#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>

#include "net/HttpTransport.h"

namespace kestrova {

// The rate below which a transfer that names no bound of its own gives up: about 1 KB/s over
// half a minute. A slow network (a few KB/s at the least) passes it with room to spare, and a
// picture or document of any size arrives as long as it keeps coming; a server that trickles
// a byte now and then loses the transfer within a minute.
inline constexpr LowSpeedLimit kDefaultLowSpeed{std::size_t{32} * 1024, std::chrono::seconds(30)};

// The longest wait for any byte when a request names none.
inline constexpr std::chrono::milliseconds kDefaultReadTimeout{60000};

// The bounds one transfer runs under.
struct TransferBounds {
    std::chrono::milliseconds silence{kDefaultReadTimeout};  // the longest wait for any byte
    std::optional<std::chrono::milliseconds> overall;        // the longest the whole may take
    std::optional<LowSpeedLimit> lowSpeed;                   // the slowest the body may come
};

// The bounds of a request: its own, with the defaults for what it leaves open.
TransferBounds BoundsOf(const HttpRequest& request);

// Why a transfer ends before its response is complete, or that it goes on.
enum class TransferVerdict { GoOn, Silent, TooLong, TooSlow };

// What the transports read the time from; tests give one that runs faster than the real one,
// so that a bound of minutes passes in seconds.
using TransferClock = std::function<std::chrono::steady_clock::time_point()>;

// Tells a transfer when to give up, from the moments and bytes it is told of; it reads no clock
// of its own. Used by the one thread that runs the transfer.
class TransferWatch {
  public:
    using TimePoint = std::chrono::steady_clock::time_point;

    TransferWatch(const TransferBounds& bounds, TimePoint start);

    // Bytes of the status line or the headers came: the server is not silent, but no body
    // has come, so they do not count towards the rate.
    void HeaderArrived(TimePoint now);
    void BodyArrived(TimePoint now, std::size_t bytes);

    // Whether the transfer may go on at this moment; once it may not, it never may again.
    TransferVerdict Check(TimePoint now);

    // How long the transfer may wait for data from now before a bound could end it: when to
    // call Check again at the latest. Zero once a bound is due.
    std::chrono::milliseconds TimeToNextCheck(TimePoint now) const;

  private:
    // Closes the windows of the rate that have ended by now, noting one that fell short.
    void CloseWindows(TimePoint now);

    TransferBounds bounds_;
    TimePoint start_;
    TimePoint lastData_;
    TimePoint windowStart_;
    std::size_t windowBytes_ = 0;
    bool tooSlow_ = false;
};

// "no byte for 15000 ms" and the like, for logs.
std::string DescribeVerdict(TransferVerdict verdict, const TransferBounds& bounds);

}  // namespace kestrova
