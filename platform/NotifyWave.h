#pragma once

#include <string>

namespace kestrova {

// The chime played when a long job (a download batch) finishes: a complete RIFF/WAVE file in
// memory, ready for any player that takes a WAV file. 16-bit PCM stereo at 44,100 frames per
// second, 61,740 frames (1.4 seconds): a soft two-tone bell, 880 Hz then 1320 Hz, each struck
// quickly and dying away, well below full scale and ending in silence so it never clicks.
// The same bytes on every call.
std::string MakeNotifyWave();

}  // namespace kestrova
