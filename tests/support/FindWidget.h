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

// The window's widget of the given role (its objectName). A widget that is missing, or not
// of the type asked for, fails the test that asked, naming the role.
template <typename Widget = QWidget>
Widget* Find(const QWidget& window, const QString& role) {
    auto* widget = window.findChild<Widget*>(role);
    if (!widget) {
        throw std::runtime_error("no widget named \"" + role.toStdString() + "\" of that type");
    }
    return widget;
}

}  // namespace kestrova::testing
