#pragma once

#include <QString>
#include <ostream>

// GoogleTest prints QStrings (and lists of them) as text instead of raw bytes.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}
QT_END_NAMESPACE
