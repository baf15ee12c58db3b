#include "ui/Fonts.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QStringList>

namespace kestrova {

namespace {

// A font's families as this desktop has them, in the order asked for, and whether the first of
// them writes Chinese. Such a font needs no glyphs merged in from other fonts: merging asks
// fontconfig for fallback fonts and opens them, the larger part of the cost of a font's first
// use, and the window uses about a dozen fonts before it shows.
struct FontChoice {
    QStringList families;
    bool writesChinese = false;
};

FontChoice Choose(const QStringList& wanted) {
    FontChoice choice;
    const QStringList installed = QFontDatabase::families();
    for (const QString& family : wanted) {
        if (installed.contains(family)) {
            choice.families << family;
        }
    }
    choice.writesChinese =
        !choice.families.isEmpty() && QFontDatabase::writingSystems(choice.families.first())
                                          .contains(QFontDatabase::SimplifiedChinese);
    if (choice.families.isEmpty()) {
        choice.families = wanted;  // none installed: the desktop's own substitutes decide
    }
    return choice;
}

QFont MakeFont(const FontChoice& choice, int pixelHeight, bool bold) {
    QFont font;
    font.setFamilies(choice.families);
    font.setPixelSize(pixelHeight);
    font.setBold(bold);
    if (choice.writesChinese) {
        font.setStyleStrategy(QFont::NoFontMerging);
    }
    return font;
}

}  // namespace

QFont SongtiFont(int pixelHeight, bool bold) {
    static const FontChoice songti = Choose(
        {QStringLiteral("SimSun"), QStringLiteral("NSimSun"), QStringLiteral("Noto Serif CJK SC"),
         QStringLiteral("Noto Sans CJK SC"), QStringLiteral("WenQuanYi Micro Hei")});
    return MakeFont(songti, pixelHeight, bold);
}

void FillInWhenMissing(QWidget& widget, const QString& text) {
    QFont font = widget.font();
    if (!(font.styleStrategy() & QFont::NoFontMerging)) {
        return;  // other fonts fill in already
    }
    const QFontMetrics metrics(font);
    for (const char32_t c : text.toUcs4()) {
        if (!metrics.inFontUcs4(c)) {
            font.setStyleStrategy(QFont::PreferDefault);
            widget.setFont(font);
            return;
        }
    }
}

QFont SansFont(int pixelHeight, bool bold) {
    static const FontChoice sans =
        Choose({QStringLiteral("Microsoft Sans Serif"), QStringLiteral("Noto Sans CJK SC"),
                QStringLiteral("WenQuanYi Micro Hei"), QStringLiteral("DejaVu Sans")});
    return MakeFont(sans, pixelHeight, bold);
}

}  // namespace kestrova
