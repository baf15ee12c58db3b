#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QTabBar>

#include "tests/support/FormFixture.h"
#include "ui/Fonts.h"

namespace kestrova {
namespace {

bool MergesOtherFonts(const QWidget& widget) {
    return !(widget.font().styleStrategy() & QFont::NoFontMerging);
}

class WindowFontsTest : public testing::FormFixture {
  protected:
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
        if (MergesOtherFonts(widget) || text.isEmpty()) {
            return;
        }
        ++captions;
        const QFontMetrics metrics(widget.font());
        for (const char32_t c : text.toUcs4()) {
            EXPECT_TRUE(metrics.inFontUcs4(c))
                << "U+" << std::hex << static_cast<unsigned>(c) << " of \"" << text.toStdString()
                << "\" in " << widget.font().family().toStdString();
        }
    };
    for (const QLabel* label : form->findChildren<QLabel*>()) {
        check(*label, label->text());
    }
    for (const QAbstractButton* button : form->findChildren<QAbstractButton*>()) {
        check(*button, button->text());
    }
    for (const QTabBar* bar : form->findChildren<QTabBar*>()) {
        for (int i = 0; i < bar->count(); ++i) {
            check(*bar, bar->tabText(i));
        }
    }
    EXPECT_GT(captions, 30) << "the window's captions were looked at";
}

TEST_F(WindowFontsTest, TextFromOutsideTheCatalogueMayDrawOnOtherFonts) {
    const auto form = ShowForm();
    EXPECT_FALSE(MergesOtherFonts(*form->lblNews));
    for (const QWidget* outside :
         {static_cast<QWidget*>(form->EdtSavePath), static_cast<QWidget*>(form->Edit1),
          static_cast<QWidget*>(form->Edit2), static_cast<QWidget*>(form->FileView)}) {
        EXPECT_TRUE(MergesOtherFonts(*outside)) << outside->metaObject()->className();
    }
}

}  // namespace
}  // namespace kestrova
