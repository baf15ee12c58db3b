#pragma once

#include <QDialog>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <vector>

#include "presentation/EventGuard.h"
#include "zone/ZoneLogin.h"

namespace kestrova {

// The zone's login dialog "登陆专区": a name, a password and the code it shows. Its rules live
// in ZoneLoginState; this window shows them. Made new for each use, so each showing has a new
// code, and destroyed with the password it held.
class ZoneLoginDialog : public QDialog {
  public:
    ZoneLoginDialog(QWidget* owner, ZoneLoginPorts ports, EventGuard& guard,
                    std::vector<TextList>& zoneLists);

    // The registered or logged-in user after the dialog ended with Accepted.
    const std::string& User() const { return state_.User(); }

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    QLabel* userNameLabel_;
    QLabel* passwordLabel_;
    QLabel* codeLabel_;
    QLineEdit* userNameEdit_;
    QLineEdit* passwordEdit_;
    QLineEdit* codeEdit_;
    QLabel* codeShown_;
    QFrame* divider_;
    QPushButton* okButton_;
    QPushButton* cancelButton_;
    void BitBtn1Click();

    ZoneLoginState state_;
    EventGuard& guard_;
    std::vector<TextList>& zoneLists_;
};

}  // namespace kestrova
