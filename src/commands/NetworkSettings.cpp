// Network settings of the "Rede" page.
#include "commands/CommandSet.h"

#include "commands/CaptionColour.h"
#include "commands/NetworkPayloads.h"
#include "console/TForm1.h"
#include "console/pages/RedePage.h"
#include "console/pages/TopBar.h"
#include "link/ControllerLink.h"
#include "link/MessageBoxes.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QStringList>

#include <functional>
#include <initializer_list>

namespace fendrik {

namespace {

// Field texts as they stood when the operator pressed the button: the waits of an operation
// let the operator type on, and what goes out must be what was checked.
QStringList TextsOf(std::initializer_list<const QLineEdit*> fields) {
    QStringList texts;
    for (const QLineEdit* field : fields)
        texts << field->text();
    return texts;
}

OctetTexts Octets(const QStringList& texts) {
    return {texts.value(0), texts.value(1), texts.value(2), texts.value(3)};
}

// The error text for the first field that the controller cannot take, or an empty text when
// every field fits. Octet fields are named by their place in the address.
QString FirstFieldOutOfRange(const QString& caption, const QStringList& texts, int highest) {
    for (qsizetype i = 0; i < texts.size(); ++i) {
        if (FitsRange(texts[i], highest))
            continue;
        QString field = ParameterName(caption);
        if (texts.size() > 1)
            field += QStringLiteral(" (%1º octeto)").arg(i + 1);
        return QStringLiteral("%1 deve ser um número de 0 a %2 ! Nada foi enviado.")
            .arg(field)
            .arg(highest);
    }
    return {};
}

} // namespace

void CommandSet::BitBtn4Click() {
    RedePage& rede = *m_form.rede();
    struct Parameter {
        QCheckBox* box;
        std::function<void(const QStringList&)> send;
        QStringList texts;
        int highest;
    } parameters[] = {
        {rede.CheckBox13, [this](const QStringList& t) { Muda_IP_host(Octets(t)); },
         TextsOf({rede.Edit9, rede.Edit10, rede.Edit11, rede.Edit12}), kOctetMax},
        {rede.CheckBox15, [this](const QStringList& t) { Muda_PORTA_host(t.value(0)); },
         TextsOf({rede.Edit20}), kPortMax},
        {rede.CheckBox16, [this](const QStringList& t) { Muda_IP_Gateway(Octets(t)); },
         TextsOf({rede.Edit2, rede.Edit21, rede.Edit22, rede.Edit23}), kOctetMax},
        {rede.CheckBox17, [this](const QStringList& t) { Muda_Mascara(Octets(t)); },
         TextsOf({rede.Edit24, rede.Edit25, rede.Edit26, rede.Edit27}), kOctetMax},
    };
    const auto refusalOf = [](const Parameter& p) {
        return FirstFieldOutOfRange(p.box->text(), p.texts, p.highest);
    };

    // Every value is checked before the first datagram: a refusal found at its turn would leave
    // the controller holding the earlier parameters without the reset that commits them.
    for (const auto& p : parameters) {
        if (!p.box->isChecked())
            continue;
        const QString refusal = refusalOf(p);
        if (!refusal.isEmpty()) {
            MostraErro(refusal);
            return;
        }
    }

    StopPollingFirst();
    for (const auto& p : parameters)
        SetCaptionColour(p.box, kCaptionBlack);

    // A box is read when its turn comes: the operator may uncheck it during an earlier wait.
    for (const auto& p : parameters) {
        if (!p.box->isChecked())
            continue;
        // Checked during a wait, with a value that the controller could not take at the press.
        if (!refusalOf(p).isEmpty()) {
            SetCaptionColour(p.box, kCaptionRed);
            continue;
        }
        m_link.Fendrik(QStringLiteral("0E"), QStringLiteral("09"));
        WaitForReply();
        p.send(p.texts);
        WaitForReply();
        SetCaptionColour(p.box, m_link.RespostaOK ? kCaptionBlue : kCaptionRed);
    }

    bool anyChecked = false;
    for (const auto& p : parameters)
        anyChecked = anyChecked || p.box->isChecked();
    if (!anyChecked)
        return;
    WaitForReply();
    m_link.Fendrik(QStringLiteral("0E"), QStringLiteral("07"));
}

void CommandSet::Muda_IP_host(const OctetTexts& octets) {
    m_link.Fendrik(QStringLiteral("2B"), AddressData(octets));
}

void CommandSet::Muda_PORTA_host(const QString& port) {
    m_link.Fendrik(QStringLiteral("2D"), PortData(port));
}

void CommandSet::Muda_IP_Gateway(const OctetTexts& octets) {
    m_link.Fendrik(QStringLiteral("2E"), AddressData(octets));
}

void CommandSet::Muda_Mascara(const OctetTexts& octets) {
    m_link.Fendrik(QStringLiteral("2F"), AddressData(octets));
}

void CommandSet::SpeedButton9Click() {
    const RedePage& rede = *m_form.rede();
    const QStringList address = TextsOf({rede.Edit5, rede.Edit6, rede.Edit7, rede.Edit8});
    const QString refusal = FirstFieldOutOfRange(rede.Label6->text(), address, kOctetMax);
    if (!refusal.isEmpty()) {
        MostraErro(refusal);
        return;
    }
    if (!MostraConfirmacao(QStringLiteral("Deseja alterar o IP da controladora ?")))
        return;
    m_link.Fendrik(QStringLiteral("0E"), QStringLiteral("09"));
    WaitForReply();
    MudaIP(Octets(address));
}

void CommandSet::MudaIP(const OctetTexts& address) {
    RedePage& rede = *m_form.rede();
    SetCaptionColour(rede.Label6, kCaptionBlack);
    m_link.Fendrik(QStringLiteral("29"), AddressData(address));
    WaitForReply();
    SetCaptionColour(rede.Label6, m_link.RespostaOK ? kCaptionBlue : kCaptionRed);

    // The reset goes to the old address, still the target; the new one is taken even when the
    // change went unanswered.
    m_link.Fendrik(QStringLiteral("0E"), QStringLiteral("07"));
    TopBar& top = *m_form.topBar();
    top.Edit1->setText(address[0]);
    top.Edit3->setText(address[1]);
    top.Edit18->setText(address[2]);
    top.Edit19->setText(address[3]);
    m_link.novo_ip_para_comunicar();
}

void CommandSet::CheckBox12Click() {
    RedePage& rede = *m_form.rede();
    QLineEdit* const fields[] = {rede.Edit9, rede.Edit10, rede.Edit11, rede.Edit12};
    const bool broadcast = rede.CheckBox12->isChecked();
    for (QLineEdit* field : fields)
        field->setEnabled(!broadcast);
    // Each change overwrites what the operator typed.
    const char* const typed[] = {"192", "168", "0", "1"};
    for (int i = 0; i < 4; ++i)
        fields[i]->setText(QLatin1String(broadcast ? "255" : typed[i]));
    if (!broadcast)
        rede.Edit9->setFocus();
}

} // namespace fendrik
