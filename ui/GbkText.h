#pragma once

#include <QString>
#include <string>
#include <string_view>

#include "platform/GbkCodec.h"

namespace kestrova {

// The edge between the GBK logic and Qt's Unicode widgets.
inline QString ToQt(std::string_view gbk) {
    return QString::fromStdString(GbkToUtf8(gbk));
}
inline std::string FromQt(const QString& text) {
    return Utf8ToGbk(text.toStdString());
}

}  // namespace kestrova
