#pragma once

#include "net/HttpTransport.h"

namespace kestrova {

// The libcurl implementation of the transport. Each client owns one easy handle, driven
// through a multi handle so that the read time-out can be measured as time without data at
// millisecond precision (curl's own low-speed limit only has one-second granularity).
class CurlTransport : public HttpTransport {
  public:
    CurlTransport();
    std::unique_ptr<HttpClient> NewClient() override;
};

// The URL as sent on the wire: bytes outside printable ASCII (GBK text in a category
// directory or a file name, blanks, control bytes) are percent-encoded; everything else,
// including the extra slashes of the base URLs, stays as it is.
std::string WireUrl(std::string_view url);

}  // namespace kestrova
