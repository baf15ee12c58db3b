// Writes the new-arrival sound to the file named on the command line, so that the build can
// compile it into the program as a resource.
#include <cstdio>
#include <fstream>

#include "platform/NotifyWave.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_notify_wave OUTPUT.wav\n");
        return 2;
    }
    const std::string wave = kestrova::MakeNotifyWave();
    std::ofstream out(argv[1], std::ios::binary | std::ios::trunc);
    out.write(wave.data(), static_cast<std::streamsize>(wave.size()));
    return out ? 0 : 1;
}
