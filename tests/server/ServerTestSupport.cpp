/*
 * Client-side helpers for server tests. A RawConnection opens a loopback TCP socket and sends the
 * request bytes at once. It then appends whatever the server returns to one buffer, noting when
 * each read came. Receive is the only reader; ReceiveAnswers and Finish call it, then take the
 * buffer apart with ParseResponse into status, lower-cased headers and body. SendRaw and Request
 * read one connection to its end, sending bytes built by RequestText, while ReadFileBytes and
 * Split are small helpers for comparing results.
 */
#include "tests/server/ServerTestSupport.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace kestrova::testing {
namespace {

// Lower-cases byte by byte through unsigned char, so bytes above 0x7F reach tolower as valid
// values.
std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

void ParseResponse(RawReply& reply) {
    // Leaves status 0, headers empty and body empty unless the bytes start with "HTTP/" and hold a
    // complete header block.
    const std::size_t headerEnd = reply.bytes.find("\r\n\r\n");
    if (reply.bytes.rfind("HTTP/", 0) != 0 || headerEnd == std::string::npos)
        return;
    const std::string head = reply.bytes.substr(0, headerEnd);
    reply.body = reply.bytes.substr(headerEnd + 4);
    const std::size_t space = head.find(' ');
    // atoi stops at the next space, so "HTTP/1.1 200 OK" gives 200.
    reply.status = std::atoi(head.c_str() + space + 1);
    std::size_t lineStart = head.find("\r\n");
    // Walks the header lines after the status line; the last line has no CR LF, so lineEnd is npos
    // and substr takes the rest, which also ends the loop.
    while (lineStart != std::string::npos) {
        lineStart += 2;
        const std::size_t lineEnd = head.find("\r\n", lineStart);
        const std::string line = head.substr(lineStart, lineEnd - lineStart);
        const std::size_t colon = line.find(':');
        if (colon != std::string::npos) {
            // Leading spaces of the value are skipped; a name seen twice keeps its last value.
            const std::size_t value = line.find_first_not_of(' ', colon + 1);
            reply.headers[Lower(line.substr(0, colon))] =
                value == std::string::npos ? "" : line.substr(value);
        }
        lineStart = lineEnd;
    }
}

}  // namespace

// Returns an empty string for a missing header, so callers cannot tell it from an empty value
// without HasHeader.
std::string RawReply::Header(const std::string& lowerName) const {
    const auto found = headers.find(lowerName);
    return found == headers.end() ? std::string() : found->second;
}

RawConnection::RawConnection(std::uint16_t port, const std::string& request)
    : socket_(socket(AF_INET, SOCK_STREAM, 0)), start_(std::chrono::steady_clock::now()) {
    if (socket_ < 0)
        throw std::runtime_error("socket failed");
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // The socket is closed before throwing because a constructor that throws never runs the
    // destructor.
    if (connect(socket_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        const int error = errno;
        close(socket_);
        throw std::runtime_error(std::string("connect failed: ") + std::strerror(error));
    }
    // MSG_NOSIGNAL keeps a send to a closed peer from raising SIGPIPE in the test process.
    send(socket_, request.data(), request.size(), MSG_NOSIGNAL);
}

void RawConnection::Send(const std::string& request) {
    send(socket_, request.data(), request.size(), MSG_NOSIGNAL);
}

std::vector<RawReply> RawConnection::ReceiveAnswers(std::size_t count,
                                                    std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    // Each round re-parses the whole buffer from its start, so the returned vector holds only
    // complete answers taken in order.
    while (true) {
        std::vector<RawReply> answers;
        std::size_t at = 0;
        while (answers.size() < count) {
            const std::size_t headerEnd = bytes_.find("\r\n\r\n", at);
            if (headerEnd == std::string::npos)
                break;
            RawReply head;
            head.bytes = bytes_.substr(at, headerEnd + 4 - at);
            // The head alone is parsed first, just to learn the body length before checking
            // whether that many bytes have come.
            ParseResponse(head);
            // A 304 has no body whatever its Content-Length says; a missing header gives strtoull
            // an empty string and so 0. For a head ending at offset 40 with Content-Length 10, the
            // answer is complete once the buffer holds 54 bytes.
            const std::size_t length =
                head.status == 304
                    ? 0
                    : std::strtoull(head.Header("content-length").c_str(), nullptr, 10);
            if (bytes_.size() < headerEnd + 4 + length)
                break;
            RawReply answer;
            answer.bytes = bytes_.substr(at, headerEnd + 4 + length - at);
            ParseResponse(answer);
            answers.push_back(std::move(answer));
            at = headerEnd + 4 + length;
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (answers.size() == count || closedByServer_ || left.count() <= 0)
            return answers;
        // Reads in slices of at most 20 ms, so the loop rechecks the answers soon after new bytes
        // come.
        Receive(std::min(left, std::chrono::milliseconds(20)));
    }
}

RawConnection::~RawConnection() {
    close(socket_);
}

bool RawConnection::Receive(std::chrono::milliseconds wait) {
    if (closedByServer_)
        return false;
    const auto deadline = std::chrono::steady_clock::now() + wait;
    // Polls until the deadline. A poll that times out or fails is retried until no time is left,
    // and a recv of zero or less counts as the server having closed.
    char buffer[8192];
    while (true) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0)
            return true;
        pollfd watched{socket_, POLLIN, 0};
        if (poll(&watched, 1, static_cast<int>(left.count())) <= 0)
            continue;
        const ssize_t received = recv(socket_, buffer, sizeof buffer, 0);
        if (received <= 0) {
            closedByServer_ = true;
            return false;
        }
        bytes_.append(buffer, static_cast<std::size_t>(received));
        // Each entry holds the time since construction and the total bytes received so far, not
        // the size of this read.
        arrivals_.emplace_back(std::chrono::duration_cast<std::chrono::milliseconds>(
                                   std::chrono::steady_clock::now() - start_),
                               bytes_.size());
    }
}

RawReply RawConnection::Finish(std::chrono::milliseconds timeout) {
    // The timeout runs from construction, not from this call, so a connection already past it is
    // not read again.
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        start_ + timeout - std::chrono::steady_clock::now());
    if (left.count() > 0)
        Receive(left);
    RawReply reply;
    reply.bytes = bytes_;
    reply.closedByServer = closedByServer_;
    reply.arrivals = arrivals_;
    reply.elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now() - start_);
    ParseResponse(reply);
    return reply;
}

RawReply SendRaw(std::uint16_t port, const std::string& request,
                 std::chrono::milliseconds timeout) {
    // The temporary connection is closed by its destructor once the reply has been copied out.
    return RawConnection(port, request).Finish(timeout);
}

std::string RequestText(std::uint16_t port, const std::string& method, const std::string& target,
                        const std::string& extraHeaders) {
    return method + " " + target + " HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(port) +
           "\r\nConnection: close\r\n" + extraHeaders + "\r\n";
}

RawReply Request(std::uint16_t port, const std::string& method, const std::string& target,
                 const std::string& extraHeaders, std::chrono::milliseconds timeout) {
    return SendRaw(port, RequestText(port, method, target, extraHeaders), timeout);
}

std::string ReadFileBytes(const std::filesystem::path& path) {
    // A file that cannot be opened reads as an empty string.
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (true) {
        // "a,,b" at ',' gives "a", "" and "b"; an empty text gives one empty field.
        const std::size_t end = text.find(separator, start);
        parts.push_back(text.substr(start, end - start));
        if (end == std::string::npos)
            return parts;
        start = end + 1;
    }
}

}  // namespace kestrova::testing
