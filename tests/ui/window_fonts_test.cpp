/*
 * Checks the window's fonts in two ways. Captions drawn by a font that does not merge must find
 * every character in that font. Text from outside, whether typed into the search edits or listed
 * from a chosen folder, switches its widget to merging only once a character is missing from its
 * face. The fixture skips when SongtiFont leaves NoFontMerging clear, since then every font merges
 * and neither check would tell anything.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QTabBar>

#include "tests/support/FindWidget.h"
#include "tests/support/FormFixture.h"
#include "tests/support/TemporaryFolder.h"
#include "tests/support/WaitFor.h"
#include "ui/Fonts.h"

namespace kestrova {
namespace {

using testing::Find;

// True when the font may fall back on other fonts for characters it lacks, that is, when
// NoFontMerging is clear.
bool MergesOtherFonts(const QWidget& widget) {
    return !(widget.font().styleStrategy() & QFont::NoFontMerging);
}

class WindowFontsTest : public testing::FormFixture {
  protected:
    WindowFontsTest() {
        Configuration("建筑|jz|.jpg");
        Document("qv/Page0.dat", "0\tA0|甲|2010,1\r\n0\r\n");
        Document("qv/Changer0.dat", "s\r\n1\r\nt\r\n1\r\n");
    }
    void SetUp() override {
        if (!(SongtiFont(12).styleStrategy() & QFont::NoFontMerging)) {
            GTEST_SKIP() << "no Chinese font installed (fonts-noto-cjk): every font merges";
        }
    }
};

// A caption's font draws it alone, so it must hold every character of it: a missing one would
// show as a box.
TEST_F(WindowFontsTest, EveryCaptionOnTheWindowIsInTheFontThatDrawsIt) {
    const auto form = ShowForm();
    int captions = 0;
    const auto check = [&](const QWidget& widget, const QString& text) {
        // Merging widgets can borrow a missing glyph elsewhere, so only non-merging, non-empty
        // captions are counted and checked.
        if (MergesOtherFonts(widget) || text.isEmpty()) {
            return;
        }
        ++captions;
        const QFontMetrics metrics(widget.font());
        // Goes by full code points via toUcs4, so a character outside the basic plane is tested
        // whole rather than as two surrogate halves.
        for (const char32_t c : text.toUcs4()) {
            EXPECT_TRUE(metrics.inFontUcs4(c))
                << "U+" << std::hex << static_cast<unsigned>(c) << " of \"" << text.toStdString()
                << "\" in " << widget.font().family().toStdString();
        }
    };
    for (const QLabel* label : form->window()->findChildren<QLabel*>()) {
        check(*label, label->text());
    }
    for (const QAbstractButton* button : form->window()->findChildren<QAbstractButton*>()) {
        check(*button, button->text());
    }
    for (const QTabBar* bar : form->window()->findChildren<QTabBar*>()) {
        for (int i = 0; i < bar->count(); ++i) {
            check(*bar, bar->tabText(i));
        }
    }
    // Keeps the test from passing with nothing checked, for example if every widget merged or had
    // no text.
    EXPECT_GT(captions, 30) << "the window's captions were looked at";
}

// Text from outside draws on other fonts from the first character its own face lacks (the runic
// letter here), and only then: setting that up costs a start-up several milliseconds.
TEST_F(WindowFontsTest, TextFromOutsideDrawsOnOtherFontsOnlyOnceItNeedsThem) {
    const auto form = ShowForm();
    for (QLineEdit* edit :
         {Find<QLineEdit>(*form, "searchEdit"), Find<QLineEdit>(*form, "softwareSearchEdit")}) {
        // Han and Latin text keeps merging off; the runic U+16A0 turns it on; going back to plain
        // text leaves it on.
        edit->setText(QStringLiteral("图纸 A01"));
        EXPECT_FALSE(MergesOtherFonts(*edit));
        edit->setText(QStringLiteral("图纸 \u16A0"));
        EXPECT_TRUE(MergesOtherFonts(*edit));
        edit->setText(QStringLiteral("A01"));
        EXPECT_TRUE(MergesOtherFonts(*edit)) << "it stays so";
    }

    testing::TemporaryFolder folder;
    folder.Write("A01.jpg", "x");
    // The fake chooser answers with the temporary folder, so the click lists it; the wait pumps
    // events for up to 10 seconds until its single file shows as one row.
    ports.folderChooser.answers = {folder.path().string()};
    Find<QPushButton>(*form, "saveFolderButton")->click();
    const auto pump = [] { QApplication::processEvents(QEventLoop::AllEvents, 20); };
    ASSERT_TRUE(testing::WaitFor(
        [&] { return Find<QTreeView>(*form, "saveFolderFiles")->model()->rowCount() == 1; },
        std::chrono::seconds(10), pump));
    EXPECT_FALSE(MergesOtherFonts(*Find<QTreeView>(*form, "saveFolderFiles")));
    // The new file appears only on disk, so the list must pick it up by itself and then switch to
    // merging within the wait.
    folder.Write("\u16A0.jpg", "x");  // a file named in another script appears
    EXPECT_TRUE(testing::WaitFor(
        [&] { return MergesOtherFonts(*Find<QTreeView>(*form, "saveFolderFiles")); },
        std::chrono::seconds(10), pump));
}

}  // namespace
}  // namespace kestrova
