#pragma once

#include <cstddef>
#include <string>

namespace kestrova {

enum class FileRead { Read, Missing, Unreadable };

// Reads a whole file, refusing anything but a regular file of at most maxSize bytes: a path
// naming a device, a FIFO, a folder or a huge file must neither hang nor exhaust the program.
// The type is checked before opening, since opening a FIFO waits for a writer; the open does
// not wait either (O_NONBLOCK), so a FIFO swapped in after the check cannot hang it, and the
// fstat after it then refuses it. A symbolic link to a regular file is read like the file.
// `contents` holds the bytes on Read and is empty otherwise; `error`, when given, receives the
// errno that says why a file was Unreadable (EISDIR, EINVAL for another kind, EFBIG for size).
FileRead ReadRegularFile(const std::string& path, std::size_t maxSize, std::string& contents,
                         int* error = nullptr);

}  // namespace kestrova
