#pragma once

#include <QAbstractNativeEventFilter>
#include <QObject>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <vector>

namespace kestrova {

// Sees the X window system's close requests (WM_DELETE_WINDOW) for the main window that Qt would
// drop, and hands each to onClose: one addressed to a native window the main window had before
// it was made again. The web engine makes the main window again when it starts, after the first
// paint; a close the user asked for meanwhile names the window that went, and Qt finds no window
// for it. Elsewhere than on X it does nothing. GUI thread only.
class NativeCloseWatch : public QObject, public QAbstractNativeEventFilter {
  public:
    NativeCloseWatch(QWidget& window, std::function<void()> onClose);
    ~NativeCloseWatch() override;
    NativeCloseWatch(const NativeCloseWatch&) = delete;
    NativeCloseWatch& operator=(const NativeCloseWatch&) = delete;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

  private:
    bool WasTheWindow(std::uint32_t nativeWindow) const;

    QWidget& window_;
    std::function<void()> onClose_;
    WId current_ = 0;
    std::vector<WId> former_;
    std::uint32_t protocolsAtom_ = 0;
    std::uint32_t deleteAtom_ = 0;
};

}  // namespace kestrova
