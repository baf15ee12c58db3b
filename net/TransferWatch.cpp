/*
 * Decides when a transfer must stop, using three bounds: the longest silence, an optional overall
 * time and an optional minimum rate. BoundsOf fills in the defaults a request leaves open. A
 * TransferWatch made at the start is told of header and body arrivals and asked Check;
 * TimeToNextCheck says how long the caller may wait before asking again. The rate is judged in
 * fixed windows counted from the start, which are closed lazily whenever an arrival or a check
 * comes in.
 */
#include "net/TransferWatch.h"

#include <algorithm>
#include <string>

namespace kestrova {

namespace {

using std::chrono::milliseconds;

bool HasRate(const std::optional<LowSpeedLimit>& rate) {
    // A rate with zero bytes or a zero window means no rate; the constructor drops such a rate, so
    // later code only tests whether one is present.
    return rate && rate->bytes > 0 && rate->window.count() > 0;
}

milliseconds Left(milliseconds bound, std::chrono::steady_clock::duration spent) {
    // Clamped at zero, so a bound that has already passed means checking at once.
    return std::max(milliseconds(0), bound - std::chrono::duration_cast<milliseconds>(spent));
}

}  // namespace

TransferBounds BoundsOf(const HttpRequest& request) {
    TransferBounds bounds;
    bounds.silence = request.readTimeout.value_or(kDefaultReadTimeout);
    bounds.overall = request.overallTimeout;
    bounds.lowSpeed = request.lowSpeed;
    // The default rate applies only when the request has neither an overall bound nor a usable
    // rate; a request with only an overall bound runs without any rate.
    if (!bounds.overall && !HasRate(bounds.lowSpeed)) {
        bounds.lowSpeed = kDefaultLowSpeed;
    }
    return bounds;
}

TransferWatch::TransferWatch(const TransferBounds& bounds, TimePoint start)
    : bounds_(bounds), start_(start), lastData_(start), windowStart_(start) {
    if (!HasRate(bounds_.lowSpeed)) {
        bounds_.lowSpeed.reset();
    }
}

void TransferWatch::HeaderArrived(TimePoint now) {
    // Windows are closed before lastData_ moves, so the time that has passed is judged first;
    // header bytes never enter windowBytes_.
    CloseWindows(now);
    lastData_ = now;
}

void TransferWatch::BodyArrived(TimePoint now, std::size_t bytes) {
    CloseWindows(now);
    lastData_ = now;
    // Counted into the window open at now, after any windows that ended have been closed.
    windowBytes_ += bytes;
}

void TransferWatch::CloseWindows(TimePoint now) {
    // A time before the current window's start closes nothing.
    if (!bounds_.lowSpeed || now < windowStart_) {
        return;
    }
    const auto window =
        std::chrono::duration_cast<std::chrono::steady_clock::duration>(bounds_.lowSpeed->window);
    // Counts whole windows elapsed. With 30 s windows starting at 0, a call at 65 s gives 2, which
    // is too slow whatever was counted, and windowStart_ moves to 60 s. The windows thus stay
    // aligned with the start.
    const auto ended = (now - windowStart_) / window;
    if (ended == 0) {
        return;
    }
    // The window that was open fell short, or it was followed by one without any byte.
    if (windowBytes_ < bounds_.lowSpeed->bytes || ended > 1) {
        tooSlow_ = true;
    }
    windowStart_ += ended * window;
    windowBytes_ = 0;
}

TransferVerdict TransferWatch::Check(TimePoint now) {
    CloseWindows(now);
    if (tooSlow_) {
        return TransferVerdict::TooSlow;
    }
    // Tested in this order, so a transfer that is both too slow and too long reports TooSlow.
    if (bounds_.overall && now - start_ >= *bounds_.overall) {
        return TransferVerdict::TooLong;
    }
    if (now - lastData_ >= bounds_.silence) {
        return TransferVerdict::Silent;
    }
    return TransferVerdict::GoOn;
}

std::chrono::milliseconds TransferWatch::TimeToNextCheck(TimePoint now) const {
    if (tooSlow_) {
        return milliseconds(0);
    }
    milliseconds next = Left(bounds_.silence, now - lastData_);
    if (bounds_.overall) {
        next = std::min(next, Left(*bounds_.overall, now - start_));
    }
    if (bounds_.lowSpeed) {
        // The end of the open window is when CloseWindows would next judge it.
        next = std::min(next, Left(bounds_.lowSpeed->window, now - windowStart_));
    }
    return next;
}

std::string DescribeVerdict(TransferVerdict verdict, const TransferBounds& bounds) {
    switch (verdict) {
        case TransferVerdict::GoOn:
            return {};
        case TransferVerdict::Silent:
            return "no byte for " + std::to_string(bounds.silence.count()) + " ms";
        case TransferVerdict::TooLong:
            return "not done within " +
                   std::to_string(bounds.overall.value_or(milliseconds(0)).count()) + " ms";
        case TransferVerdict::TooSlow: {
            const LowSpeedLimit rate = bounds.lowSpeed.value_or(LowSpeedLimit{});
            return "fewer than " + std::to_string(rate.bytes) + " bytes in " +
                   std::to_string(rate.window.count()) + " ms";
        }
    }
    // Reached only by a value that names no enumerator.
    return {};
}

}  // namespace kestrova
