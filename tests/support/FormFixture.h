#pragma once

#include <QApplication>
#include <memory>

#include "tests/support/WindowFixture.h"
#include "ui/window/MainWindow.h"

namespace kestrova::testing {

// The window fixture with the main window on the screen: started up, drawn and shown, its
// software tab made.
class FormFixture : public WindowFixture {
  protected:
    std::unique_ptr<MainWindow> ShowForm() {
        auto form = std::make_unique<MainWindow>(Window());
        state->StartUp();
        form->SyncFromState();
        form->show();
        QApplication::processEvents();
        form->EnsureSoftwareTab();  // as the program does once the window has been painted
        return form;
    }
};

}  // namespace kestrova::testing
