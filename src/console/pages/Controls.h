#pragma once

#include <QString>
#include <QStringList>
#include <initializer_list>

class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

// Builders for the window's controls: each control gets its component name as objectName and
// the look and behaviour that its kind has everywhere in the window.
namespace fendrik::controls {

QLabel* Label(QWidget* parent, const char* name, const QString& text);
// TextLine, for a label whose text changes at the wire's pace, stands with the paint pacing in
// console/PaintPacer.h.

// maxLength 0: no limit of our own.
QLineEdit* Edit(QWidget* parent, const char* name, const QString& text, int maxLength);

// Editable, never sorts, never adds a typed text to its items, never completes what is typed.
QComboBox* ComboBox(QWidget* parent, const char* name, const QStringList& items,
                    const QString& text);

QCheckBox* CheckBox(QWidget* parent, const char* name, const QString& text, bool checked);

// BitBtn and Button: push buttons that take the focus.
QPushButton* Button(QWidget* parent, const char* name, const QString& text);

// SpeedButton: a push button that never takes the focus.
QPushButton* SpeedButton(QWidget* parent, const char* name, const QString& text);

// A thin separator line.
QFrame* Separator(QWidget* parent, const char* name, bool vertical = false);

void SetBold(QWidget* widget);

// The operator can type at most `limit` characters into the field.
void SetTypingLimit(QLineEdit* edit, int limit);

// Makes room for the program to write `text` whole into the field, beyond its length limit if
// need be; what the operator types stays bound to the limit. Call just before the write.
void LetProgramWrite(QLineEdit* edit, const QString& text);

// Lower-case letters typed (or pasted) become upper case.
void SetUpperCaseTyping(QLineEdit* edit);

// Each character shows as '*'.
void SetStarEcho(QLineEdit* edit);

// Fixes the width of a field to show `chars` digits.
void SetWidthInDigits(QWidget* widget, int chars);

// Names a page and fills it with its one frame without caption, which holds its controls.
QGroupBox* PageFrame(QWidget* page, const char* pageName, const char* frameName);

// Each widget follows the one before it in the tab order.
void ChainTabOrder(std::initializer_list<QWidget*> widgets);

// "from", "from+step" ... up to "to" inclusive.
QStringList NumberRange(int from, int to, int step);

} // namespace fendrik::controls
