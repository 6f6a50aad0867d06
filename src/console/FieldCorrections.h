#pragma once

#include "core/FieldFilters.h"

#include <QString>
#include <QStringList>
#include <array>

class QWidget;

// The corrections of the numeric and hexadecimal entry fields: whatever is typed, pasted or
// written into them, characters outside their set go, with one error box to the operator.
namespace fendrik {

inline const QString kDigitsOnlyMessage =
    QStringLiteral("Só é permitido digitar NÚMEROS neste campo !");
inline const QString kHexadecimalOnlyMessage =
    QStringLiteral("Só é permitido digitar CARACTERES HAXADECIMAIS neste campo !");

// What the delay field turns back to when emptied. A delay of 0 is kept as typed: the code that
// waits or polls treats a delay below 1 as 1.
inline const QString kDefaultDelayText = QStringLiteral("500");

// The text without the characters outside the set. When something had to go, the error box is
// shown first and the text is given once the operator has closed it.
QString CorrigeSeTemAlgumaLetra(const QString& texto);
QString HexaCorrigeSeTemAlgumaLetra(const QString& texto);

// One corrected field: the change handler's name, the field's objectName and its set.
struct FieldCorrection {
    const char* handler;
    const char* field;
    FieldCharSet set;
};

// The 45 corrected fields, as they stand on the window: the top bar, then the pages.
inline constexpr char kDelayFieldName[] = "ComboBox9";
extern const std::array<FieldCorrection, 45> kFieldCorrections;

// Binds each corrected field of `form`, found by objectName, to its change handler: an edit
// field (QLineEdit) or the delay field (an editable QComboBox). Gives the names of the fields
// that could not be bound.
QStringList BindFieldCorrections(QWidget* form);

} // namespace fendrik
