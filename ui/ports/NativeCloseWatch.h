#pragma once

#include <QAbstractNativeEventFilter>
#include <QObject>
#include <QPointer>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <vector>

namespace kestrova {

// Sees the X window system's close requests (WM_DELETE_WINDOW) for the main window that Qt would
// drop, and hands each to onClose:
// - one addressed to a native window the main window had before it was made again. The web
//   engine makes the main window again when it starts, after the first paint; a close the user
//   asked for meanwhile names the window that went, and Qt finds no window for it;
// - one for the main window or another window watched (the splash) while a modal box stands
//   open, which Qt drops for every window the box blocks.
// Elsewhere than on X it does nothing. GUI thread only.
class NativeCloseWatch : public QObject, public QAbstractNativeEventFilter {
  public:
    NativeCloseWatch(QWidget& window, std::function<void()> onClose);
    // Another window whose close ends the program (the splash), while it lives.
    void AlsoWatch(QWidget* window) { other_ = window; }
    ~NativeCloseWatch() override;
    NativeCloseWatch(const NativeCloseWatch&) = delete;
    NativeCloseWatch& operator=(const NativeCloseWatch&) = delete;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

  private:
    bool WasTheWindow(std::uint32_t nativeWindow) const;
    bool IsWatchedAndBlocked(std::uint32_t nativeWindow) const;

    QWidget& window_;
    QPointer<QWidget> other_;
    std::function<void()> onClose_;
    WId current_ = 0;
    std::vector<WId> former_;
    std::uint32_t protocolsAtom_ = 0;
    std::uint32_t deleteAtom_ = 0;
};

}  // namespace kestrova
