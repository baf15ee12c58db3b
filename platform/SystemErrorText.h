#pragma once

#include <string>

namespace kestrova {

// The C library's text for an errno value ("No such file or directory"), in the native encoding;
// "Unknown error N" for a value it does not know. Unlike std::strerror, whose text for an unknown
// value may sit in a buffer that another thread's call overwrites, it may be called on any thread.
std::string SystemErrorText(int error);

}  // namespace kestrova
