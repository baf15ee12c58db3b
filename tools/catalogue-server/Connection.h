#pragma once

#include <atomic>
#include <chrono>
#include <string>

#include <httplib.h>

namespace kestrova {

// One accepted connection as the HTTP library reads and writes it.
//
// The server uses its own stream instead of the library's so that it can do two things the
// library has no hook for: wait on the socket in short slices that notice the server stopping
// (a silent client or a slow reader never holds Stop() for long), and drop a connection
// without a single byte of response (after Drop(), every write is discarded and the server
// closes the socket once the library is done with the request).
class ConnectionStream : public httplib::Stream {
  public:
    ConnectionStream(int socket, const std::atomic<bool>& stopping);

    // The connection whose request is being handled on this thread, for the request handler,
    // which the library gives only the request and the response.
    static ConnectionStream* Current();
    void MakeCurrent();
    static void ClearCurrent();

    void Drop() { dropped_ = true; }
    bool dropped() const { return dropped_; }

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

    int socket_;
    const std::atomic<bool>& stopping_;
    bool dropped_ = false;
    char buffer_[4096];
    size_t bufferStart_ = 0;
    size_t bufferEnd_ = 0;
};

// The library's server with its own connection handling: one request per connection (the
// client makes a new connection for every fetch), read and written through ConnectionStream,
// so that stopping reaches every open connection.
class Listener : public httplib::Server {
  public:
    explicit Listener(const std::atomic<bool>& stopping);

    // The library listens with a backlog of 5: a client fetching several pictures at once
    // would see connections dropped and retried a second later. Listening again on the bound
    // socket only raises the backlog.
    void WidenBacklog();

  private:
    bool process_and_close_socket(socket_t sock) override;

    const std::atomic<bool>& stopping_;
};

}  // namespace kestrova
