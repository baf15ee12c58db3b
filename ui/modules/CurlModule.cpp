// The HTTP module's entry: libcurl's transport (see ModuleHttpTransport.h).
#include "net/CurlTransport.h"

extern "C" __attribute__((visibility("default"))) kestrova::HttpTransport*
kestrova_make_http_transport() {
    return new kestrova::CurlTransport;
}
