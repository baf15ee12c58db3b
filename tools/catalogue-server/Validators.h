#pragma once

#include <ctime>
#include <optional>
#include <string>
#include <string_view>

namespace kestrova {

// What the server says of one version of a document so that a client can ask whether it
// changed: an entity tag that changes with every byte of the document, and the time of its
// last change, as a stock web server sends them for static files.
struct DocumentValidators {
    std::string etag;          // quoted, e.g. "\"9f3c61a0b2d4e7f1-2d\""
    std::time_t lastModified;  // whole seconds
};

DocumentValidators ValidatorsOf(std::string_view document, std::time_t lastModified);

// "Sun, 06 Nov 1994 08:49:37 GMT" (the IMF-fixdate of HTTP).
std::string HttpDate(std::time_t time);
// Reads an IMF-fixdate; nullopt for anything else (the obsolete formats included).
std::optional<std::time_t> ReadHttpDate(std::string_view text);

// Whether a GET or HEAD with these request headers (empty when absent) is answered 304 Not
// Modified, by the rules of HTTP: If-None-Match, when present, decides alone ("*" or any listed
// tag equal to ours, weak tags compared by their opaque part); otherwise If-Modified-Since
// holds when it is a valid date no earlier than the last change.
bool IsNotModified(const DocumentValidators& validators, std::string_view ifNoneMatch,
                   std::string_view ifModifiedSince);

}  // namespace kestrova
