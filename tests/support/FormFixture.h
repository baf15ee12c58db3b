#pragma once

#include <QApplication>
#include <memory>

#include "tests/support/WindowFixture.h"
#include "ui/window/MainWindow.h"
#include "ui/window/TopLevelWindow.h"

namespace kestrova::testing {

// The window fixture with the main window on the screen: started up, drawn and shown, its
// software tab made. The main window fills the fixture's top-level window (form->window()).
class FormFixture : public WindowFixture {
  protected:
    std::unique_ptr<MainWindow> ShowForm() {
        auto form = std::make_unique<MainWindow>(topLevel, Window());
        state->StartUp();
        form->SyncFromState();
        topLevel.show();
        QApplication::processEvents();
        form->EnsureSoftwareTab();  // as the program does once the window has been painted
        return form;
    }

    TopLevelWindow topLevel;  // outlives the main window that a test holds
};

}  // namespace kestrova::testing
