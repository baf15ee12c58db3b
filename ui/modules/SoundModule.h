#pragma once

#include "ui/modules/ModuleEntry.h"

// The seam between the program and its sound module (libkestrova_sound), which the program
// loads once its window has been painted: linked into the program, Qt Multimedia and the audio
// and codec libraries it pulls in would be loaded before main(). Nothing here includes Qt
// Multimedia.
namespace kestrova {

// Plays the new-arrival sound compiled into the program, without waiting for it to end;
// silent where there is no audio device.
class SoundPlayer {
  public:
    virtual ~SoundPlayer() = default;
    virtual void Play() = 0;
};

// The module's table, exported as kestrova_sound_module_v1.
struct SoundModuleTable {
    static constexpr const char* kSymbol = "kestrova_sound_module_v1";
    static constexpr std::uint32_t kInterface = 1;
    static constexpr const char* kWhat = "sound";

    ModuleStamp stamp;
    SoundPlayer* (*makeSoundPlayer)();  // the program deletes the player
};

}  // namespace kestrova
