// The controls' own input: tabs, check boxes, search texts and the search list's selection.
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

void MainWindowState::SearchTextsTyped(std::string edit1, std::string edit2) {
    Edit1Text = std::move(edit1);
    Edit2Text = std::move(edit2);
}

void MainWindowState::SoftSearchListSelect(std::optional<std::size_t> row) {
    SoftSearchListSelected = row;
}

}  // namespace kestrova
