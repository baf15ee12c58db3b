// The sound module: the new-arrival sound played with Qt Multimedia (see SoundModule.h).
#include <QSoundEffect>
#include <QUrl>

#include "ui/modules/ProgramBuild.h"
#include "ui/modules/SoundModule.h"

namespace {

class QtSoundPlayer : public kestrova::SoundPlayer {
  public:
    QtSoundPlayer() { effect_.setSource(QUrl(QStringLiteral("qrc:/sounds/notify.wav"))); }
    void Play() override { effect_.play(); }

  private:
    QSoundEffect effect_;
};

kestrova::SoundPlayer* MakeSoundPlayer() {
    return new QtSoundPlayer;
}

}  // namespace

KESTROVA_MODULE_TABLE kestrova::SoundModuleTable kestrova_sound_module_v1{
    {kestrova::SoundModuleTable::kInterface, kestrova::kProgramBuild}, &MakeSoundPlayer};
