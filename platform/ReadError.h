#pragma once

#include <stdexcept>
#include <string>

namespace kestrova {

// The one error of the program's error convention: reading a line, field or list entry that
// is not there, or a text that is not a decimal integer. Every event entry point catches it,
// shows its text in the standard error box and returns to the event loop. The text is GBK.
class ReadError : public std::runtime_error {
  public:
    explicit ReadError(const std::string& what) : std::runtime_error(what) {}
};

}  // namespace kestrova
