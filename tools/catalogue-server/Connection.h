#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <list>
#include <mutex>
#include <string>
#include <utility>

#include <httplib.h>

#include "tools/catalogue-server/TrafficCount.h"

namespace kestrova {

// One accepted connection as the HTTP library reads and writes it.
//
// The server uses its own stream instead of the library's so that it can do what the library
// has no hook for: wait on the socket in short slices that notice the server stopping (a
// silent client or a slow reader never holds Stop() for long), drop a connection without a
// single byte of response (after Drop(), every write is discarded and the server closes the
// socket once the library is done with the request), close it after an answer that did not
// announce it, and count the bytes.
class ConnectionStream : public httplib::Stream {
  public:
    ConnectionStream(int socket, const std::atomic<bool>& stopping,
                     std::atomic<std::uint64_t>& received, std::atomic<std::uint64_t>& sent);

    // The connection whose request is being handled on this thread, for the request handler,
    // which the library gives only the request and the response.
    static ConnectionStream* Current();
    void MakeCurrent();
    static void ClearCurrent();

    void Drop() { dropped_ = true; }
    bool dropped() const { return dropped_; }
    // Ends the connection once the current answer is out, without saying so in the answer.
    void CloseAfterAnswer() { closeAfterAnswer_ = true; }
    bool closingAfterAnswer() const { return closeAfterAnswer_; }
    // Has the next request on this connection dropped, unanswered, instead.
    void DropNextRequest() { dropNextRequest_ = true; }
    // Whether the current request is to be dropped so; asking clears it.
    bool TakeDropOfThisRequest() { return std::exchange(dropThisRequest_, false); }

    // Whether the current request came on a connection that had carried answers before.
    bool reused() const { return requestsBefore_ > 0; }
    // The connection's number: 1 for the first the server accepted, and so on.
    std::uint64_t number() const { return number_; }
    void SetNumber(std::uint64_t number) { number_ = number; }
    // Called by the server before each request it reads.
    void StartRequest(std::size_t requestsBefore) {
        requestsBefore_ = requestsBefore;
        dropThisRequest_ = std::exchange(dropNextRequest_, false);
    }

    // Waits up to idle for the next request to begin (bytes, or the client's close, which the
    // library then reads as the end). False when the time passes, the server stops or
    // giveUp() says so first; giveUp is asked every few tens of milliseconds.
    bool AwaitNextRequest(std::chrono::milliseconds idle,
                          const std::function<bool()>& giveUp) const;

    bool is_readable() const override;
    bool is_writable() const override;
    ssize_t read(char* ptr, size_t size) override;
    ssize_t write(const char* ptr, size_t size) override;
    void get_remote_ip_and_port(std::string& ip, int& port) const override;
    void get_local_ip_and_port(std::string& ip, int& port) const override;
    socket_t socket() const override { return socket_; }

  private:
    // Waits until the socket is ready for events, the timeout passes or the server stops.
    bool WaitFor(short events, std::chrono::milliseconds timeout) const;
    bool Buffered() const { return bufferStart_ < bufferEnd_; }

    int socket_;
    const std::atomic<bool>& stopping_;
    std::atomic<std::uint64_t>& received_;
    std::atomic<std::uint64_t>& sent_;
    bool dropped_ = false;
    bool closeAfterAnswer_ = false;
    bool dropNextRequest_ = false;
    bool dropThisRequest_ = false;
    std::size_t requestsBefore_ = 0;
    std::uint64_t number_ = 0;
    char buffer_[4096];
    size_t bufferStart_ = 0;
    size_t bufferEnd_ = 0;
};

// The library's server with its own connection handling: HTTP/1.1 connections stay open for
// the client's next request, as a stock web server keeps them (up to kRequestsPerConnection
// requests, closed after kIdleTime without one, or at once when a client that has no thread
// yet is waiting for one), and each is read and written through ConnectionStream, so that
// stopping reaches every open connection.
class Listener : public httplib::Server {
  public:
    static constexpr std::chrono::seconds kIdleTime{60};
    static constexpr std::size_t kRequestsPerConnection = 1000;

    explicit Listener(const std::atomic<bool>& stopping);

    // The library listens with a backlog of 5: a client fetching several pictures at once
    // would see connections dropped and retried a second later. Listening again on the bound
    // socket only raises the backlog.
    void WidenBacklog();

    TrafficCount Traffic() const;

  private:
    bool process_and_close_socket(socket_t sock) override;
    // Serves the requests of one connection until it ends.
    void Serve(ConnectionStream& stream);

    const std::atomic<bool>& stopping_;
    std::atomic<std::uint64_t> accepted_{0};
    std::atomic<bool> starved_{false};  // a new connection waits for a thread
    std::atomic<std::uint64_t> received_{0};
    std::atomic<std::uint64_t> sent_{0};
    std::atomic<std::uint64_t> endedSegments_{0};
    std::atomic<std::uint64_t> lastNumber_{0};
    mutable std::mutex openMutex_;
    std::list<int> open_;  // the sockets of the open connections
};

}  // namespace kestrova
