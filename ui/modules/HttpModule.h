#pragma once

#include "net/HttpTransport.h"
#include "ui/modules/ModuleEntry.h"

// The seam between the program and its HTTP module (libkestrova_http, libcurl's transport),
// which the program loads on a thread of its own while it builds its window: libcurl pulls in
// some thirty libraries of its own.
namespace kestrova {

// The module's table, exported as kestrova_http_module_v1.
struct HttpModuleTable {
    static constexpr const char* kSymbol = "kestrova_http_module_v1";
    static constexpr std::uint32_t kInterface = 1;
    static constexpr const char* kWhat = "HTTP";

    ModuleStamp stamp;
    HttpTransport* (*makeHttpTransport)();  // the program deletes the transport
};

}  // namespace kestrova
