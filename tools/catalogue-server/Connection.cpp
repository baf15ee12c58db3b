/*
 * Implements the connection handling behind the server: how connections are accepted, kept open
 * between requests, and read from and written to. Listener takes over each accepted socket from
 * the HTTP library. It records the socket in open_, wraps it in a ConnectionStream that shares the
 * server's stopping flag and byte counters, and Serve runs the library's process_request once per
 * request until the connection ends. CountingPool wraps the library's thread pool to count
 * connections and to raise starved_ while a connection waits for a thread, which makes idle kept
 * connections give way. While a request is processed, its stream is held in a thread-local so the
 * request handler can reach it through Current().
 */
#include "tools/catalogue-server/Connection.h"

#include "tools/catalogue-server/TcpSegments.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <memory>

namespace kestrova {
namespace {

// A read or write whose socket stays unready this long fails with -1.
constexpr std::chrono::milliseconds kReadTimeout{5000};
constexpr std::chrono::milliseconds kWriteTimeout{5000};
// Every wait polls in slices no longer than this, so a server that is stopping is noticed within
// about 50 ms.
constexpr std::chrono::milliseconds kStopCheckInterval{50};
// Stalled and delayed answers each hold a thread; leave room for a test to stall several
// documents and still fetch the others. A connection kept open between requests holds one too,
// but gives it up as soon as a new connection waits for one.
constexpr std::size_t kConnectionThreads = 16;

// A pool thread serves one connection at a time, so one pointer per thread is enough; Serve sets
// it only around process_request.
thread_local ConnectionStream* currentConnection = nullptr;

// Fills ip and port from getpeername (peer) or getsockname; on failure or a non-IPv4 address, ip
// is emptied and port is -1.
void AddressOf(int socket, bool peer, std::string& ip, int& port) {
    sockaddr_in address{};
    socklen_t length = sizeof address;
    auto* generic = reinterpret_cast<sockaddr*>(&address);
    const int result =
        peer ? getpeername(socket, generic, &length) : getsockname(socket, generic, &length);
    if (result != 0 || address.sin_family != AF_INET) {
        ip.clear();
        port = -1;
        return;
    }
    char text[INET_ADDRSTRLEN] = {};
    inet_ntop(AF_INET, &address.sin_addr, text, sizeof text);
    ip = text;
    port = ntohs(address.sin_port);
}

// The library's thread pool, counting the connections it was handed and telling when one of
// them waits because every thread is taken, so that a connection kept open between requests
// can make way.
class CountingPool : public httplib::TaskQueue {
  public:
    CountingPool(std::atomic<std::uint64_t>& accepted, std::atomic<bool>& starved)
        : accepted_(accepted), starved_(starved), pool_(kConnectionThreads) {}

    // Each job moves from waiting (+1 here) to running (-1 waiting, +1 running when a thread takes
    // it) and out (-1 running when it returns). accepted_ is counted here, so it includes
    // connections still queued.
    void enqueue(std::function<void()> job) override {
        ++accepted_;
        Count(+1, 0);
        pool_.enqueue([this, job = std::move(job)] {
            Count(-1, +1);
            job();
            Count(0, -1);
        });
    }
    void shutdown() override { pool_.shutdown(); }

  private:
    // The flag is recomputed under the mutex so both counts are seen together. For example, 16
    // kept connections idling plus one new arrival gives waiting 1 and running 16, so starved_
    // turns true and an idle connection's AwaitNextRequest gives up its thread.
    void Count(int waiting, int running) {
        std::lock_guard lock(mutex_);
        waiting_ += waiting;
        running_ += running;
        starved_ = waiting_ > 0 && running_ >= static_cast<int>(kConnectionThreads);
    }

    std::atomic<std::uint64_t>& accepted_;
    std::atomic<bool>& starved_;
    std::mutex mutex_;
    int waiting_ = 0;
    int running_ = 0;
    httplib::ThreadPool pool_;
};

}  // namespace

ConnectionStream::ConnectionStream(int socket, const std::atomic<bool>& stopping,
                                   std::atomic<std::uint64_t>& received,
                                   std::atomic<std::uint64_t>& sent)
    : socket_(socket), stopping_(stopping), received_(received), sent_(sent) {}

ConnectionStream* ConnectionStream::Current() {
    return currentConnection;
}
void ConnectionStream::MakeCurrent() {
    currentConnection = this;
}
void ConnectionStream::ClearCurrent() {
    currentConnection = nullptr;
}

// Loops in poll slices of at most 50 ms. EINTR retries the slice, and any other poll error gives
// false. A stopping server gives false even when the socket is ready.
bool ConnectionStream::WaitFor(short events, std::chrono::milliseconds timeout) const {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!stopping_) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            return false;
        }
        pollfd watched{socket_, events, 0};
        const int ready =
            poll(&watched, 1, static_cast<int>(std::min(left, kStopCheckInterval).count()));
        if (ready > 0) {
            return true;
        }
        if (ready < 0 && errno != EINTR) {
            return false;
        }
    }
    return false;
}

// Bytes already buffered (a pipelined request) count as the next request without touching the
// socket. Each WaitFor lasts one 50 ms slice, so giveUp is asked about twenty times a second.
bool ConnectionStream::AwaitNextRequest(std::chrono::milliseconds idle,
                                        const std::function<bool()>& giveUp) const {
    if (Buffered()) {
        return true;
    }
    const auto deadline = std::chrono::steady_clock::now() + idle;
    while (!giveUp() && std::chrono::steady_clock::now() < deadline) {
        if (WaitFor(POLLIN, kStopCheckInterval)) {
            return true;
        }
        // WaitFor also returns false on stopping; checking here ends the wait at once instead of
        // after the deadline.
        if (stopping_) {
            return false;
        }
    }
    return false;
}

// Bytes already pulled into buffer_ do not show in poll, so the buffer is checked first.
bool ConnectionStream::is_readable() const {
    return Buffered() || WaitFor(POLLIN, kReadTimeout);
}

// A dropped stream reports itself writable so the library goes on writing into write's discard.
bool ConnectionStream::is_writable() const {
    return dropped_ || WaitFor(POLLOUT, kWriteTimeout);
}

// Refills the 4096-byte buffer only when it is empty, with a single recv. It returns 0 on the
// client's close and -1 on error or time-out. For example, 1000 bytes received and reads of 256
// return 256, 256, 256 and 232 with no further recv.
ssize_t ConnectionStream::read(char* ptr, size_t size) {
    if (!Buffered()) {
        if (!WaitFor(POLLIN, kReadTimeout)) {
            return -1;
        }
        const ssize_t received = recv(socket_, buffer_, sizeof buffer_, 0);
        if (received <= 0) {
            return received;
        }
        received_ += static_cast<std::uint64_t>(received);
        bufferStart_ = 0;
        bufferEnd_ = static_cast<size_t>(received);
    }
    const size_t count = std::min(size, bufferEnd_ - bufferStart_);
    std::memcpy(ptr, buffer_ + bufferStart_, count);
    bufferStart_ += count;
    return static_cast<ssize_t>(count);
}

// After Drop, every byte is reported written but none is sent, so the client gets no response at
// all.
ssize_t ConnectionStream::write(const char* ptr, size_t size) {
    if (dropped_) {
        return static_cast<ssize_t>(size);
    }
    if (!WaitFor(POLLOUT, kWriteTimeout)) {
        return -1;
    }
    // MSG_NOSIGNAL: a client that hung up must not end the process with SIGPIPE.
    const ssize_t written = send(socket_, ptr, size, MSG_NOSIGNAL);
    // send may write fewer than size bytes or fail; only bytes actually sent are counted.
    if (written > 0) {
        sent_ += static_cast<std::uint64_t>(written);
    }
    return written;
}

void ConnectionStream::get_remote_ip_and_port(std::string& ip, int& port) const {
    AddressOf(socket_, true, ip, port);
}

void ConnectionStream::get_local_ip_and_port(std::string& ip, int& port) const {
    AddressOf(socket_, false, ip, port);
}

Listener::Listener(const std::atomic<bool>& stopping) : stopping_(stopping) {
    // Makes the library run connections on CountingPool, which shares accepted_ and starved_ with
    // this listener.
    new_task_queue = [this] { return new CountingPool(accepted_, starved_); };
    // What the answers' Keep-Alive header says.
    set_keep_alive_timeout(kIdleTime.count());
    set_keep_alive_max_count(kRequestsPerConnection);
}

void Listener::WidenBacklog() {
    ::listen(svr_sock_, SOMAXCONN);
}

// Ended connections' segments are added to endedSegments_ under the same lock that removes them
// from open_, so a connection that closes meanwhile is counted exactly once.
TrafficCount Listener::Traffic() const {
    TrafficCount count;
    count.connections = accepted_;
    count.bytesReceived = received_;
    count.bytesSent = sent_;
    std::lock_guard lock(openMutex_);
    count.segments = endedSegments_;
    for (const int socket : open_) {
        count.segments += TcpSegmentsOf(socket);
    }
    return count;
}

// TCP_NODELAY sends small writes, such as trickled bytes or the headers before a stall, at once
// instead of letting them be coalesced.
bool Listener::process_and_close_socket(socket_t sock) {
    const int on = 1;
    setsockopt(sock, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    std::list<int>::iterator self;
    {
        std::lock_guard lock(openMutex_);
        // Keeps the list iterator so the socket can be erased later; list iterators stay valid
        // while other connections come and go.
        self = open_.insert(open_.end(), sock);
    }
    ConnectionStream stream(sock, stopping_, received_, sent_);
    // Numbers run 1, 2, 3 in the order connections begin to be served.
    stream.SetNumber(++lastNumber_);
    Serve(stream);
    {
        std::lock_guard lock(openMutex_);
        // Segments are read before the socket is closed, while it can still be queried.
        endedSegments_ += TcpSegmentsOf(sock);
        open_.erase(self);
    }
    ::shutdown(sock, SHUT_RDWR);
    ::close(sock);
    return true;
}

// Only the second and later requests wait for their start; the first is read at once. The 1000th
// request is flagged as the last to process_request. The loop ends on a failed request, the
// client's close, a drop, or CloseAfterAnswer.
void Listener::Serve(ConnectionStream& stream) {
    for (std::size_t served = 0; served < kRequestsPerConnection && !stopping_; ++served) {
        if (served > 0 && !stream.AwaitNextRequest(kIdleTime, [this] { return starved_.load(); })) {
            return;
        }
        const bool last = served + 1 == kRequestsPerConnection;
        bool clientClosed = false;
        // Moves a pending DropNextRequest onto this request.
        stream.StartRequest(served);
        stream.MakeCurrent();
        const bool answered = process_request(stream, last, clientClosed, [](httplib::Request&) {});
        // The stream is a local of process_and_close_socket; clearing the pointer keeps this
        // thread's next handler from seeing it.
        ConnectionStream::ClearCurrent();
        if (!answered || clientClosed || stream.dropped() || stream.closingAfterAnswer()) {
            return;
        }
    }
}

}  // namespace kestrova
