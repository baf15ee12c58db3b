// The sound module: the new-arrival sound played with Qt Multimedia (see SoundModule.h).
#include <QSoundEffect>
#include <QUrl>

#include "ui/modules/SoundModule.h"

namespace {

class QtSoundPlayer : public kestrova::SoundPlayer {
  public:
    QtSoundPlayer() { effect_.setSource(QUrl(QStringLiteral("qrc:/sounds/notify.wav"))); }
    void Play() override { effect_.play(); }

  private:
    QSoundEffect effect_;
};

}  // namespace

extern "C" Q_DECL_EXPORT kestrova::SoundPlayer* kestrova_make_sound_player() {
    return new QtSoundPlayer;
}
