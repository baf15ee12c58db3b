#pragma once

#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace kestrova {

// A misbehaviour the server plays for one document path, to exercise the client's handling of
// broken servers. The parts combine in this order: wait delayMs, then either drop the
// connection, or answer (with status/body/headers when status is set, else with the document),
// repeating the body without end when endless is set, sending the body one byte every
// trickleMs when that is set and, when stallAfter is set, stopping after that many body bytes;
// with closeAfter the connection ends once the answer is out.
struct Fault {
    // 0 = answer with the document as usual.
    int status = 0;
    std::string body;
    std::vector<std::pair<std::string, std::string>> headers;

    int delayMs = 0;

    // -1 = no stall. Otherwise the status line, the headers (with the full Content-Length) and
    // this many body bytes are sent; then nothing more for stallMs (or until the server
    // stops), and the connection is closed.
    int stallAfter = -1;
    int stallMs = 0;

    // 0 = no trickle. Otherwise the status line and the headers (with the full Content-Length)
    // go out at once, then each body byte after a pause of trickleMs: the connection is never
    // silent for longer, so a client's silence time-out does not fire however long the whole
    // body takes.
    int trickleMs = 0;

    // Close the connection without a byte of response. A client may send a request that a
    // connection it kept dropped once more on a new connection by itself (libcurl does), as a
    // server's close of an idle connection looks the same; so a drop on a connection that has
    // carried answers before does not count against times, and the client's next try meets
    // it again.
    bool drop = false;

    // Send the body over and over, with no end and no Content-Length (chunked transfer
    // encoding), as a broken or hostile server may; an empty body repeats one byte. It goes
    // as fast as the client reads (one byte per pause with a trickle) until the client hangs
    // up, a stall cuts it or the server stops.
    bool endless = false;

    // Close the connection after the answer, though the answer said nothing of it (it carries
    // no "Connection: close"), as a server does whose keep-alive time ran out: at once, or
    // when the client's next request on it arrives, which then gets no answer (the server's
    // close crossing the client's request). A client that kept the connection must open a new
    // one for its next request, or send that request again on a new one.
    bool closeAfter = false;
    bool closeAtNextRequest = false;

    // How many of the next matching requests get the fault; -1 = every one.
    int times = -1;

    // Chained setters, e.g. Fault().Answer(503, "busy").Delay(200).Times(1).
    Fault& Answer(int statusCode, std::string answerBody = {}) {
        status = statusCode;
        body = std::move(answerBody);
        return *this;
    }
    Fault& Header(std::string name, std::string value) {
        headers.emplace_back(std::move(name), std::move(value));
        return *this;
    }
    Fault& Delay(int milliseconds) {
        delayMs = milliseconds;
        return *this;
    }
    Fault& Stall(int afterBytes, int milliseconds) {
        stallAfter = afterBytes;
        stallMs = milliseconds;
        return *this;
    }
    Fault& Trickle(int milliseconds) {
        trickleMs = milliseconds;
        return *this;
    }
    Fault& Drop() {
        drop = true;
        return *this;
    }
    Fault& Endless() {
        endless = true;
        return *this;
    }
    Fault& CloseAfter() {
        closeAfter = true;
        return *this;
    }
    Fault& CloseAtNextRequest() {
        closeAtNextRequest = true;
        return *this;
    }
    Fault& Times(int count) {
        times = count;
        return *this;
    }
};

// The faults by normalized path ("qv/config.xml"). Safe to use from the server's threads.
class FaultTable {
  public:
    void Set(const std::string& path, Fault fault);
    void Clear();

    // The fault for one request to path, counting it against the fault's times (a drop on a
    // reused connection excepted, see Fault::drop): the fault is forgotten once its last time
    // is used.
    std::optional<Fault> Take(const std::string& path, bool reusedConnection = false);

  private:
    std::mutex mutex_;
    std::map<std::string, Fault> faults_;
};

}  // namespace kestrova
