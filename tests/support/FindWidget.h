#pragma once

// The kinds of widget the windows are made of, so that a test can name the one it finds.
#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QString>
#include <QTabWidget>
#include <QTableView>
#include <QTreeView>
#include <QTreeWidget>
#include <QWidget>
#include <stdexcept>
#include <string>

namespace kestrova::testing {

// The widget of the given role (its objectName) anywhere in the top-level window of the one
// given: the main window's status bar, say, belongs to its top-level window, beside the main
// window itself. A widget that is missing, or not of the type asked for, fails the test that
// asked, naming the role.
template <typename Widget = QWidget>
Widget* Find(const QWidget& window, const QString& role) {
    auto* widget = window.window()->findChild<Widget*>(role);
    if (!widget) {
        throw std::runtime_error("no widget named \"" + role.toStdString() + "\" of that type");
    }
    return widget;
}

}  // namespace kestrova::testing
