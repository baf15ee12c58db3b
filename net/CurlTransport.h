#pragma once

#include "net/HttpTransport.h"
#include "net/TransferWatch.h"

namespace kestrova {

// The libcurl implementation of the transport. Each client owns one easy handle, driven
// through a multi handle so that the bounds of a request (TransferWatch: the read time-out as
// time without data at millisecond precision, the overall bound, the minimum rate) are kept by
// our own clock; curl's own low-speed limit has one-second granularity and no clock to give.
class CurlTransport : public HttpTransport {
  public:
    // The clock the bounds are measured by: the steady clock unless a test gives a faster one.
    explicit CurlTransport(TransferClock clock = {});
    std::unique_ptr<HttpClient> NewClient() override;

  private:
    TransferClock clock_;
};

// The URL as sent on the wire: bytes outside printable ASCII (GBK text in a category
// directory or a file name, blanks, control bytes) are percent-encoded; everything else,
// including the extra slashes of the base URLs, stays as it is.
std::string WireUrl(std::string_view url);

}  // namespace kestrova
