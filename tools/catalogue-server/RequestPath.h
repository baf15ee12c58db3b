#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kestrova {

// Turns a request target as received ("////qv/config.xml?x=1") into the path of a document
// under the served root ("qv/config.xml").
//
// The client builds its URLs as "http://host///" + path, so every request arrives with a run
// of leading slashes; all of them are dropped. The rest is percent-decoded. Anything that
// could reach outside the root is refused (nullopt): a ".." segment, a path that is absolute
// after decoding ("/%2Fetc/passwd"), a backslash (a separator for a Windows server), a NUL
// byte, or a malformed escape.
std::optional<std::string> NormalizeRequestPath(std::string_view target);

// Drops the leading slashes only, for paths given by people (fault keys, control queries).
std::string_view StripLeadingSlashes(std::string_view path);

}  // namespace kestrova
