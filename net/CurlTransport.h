#pragma once

#include <memory>

#include "net/HttpTransport.h"

namespace kestrova {

class CurlHandlePool;

// The libcurl implementation of the transport. Each client owns one easy handle, driven
// through a multi handle so that the read time-out can be measured as time without data at
// millisecond precision (curl's own low-speed limit only has one-second granularity). A client
// takes its handles from the transport's pool and gives them back at its end, so that the next
// client's request goes on the connection they left open (see CurlHandlePool). NewClient() may
// be called on any thread; clients may outlive the transport.
class CurlTransport : public HttpTransport {
  public:
    CurlTransport();
    ~CurlTransport() override;
    std::unique_ptr<HttpClient> NewClient() override;

  private:
    std::shared_ptr<CurlHandlePool> handles_;
};

// The URL as sent on the wire: bytes outside printable ASCII (GBK text in a category
// directory or a file name, blanks, control bytes) are percent-encoded; everything else,
// including the extra slashes of the base URLs, stays as it is.
std::string WireUrl(std::string_view url);

}  // namespace kestrova
