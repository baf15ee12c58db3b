#pragma once

#include <curl/curl.h>

#include <cstddef>
#include <mutex>
#include <vector>

namespace kestrova {

// libcurl's handles for one transfer at a time (an easy handle driven through a multi handle
// of its own), kept after a client is done with them for the next client to use. The multi
// handle holds libcurl's cache of open connections, so successive fetches, each with a client
// of its own, send their requests on the connection the last one left open, as long as the
// server keeps it; libcurl notices a connection the server has closed and opens a new one,
// and sends a request that a reused connection dropped once more on a new one, so neither is
// a failed fetch.
//
// Why handles and not a libcurl share of the connection cache: the clients of the queue's
// worker transfer at the same time as those of the GUI thread, and libcurl does not support a
// shared connection cache used by concurrent threads. Here a pair of handles serves one client
// at a time, and concurrent clients take different pairs (each with its own connections).
//
// Take() and GiveBack() may be called on any thread.
class CurlHandlePool {
  public:
    struct Handles {
        CURL* easy = nullptr;
        CURLM* multi = nullptr;
    };

    CurlHandlePool() = default;
    // Cleans up the idle handles, which closes their connections.
    ~CurlHandlePool();
    CurlHandlePool(const CurlHandlePool&) = delete;
    CurlHandlePool& operator=(const CurlHandlePool&) = delete;

    // The handles given back last, else new ones; either is null when libcurl cannot make it.
    Handles Take();
    // Keeps the handles for a later client, or cleans them up when enough are kept already.
    void GiveBack(Handles handles);

  private:
    // One for the GUI thread's fetches, one for a queue download, and room for a download
    // dialog's transfer besides.
    static constexpr std::size_t kIdleKept = 4;

    static void CleanUp(Handles handles);

    std::mutex mutex_;
    std::vector<Handles> idle_;
};

}  // namespace kestrova
