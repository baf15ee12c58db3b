#pragma once

#include <string>

namespace kestrova {

// Opening a downloaded file for the user: with the desktop's default application for its
// type, and only when no application is associated, with an open-with chooser. Every error is
// swallowed; nothing is shown beyond the chooser. The program wires the desktop's opener;
// tests wire a fake that records the paths.
class FileOpenPort {
  public:
    virtual ~FileOpenPort() = default;
    // A native path of an existing file: the file system's bytes (UTF-8 for the program's own
    // downloads; a file of the save folder may be named otherwise).
    virtual void OpenWithDefaultApplication(const std::string& nativePath) = 0;
};

}  // namespace kestrova
