#pragma once

#include <QString>
#include <functional>
#include <optional>

namespace kestrova {

// How a view hands a user's action to its panel's handler: the window runs the handler inside
// the event guard, then lets every view draw what changed.
using HandleEvent = std::function<void(const std::function<void()>&)>;

// A panel's change count as a view last drew it, so that the view draws again only what moved.
class DrawnChanges {
  public:
    // True, and remembers the count, when the panel has changed since the last call.
    bool Moved(unsigned changes) {
        if (drawn_ == changes) {
            return false;
        }
        drawn_ = changes;
        return true;
    }
    // The next Moved() is true: the widgets are new, or show the panel in a place of their own.
    void Forget() { drawn_.reset(); }

  private:
    std::optional<unsigned> drawn_;
};

// Gives a widget its role name, by which tests and style rules find it.
template <typename Widget>
Widget* Named(Widget* widget, const char* role) {
    widget->setObjectName(QString::fromLatin1(role));
    return widget;
}

}  // namespace kestrova
