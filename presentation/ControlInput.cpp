// The controls' own input: the tabs and the check boxes.
#include "presentation/MainWindowState.h"

namespace kestrova {

void MainWindowState::PageControl1Change(int tabIndex) {
    ActiveTab = tabIndex;
}

void MainWindowState::ChkChineseClick(bool checked) {
    ChkChinese.checked = checked;
}

void MainWindowState::ChkPlaySndClick(bool checked) {
    ChkPlaySnd.checked = checked;
}

}  // namespace kestrova
