#pragma once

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

using MakeSoundPlayerFunction = SoundPlayer* (*)();
inline constexpr const char* kMakeSoundPlayerSymbol = "kestrova_make_sound_player";

}  // namespace kestrova
