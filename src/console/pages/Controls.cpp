#include "console/pages/Controls.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <QValidator>

#include <algorithm>

namespace fendrik::controls {

namespace {

// `after` keeps characters of `before` in their order and adds none: one run or several taken
// out (a correction drops every character outside its set at once), or `before` itself.
bool TakesOnlyOutOf(QStringView after, QStringView before) {
    qsizetype kept = 0;
    for (QChar c : before) {
        if (kept < after.size() && after[kept] == c)
            ++kept;
    }
    return kept == after.size();
}

// Binds what the operator types to the field's own length limit, and turns letters into upper
// case where asked. The program may write a longer text (a stored one loads whole, raising the
// field's maxLength). The operator's edits then fare as in a plain field with that limit: what
// is typed or pasted goes in up to the limit, a key that cannot go in changes nothing, and
// characters may always be taken out. Undo and redo step back through the field's own history.
class TypingValidator : public QValidator {
public:
    TypingValidator(QLineEdit* edit, int limit)
        : QValidator(edit), m_edit(edit), m_limit(limit), m_accepted(edit->text()) {
        connect(edit, &QLineEdit::textChanged, this, [this](const QString& t) { m_accepted = t; });
    }
    void setUpperCase() { m_upper = true; }

    State validate(QString& input, int& pos) const override {
        if (m_upper) {
            // One for one, so lengths and the cursor stay put.
            for (QChar& c : input)
                c = c.toUpper();
        }
        if (m_limit <= 0 || input.size() <= m_limit)
            return Acceptable;
        // Passed whole: a write of the program's (it leaves the field without a history), a step
        // of undo or redo (a new edit has cut off what redo would bring back, so redo is there
        // only while stepping through the history), and an edit that only takes characters out.
        const QString before = m_upper ? m_accepted.toUpper() : m_accepted;
        if (!m_edit->isUndoAvailable() || m_edit->isRedoAvailable() ||
            TakesOnlyOutOf(input, before))
            return Acceptable;

        // What the edit put in ends at the cursor and follows the part of `before` that it kept
        // in front; the room left beside what it kept decides how much of it stays.
        const qsizetype tail = input.size() - pos;
        if (pos < 0 || pos > input.size() || tail > before.size() ||
            QStringView(input).mid(pos) != QStringView(before).right(tail))
            return Invalid;
        const qsizetype headMost = std::min<qsizetype>(pos, before.size() - tail);
        qsizetype head = 0;
        while (head < headMost && input[head] == before[head])
            ++head;
        const qsizetype room = m_limit - head - tail;
        // Nothing of it fits: refused, and the field undoes the edit itself, so the text never
        // changes and no change signal runs.
        if (room <= 0)
            return Invalid;
        input = input.left(head + room) + input.mid(pos);
        pos = int(head + room);
        return Acceptable;
    }

private:
    QLineEdit* m_edit;
    int m_limit = 0; // 0: no limit of our own
    bool m_upper = false;
    QString m_accepted; // the field's text before the edit in hand
};

TypingValidator* TypingValidatorOf(QLineEdit* edit) {
    return dynamic_cast<TypingValidator*>(const_cast<QValidator*>(edit->validator()));
}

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
        SetTypingLimit(edit, maxLength);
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

void SetTypingLimit(QLineEdit* edit, int limit) {
    edit->setMaxLength(limit);
    edit->setValidator(new TypingValidator(edit, limit));
}

void LetProgramWrite(QLineEdit* edit, const QString& text) {
    if (edit->maxLength() < text.size())
        edit->setMaxLength(int(text.size()));
}

void SetUpperCaseTyping(QLineEdit* edit) {
    TypingValidator* validator = TypingValidatorOf(edit);
    if (!validator) {
        validator = new TypingValidator(edit, 0);
        edit->setValidator(validator);
    }
    validator->setUpperCase();
}

void SetStarEcho(QLineEdit* edit) {
    edit->setEchoMode(QLineEdit::Password);
    edit->setStyleSheet(QStringLiteral("lineedit-password-character: 42; "
                                       "lineedit-password-mask-delay: 0;"));
}

void SetWidthInDigits(QWidget* widget, int chars) {
    const QFontMetrics metrics(widget->font());
    widget->setFixedWidth(metrics.horizontalAdvance(QString(chars, QLatin1Char('0'))) + 12);
}

QGroupBox* PageFrame(QWidget* page, const char* pageName, const char* frameName) {
    page->setObjectName(QString::fromLatin1(pageName));
    auto* frame = new QGroupBox(page);
    frame->setObjectName(QString::fromLatin1(frameName));
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(frame);
    return frame;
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
