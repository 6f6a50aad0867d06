#include "console/pages/Controls.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFontMetrics>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <QValidator>

namespace fendrik::controls {

namespace {

// `after` is `before` with one run of characters taken out, or `before` itself.
bool IsDeletionOf(QStringView after, QStringView before) {
    if (after.size() > before.size())
        return false;
    qsizetype head = 0;
    while (head < after.size() && after[head] == before[head])
        ++head;
    return before.right(after.size() - head) == after.mid(head);
}

// Binds what the operator types to the field's own length limit, and turns letters into upper
// case where asked. The program may write a longer text (a stored one loads whole, raising the
// field's maxLength); while the text stands above the limit, an edit may only take characters
// out of it, so nothing typed or pasted ever goes beyond the limit. Validators may rewrite what is
// typed or pasted before the field takes it: the text is put back rather than refused, since the
// field undoes a refusal only while its text was valid, which a longer text is not.
class TypingValidator : public QValidator {
public:
    TypingValidator(QLineEdit* edit, int limit)
        : QValidator(edit), m_limit(limit), m_accepted(edit->text()) {
        connect(edit, &QLineEdit::textChanged, this, [this](const QString& t) { m_accepted = t; });
    }
    void setUpperCase() { m_upper = true; }
    void admit(const QString& text) { m_accepted = text; }

    State validate(QString& input, int& pos) const override {
        if (m_upper) {
            // One for one, so lengths and the cursor stay put.
            for (QChar& c : input)
                c = c.toUpper();
        }
        if (m_limit > 0 && input.size() > m_limit &&
            !IsDeletionOf(input, m_upper ? m_accepted.toUpper() : m_accepted)) {
            pos = qBound(0, pos - int(input.size() - m_accepted.size()), int(m_accepted.size()));
            input = m_accepted;
        }
        return Acceptable;
    }

private:
    int m_limit = 0; // 0: no limit of our own
    bool m_upper = false;
    QString m_accepted; // the field's text before the edit in hand
};

TypingValidator* TypingValidatorOf(QLineEdit* edit) {
    return dynamic_cast<TypingValidator*>(const_cast<QValidator*>(edit->validator()));
}

} // namespace

namespace {

class FixedHintLabel : public QLabel {
public:
    FixedHintLabel(const QString& text, const QString& widest, QWidget* parent)
        : QLabel(text, parent), m_widest(widest) {}

    QSize sizeHint() const override {
        if (!m_hint.isValid()) {
            const QFontMetrics metrics(font());
            const QSize frame = size() - contentsRect().size();
            m_hint = QSize(metrics.horizontalAdvance(m_widest), metrics.height()) +
                     QSize(2 * margin(), 2 * margin()) + frame;
        }
        return m_hint;
    }
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void changeEvent(QEvent* event) override {
        if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
            m_hint = QSize();
        QLabel::changeEvent(event);
    }

private:
    QString m_widest;
    mutable QSize m_hint;
};

} // namespace

QLabel* TextLine(QWidget* parent, const char* name, const QString& text, const QString& widest) {
    auto* label = new FixedHintLabel(text, widest, parent);
    label->setObjectName(QString::fromLatin1(name));
    // Opaque, so that a new text repaints the line alone, not the box behind it.
    label->setAutoFillBackground(true);
    label->setTextFormat(Qt::PlainText);
    return label;
}

void PinTextLines(QWidget* box) {
    for (QLabel* label : box->findChildren<QLabel*>()) {
        if (dynamic_cast<FixedHintLabel*>(label))
            label->setFixedSize(label->size());
    }
}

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
    if (TypingValidator* validator = TypingValidatorOf(edit))
        validator->admit(text);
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
