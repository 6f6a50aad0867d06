/*
 * Builds a ControllerLink without the main window: bare widgets under root, named like the
 * window's controls and given starting texts, reach the link through the controls struct. The top
 * bar is then set from a dotted address and the link told of the change, which aimAt() repeats for
 * later targets.
 */
#include "support/LinkFixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace fendrik::test {

namespace {

template <typename W> W* Make(QWidget* parent, const char* name, const QString& text = {}) {
    auto* w = new W(parent);
    w->setObjectName(QString::fromLatin1(name));
    // Only these types take setText; the combo box and the plain text edit are made without text.
    if constexpr (std::is_same_v<W, QLineEdit> || std::is_same_v<W, QLabel> ||
                  std::is_same_v<W, QPushButton> || std::is_same_v<W, QCheckBox>)
        w->setText(text);
    return w;
}

} // namespace

LinkFixture::LinkFixture(const QString& controllerIp) {
    QWidget* p = &root;
    controls.window = p;
    controls.Edit1 = Make<QLineEdit>(p, "Edit1", "192");
    controls.Edit3 = Make<QLineEdit>(p, "Edit3", "168");
    controls.Edit18 = Make<QLineEdit>(p, "Edit18", "0");
    controls.Edit19 = Make<QLineEdit>(p, "Edit19", "200");
    controls.ComboBox9 = Make<QComboBox>(p, "ComboBox9");
    controls.ComboBox9->setEditable(true);
    controls.ComboBox9->setEditText(QStringLiteral("500"));
    controls.Edit30 = Make<QLineEdit>(p, "Edit30", "2552");
    controls.Edit56 = Make<QLineEdit>(p, "Edit56", "00");
    controls.Edit57 = Make<QLineEdit>(p, "Edit57", "00");
    controls.Label4 = Make<QLabel>(p, "Label4", "**********");
    controls.Label1 = Make<QLabel>(p, "Label1", "**********");
    controls.Label27 = Make<QLabel>(p, "Label27", "0");
    controls.SpeedButton2 = Make<QPushButton>(p, "SpeedButton2", "Iniciar Pooling");
    controls.Label19 = Make<QLabel>(p, "Label19", "IN EXP 6 = ***");
    controls.Label20 = Make<QLabel>(p, "Label20", "IN EXP 5 = ***");
    controls.Label21 = Make<QLabel>(p, "Label21", "IN EXP 4 = ***");
    controls.Label22 = Make<QLabel>(p, "Label22", "IN EXP 3 = ***");
    controls.Label23 = Make<QLabel>(p, "Label23", "IN EXP 2 = ***");
    controls.Label24 = Make<QLabel>(p, "Label24", "IN EXP 1 = ***");
    controls.Label25 = Make<QLabel>(p, "Label25", "IN 4 = ***");
    controls.Label26 = Make<QLabel>(p, "Label26", "IN 3 = ***");
    controls.Memo1 = Make<QPlainTextEdit>(p, "Memo1");
    controls.CheckBox14 = Make<QCheckBox>(p, "CheckBox14", "AC");
    for (int i = 0; i < 3; ++i)
        controls.StatusPanels[i] = new QLabel(p);
    // The link is made last, once every control it is given exists.
    link = std::make_unique<ControllerLink>(controls);
    // Replaces the starting top-bar texts with the fixture's target.
    aimAt(controllerIp);
}

LinkFixture::~LinkFixture() {
    // The link goes before the controls it works on.
    link.reset();
}

void LinkFixture::setTopBar(const QString& a, const QString& b, const QString& c,
                            const QString& d) {
    controls.Edit1->setText(a);
    controls.Edit3->setText(b);
    controls.Edit18->setText(c);
    controls.Edit19->setText(d);
}

void LinkFixture::aimAt(const QString& dottedIp) {
    // A missing octet comes out of value() as an empty string, and the link hears of the address
    // only after all four fields are written.
    const QStringList o = dottedIp.split(u'.');
    setTopBar(o.value(0), o.value(1), o.value(2), o.value(3));
    link->novo_ip_para_comunicar();
}

} // namespace fendrik::test
