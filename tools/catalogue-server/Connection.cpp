#include "tools/catalogue-server/Connection.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>

namespace kestrova {
namespace {

constexpr std::chrono::milliseconds kReadTimeout{5000};
constexpr std::chrono::milliseconds kWriteTimeout{5000};
constexpr std::chrono::milliseconds kStopCheckInterval{50};
// Stalled and delayed answers each hold a thread; leave room for a test to stall several
// documents and still fetch the others.
constexpr std::size_t kConnectionThreads = 16;

thread_local ConnectionStream* currentConnection = nullptr;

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

}  // namespace

ConnectionStream::ConnectionStream(int socket, const std::atomic<bool>& stopping)
    : socket_(socket), stopping_(stopping) {}

ConnectionStream* ConnectionStream::Current() {
    return currentConnection;
}
void ConnectionStream::MakeCurrent() {
    currentConnection = this;
}
void ConnectionStream::ClearCurrent() {
    currentConnection = nullptr;
}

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

bool ConnectionStream::is_readable() const {
    return bufferStart_ < bufferEnd_ || WaitFor(POLLIN, kReadTimeout);
}

bool ConnectionStream::is_writable() const {
    return dropped_ || WaitFor(POLLOUT, kWriteTimeout);
}

ssize_t ConnectionStream::read(char* ptr, size_t size) {
    if (bufferStart_ == bufferEnd_) {
        if (!WaitFor(POLLIN, kReadTimeout)) {
            return -1;
        }
        const ssize_t received = recv(socket_, buffer_, sizeof buffer_, 0);
        if (received <= 0) {
            return received;
        }
        bufferStart_ = 0;
        bufferEnd_ = static_cast<size_t>(received);
    }
    const size_t count = std::min(size, bufferEnd_ - bufferStart_);
    std::memcpy(ptr, buffer_ + bufferStart_, count);
    bufferStart_ += count;
    return static_cast<ssize_t>(count);
}

ssize_t ConnectionStream::write(const char* ptr, size_t size) {
    if (dropped_) {
        return static_cast<ssize_t>(size);
    }
    if (!WaitFor(POLLOUT, kWriteTimeout)) {
        return -1;
    }
    // MSG_NOSIGNAL: a client that hung up must not end the process with SIGPIPE.
    return send(socket_, ptr, size, MSG_NOSIGNAL);
}

void ConnectionStream::get_remote_ip_and_port(std::string& ip, int& port) const {
    AddressOf(socket_, true, ip, port);
}

void ConnectionStream::get_local_ip_and_port(std::string& ip, int& port) const {
    AddressOf(socket_, false, ip, port);
}

Listener::Listener(const std::atomic<bool>& stopping) : stopping_(stopping) {
    new_task_queue = [] { return new httplib::ThreadPool(kConnectionThreads); };
}

void Listener::WidenBacklog() {
    ::listen(svr_sock_, SOMAXCONN);
}

bool Listener::process_and_close_socket(socket_t sock) {
    const int on = 1;
    setsockopt(sock, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    ConnectionStream stream(sock, stopping_);
    stream.MakeCurrent();
    bool connectionClosed = false;
    const bool ok = process_request(stream, /*close_connection=*/true, connectionClosed,
                                    [](httplib::Request&) {});
    ConnectionStream::ClearCurrent();
    ::shutdown(sock, SHUT_RDWR);
    ::close(sock);
    return ok;
}

}  // namespace kestrova
