#include "console/pages/Controls.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QValidator>

namespace fendrik::controls {

namespace {

// Validators may rewrite what is typed or pasted before the field takes it; this one turns
// letters into upper case one for one, so lengths and the cursor stay put.
class UpperCaseValidator : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& input, int&) const override {
        for (QChar& c : input)
            c = c.toUpper();
        return Acceptable;
    }
};

} // namespace

QLabel* Label(QWidget* parent, const char* name, const QString& text) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setTextFormat(Qt::PlainText);
    return label;
}

QLineEdit* Edit(QWidget* parent, const char* name, const QString& text, int maxLength) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    if (maxLength > 0)
        edit->setMaxLength(maxLength);
    edit->setText(text);
    return edit;
}

QComboBox* ComboBox(QWidget* parent, const char* name, const QStringList& items,
                    const QString& text) {
    auto* combo = new QComboBox(parent);
    combo->setObjectName(QString::fromLatin1(name));
    combo->setEditable(true);
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->setCompleter(nullptr);
    combo->setMaxVisibleItems(8);
    combo->addItems(items);
    const int index = items.indexOf(text);
    if (index >= 0)
        combo->setCurrentIndex(index);
    else
        combo->setEditText(text);
    return combo;
}

QCheckBox* CheckBox(QWidget* parent, const char* name, const QString& text, bool checked) {
    auto* box = new QCheckBox(text, parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setChecked(checked);
    return box;
}

QPushButton* Button(QWidget* parent, const char* name, const QString& text) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setAutoDefault(false);
    return button;
}

QPushButton* SpeedButton(QWidget* parent, const char* name, const QString& text) {
    QPushButton* button = Button(parent, name, text);
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

QFrame* Separator(QWidget* parent, const char* name, bool vertical) {
    auto* line = new QFrame(parent);
    line->setObjectName(QString::fromLatin1(name));
    line->setFrameShape(vertical ? QFrame::VLine : QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    return line;
}

void SetBold(QWidget* widget) {
    // Only the weight is set, so family and size still come from the window.
    QFont bold;
    bold.setBold(true);
    widget->setFont(bold);
}

void SetUpperCaseTyping(QLineEdit* edit) { edit->setValidator(new UpperCaseValidator(edit)); }

void SetStarEcho(QLineEdit* edit) {
    edit->setEchoMode(QLineEdit::Password);
    edit->setStyleSheet(QStringLiteral("lineedit-password-character: 42; "
                                       "lineedit-password-mask-delay: 0;"));
}

void SetWidthInDigits(QWidget* widget, int chars) {
    const QFontMetrics metrics(widget->font());
    widget->setFixedWidth(metrics.horizontalAdvance(QString(chars, QLatin1Char('0'))) + 12);
}

void ChainTabOrder(std::initializer_list<QWidget*> widgets) {
    QWidget* previous = nullptr;
    for (QWidget* w : widgets) {
        if (previous)
            QWidget::setTabOrder(previous, w);
        previous = w;
    }
}

QStringList NumberRange(int from, int to, int step) {
    QStringList items;
    for (int n = from; n <= to; n += step)
        items << QString::number(n);
    return items;
}

} // namespace fendrik::controls
