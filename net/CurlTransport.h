#pragma once

#include <memory>

#include "net/HttpTransport.h"
#include "net/TransferWatch.h"

namespace kestrova {

class CurlHandlePool;

// The libcurl implementation of the transport. Each client owns one easy handle, driven
// through a multi handle so that the bounds of a request (TransferWatch: the read time-out as
// time without data at millisecond precision, the overall bound, the minimum rate) are kept by
// our own clock; curl's own low-speed limit has one-second granularity and no clock to give.
// A client takes its handles from the transport's pool and gives them back at its end, so that
// the next client's request goes on the connection they left open (see CurlHandlePool).
// NewClient() may be called on any thread; clients may outlive the transport.
class CurlTransport : public HttpTransport {
  public:
    // The clock the bounds are measured by: the steady clock unless a test gives a faster one.
    explicit CurlTransport(TransferClock clock = {});
    ~CurlTransport() override;
    CurlTransport(const CurlTransport&) = delete;
    CurlTransport& operator=(const CurlTransport&) = delete;
    std::unique_ptr<HttpClient> NewClient() override;

  private:
    TransferClock clock_;
    std::shared_ptr<CurlHandlePool> handles_;
};

// The URL as sent on the wire: bytes outside printable ASCII (GBK text in a category
// directory or a file name, blanks, control bytes) are percent-encoded; everything else,
// including the extra slashes of the base URLs, stays as it is.
std::string WireUrl(std::string_view url);

}  // namespace kestrova
