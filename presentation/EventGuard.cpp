/*
 * Runs each event handler under a depth count that RunTick reads to skip ticks while another
 * handler runs, and shows any error the handler leaves uncaught, shortened, unless the program is
 * ending.
 */
#include "presentation/EventGuard.h"

#include <exception>
#include <string>

#include "net/HttpTransport.h"
#include "presentation/ErrorBoxText.h"

namespace kestrova {

bool EventGuard::Run(const std::function<void()>& handler) {
    if (Closing()) {
        return false;
    }
    return RunGuarded(handler);
}

bool EventGuard::RunClose(const std::function<void()>& handler) {
    return RunGuarded(handler);
}

bool EventGuard::RunGuarded(const std::function<void()>& handler) {
    if (lifetime_.IsEnding()) {
        return false;
    }
    // Raised for the handler's whole run, nested event loops included, and lowered on every exit,
    // a throw included.
    struct Depth {
        int& d;
        explicit Depth(int& depth) : d(depth) { ++d; }
        ~Depth() { --d; }
        Depth(const Depth&) = delete;
        Depth& operator=(const Depth&) = delete;
    } depth(depth_);
    std::string error;
    try {
        handler();
        return !lifetime_.IsEnding();
    } catch (const TransferAbandoned&) {
        return false;  // the window is closing: nothing follows the cancelled step
    } catch (const TransferGaveWay&) {
        return false;  // background work gave way to input: it ends as if it had not run
    } catch (const std::exception& e) {
        error = e.what();
    } catch (...) {
        error = "Unknown error";
    }
    if (!lifetime_.IsEnding()) {
        messages_.ShowError(ErrorBoxText(error));
    }
    return false;
}

bool EventGuard::RunTick(const std::function<void()>& handler) {
    // Example: a handler whose dialog stands open under TicksMayRun gives depth 1 and yielded 1,
    // so the tick runs; an action of that dialog makes depth 2 and holds ticks off.
    if (transfers_ > 0 || depth_ > yielded_) {
        return false;
    }
    return Run(handler);
}

}  // namespace kestrova
