/*
 * Removes characters outside a field's set from the numeric and hexadecimal entry fields, telling
 * the operator once for each wrong entry. BindFieldCorrections walks the table, finds each field
 * on the form by objectName and connects its change signal through Guarded, either to CorrectField
 * or, for the delay combo box, to CorrectDelayField. CorrectField passes the typed text through
 * the public correction functions, which show the error box before they return. It then writes the
 * cleaned text back and moves the cursor to where CursorAfterStrip maps it. The delay field also
 * falls back to its default text when left empty.
 */
#include "console/FieldCorrections.h"

#include "link/HandlerGuard.h"
#include "link/MessageBoxes.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QWidget>

namespace fendrik {

namespace {

constexpr FieldCharSet kDigits = FieldCharSet::Digits;
constexpr FieldCharSet kHex = FieldCharSet::Hexadecimal;

QString Correct(const QString& text, FieldCharSet set) {
    const StrippedText stripped = StripOutsideCharSet(text, set);
    // Only a text that actually lost characters raises a box; a clean text comes back unchanged
    // and silent.
    if (stripped.dropped)
        MostraErro(set == kHex ? kHexadecimalOnlyMessage : kDigitsOnlyMessage);
    return stripped.text;
}

// Runs inside the field's own change signal. The box is up while the field still shows what was
// typed; writing the cleaned text raises the signal once more, and that nested pass finds
// nothing to drop and writes nothing, so one wrong entry gives one box and one change.
void CorrectField(QLineEdit* field, FieldCharSet set) {
    const QString typed = field->text();
    // Taken before the box opens, so the cursor is mapped from the text as typed, not from
    // whatever the field holds afterwards.
    const int cursor = field->cursorPosition();
    // QPointer becomes null if the field is destroyed while the box's event loop runs.
    QPointer<QLineEdit> guard(field);
    const QString corrected =
        set == kHex ? HexaCorrigeSeTemAlgumaLetra(typed) : CorrigeSeTemAlgumaLetra(typed);
    // The box runs the event loop: the window may have gone meanwhile.
    if (!guard || field->text() == corrected)
        return;
    // This raises textChanged again; the nested pass finds nothing to drop, so it returns without
    // a box.
    field->setText(corrected);
    // setText can leave a different text, for example one cut to the field's maximum length; the
    // mapped cursor then does not apply.
    if (field->text() == corrected)
        field->setCursorPosition(CursorAfterStrip(typed, cursor, set));
}

// The delay combo box is corrected as a digits field through its line edit, then refilled when
// empty.
void CorrectDelayField(QComboBox* delay) {
    QPointer<QComboBox> guard(delay);
    // lineEdit() gives null for a non-editable combo box, so such a box gets no character
    // correction.
    if (QLineEdit* edit = delay->lineEdit())
        CorrectField(edit, kDigits);
    // Checked after the correction, which may have emptied the field or closed the window:
    // backspacing "250" away leaves "" and the field at once shows "500".
    if (guard && delay->currentText().isEmpty())
        delay->setEditText(kDefaultDelayText);
}

} // namespace

QString CorrigeSeTemAlgumaLetra(const QString& texto) {
    return Correct(texto, kDigits);
}

QString HexaCorrigeSeTemAlgumaLetra(const QString& texto) {
    return Correct(texto, kHex);
}

// BindFieldCorrections reads only each row's field name and set; the handler name is not used
// there.
const std::array<FieldCorrection, 45> kFieldCorrections = {{
    {"Edit1Change", "Edit1", kDigits},
    {"Edit3Change", "Edit3", kDigits},
    {"Edit18Change", "Edit18", kDigits},
    {"Edit19Change", "Edit19", kDigits},
    {"ComboBox9Change", kDelayFieldName, kDigits},
    {"Edit5Change", "Edit5", kDigits},
    {"Edit6Change", "Edit6", kDigits},
    {"Edit7Change", "Edit7", kDigits},
    {"Edit8Change", "Edit8", kDigits},
    {"Edit9Change", "Edit9", kDigits},
    {"Edit10Change", "Edit10", kDigits},
    {"Edit11Change", "Edit11", kDigits},
    {"Edit12Change", "Edit12", kDigits},
    {"Edit20Change", "Edit20", kDigits},
    {"Edit2Change", "Edit2", kDigits},
    {"Edit21Change", "Edit21", kDigits},
    {"Edit22Change", "Edit22", kDigits},
    {"Edit23Change", "Edit23", kDigits},
    {"Edit24Change", "Edit24", kDigits},
    {"Edit25Change", "Edit25", kDigits},
    {"Edit26Change", "Edit26", kDigits},
    {"Edit27Change", "Edit27", kDigits},
    {"Edit16Change", "Edit16", kDigits},
    {"Edit17Change", "Edit17", kDigits},
    {"Edit29Change", "Edit29", kDigits},
    {"Edit40Change", "Edit40", kDigits},
    {"Edit42Change", "Edit42", kDigits},
    {"Edit43Change", "Edit43", kDigits},
    {"Edit44Change", "Edit44", kDigits},
    {"Edit45Change", "Edit45", kDigits},
    {"Edit46Change", "Edit46", kDigits},
    {"Edit47Change", "Edit47", kDigits},
    {"Edit48Change", "Edit48", kDigits},
    {"Edit49Change", "Edit49", kDigits},
    {"Edit4Change", "Edit4", kDigits},
    {"Edit13Change", "Edit13", kDigits},
    {"Edit14Change", "Edit14", kDigits},
    {"Edit15Change", "Edit15", kDigits},
    {"Edit41Change", "Edit41", kDigits},
    {"Edit50Change", "Edit50", kDigits},
    {"Edit51Change", "Edit51", kDigits},
    {"Edit52Change", "Edit52", kDigits},
    {"Edit53Change", "Edit53", kDigits},
    {"Edit54Change", "Edit54", kHex},
    {"Edit55Change", "Edit55", kHex},
}};

QStringList BindFieldCorrections(QWidget* form) {
    QStringList unbound;
    for (const FieldCorrection& row : kFieldCorrections) {
        const QString name = QString::fromLatin1(row.field);
        if (name == QLatin1String(kDelayFieldName)) {
            auto* delay = form->findChild<QComboBox*>(name);
            // A non-editable combo box has no edit text to correct, so it is reported as unbound
            // rather than connected.
            if (delay == nullptr || !delay->isEditable()) {
                unbound << name;
                continue;
            }
            // The field itself is the connection's context object, so the connection goes away
            // with the field.
            QObject::connect(delay, &QComboBox::editTextChanged, delay,
                             Guarded([delay] { CorrectDelayField(delay); }));
            continue;
        }
        auto* field = form->findChild<QLineEdit*>(name);
        if (field == nullptr) {
            unbound << name;
            continue;
        }
        const FieldCharSet set = row.set;
        QObject::connect(field, &QLineEdit::textChanged, field,
                         Guarded([field, set] { CorrectField(field, set); }));
    }
    // Empty when every listed field was found and connected.
    return unbound;
}

} // namespace fendrik
