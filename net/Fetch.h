#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "net/HttpTransport.h"
#include "net/ServerTable.h"
#include "platform/Ports.h"
#include "platform/TextList.h"

namespace kestrova {

struct FetchResult {
    bool ok = false;
    TextList lines;  // the body's lines on success, nothing otherwise
    // A conditional request answered 304 Not Modified: the document is still the version whose
    // validators were sent. ok is then true, with no lines.
    bool notModified = false;
    // Of the attempt that succeeded: the URL it asked, and the ETag, Last-Modified and Date the
    // server sent with this version.
    std::string url;
    CacheValidators validators;
    std::string date;
};

// One GET with a client of its own. Succeeds exactly on a complete response with code 200;
// anything else, including other 2xx codes and no response, is a failure. Never throws for a
// network fault.
//
// A document longer than byteLimit bytes is refused as soon as that is known (its announced
// length, else the bytes received), so no more of it is received or held: the fetch fails with
// ReadError(DocumentTooLargeText(url, byteLimit)), which the event guard reports.
FetchResult FetchDocument(HttpTransport& transport, const std::string& url,
                          std::optional<std::chrono::milliseconds> readTimeout,
                          std::size_t byteLimit);

// "Document larger than <limit> bytes refused: <url>".
std::string DocumentTooLargeText(std::string_view url, std::size_t byteLimit);

// What a failover call needs from its surroundings. ServerIndex is the program's one index of
// the base URL in use; failover only ever raises it.
struct FailoverContext {
    HttpTransport& transport;
    const ServerTable& table;
    std::int32_t& ServerIndex;
    MessagePort& messages;
    ProgramLifetime& lifetime;
};

struct FailoverOptions {
    std::chrono::milliseconds readTimeout;
    bool reportEachAttempt = false;
    std::string_view finalMessage;  // GBK
    std::size_t byteLimit = 0;      // the most bytes the document may have; 0: no bound
    // The longest one attempt may take, however steadily bytes arrive; one that takes longer
    // is a failed attempt. Unset: the transport's minimum rate bounds it.
    std::optional<std::chrono::milliseconds> overallTimeout = {};
    // Each attempt gives way to the window's input (see HttpRequest): a give-way ends the call
    // with TransferGaveWay, no attempt counted as failed and ServerIndex where it is.
    bool givesWayToInput = false;
    // The validators to send with the attempt at a URL, so that the server may answer 304 Not
    // Modified; none when unset or empty. Asked again at each attempt, as failover changes the
    // URL.
    std::function<CacheValidators(std::string_view url)> validatorsFor = {};
};

// Repeats the GET of base URL + path on the following table entries until one answers 200.
// An attempt whose client raised an error (no response, or an error status outside 2xx) shows
// "与#<index>号主机通信失败,尝试连接下一台服务器!" when asked to; an accepted non-200 code
// advances silently. When the entry at index 5 fails, the final message is shown, the program
// is told to end and the result is a failure. One client serves all attempts of a call.
// A document longer than the bound is a failed attempt like any other (the client gives it up
// as soon as the length is known, as an error): a broken server is no reason to stop trying
// the others. An attempt that sent validators and got 304 succeeds as notModified; a 304 to an
// attempt that sent none is a failed attempt like any other code but 200.
FetchResult FetchWithFailover(FailoverContext& context, std::string_view path,
                              const FailoverOptions& options);

// The per-attempt message for an index, GBK.
std::string AttemptFailedMessage(std::int32_t index);

}  // namespace kestrova
