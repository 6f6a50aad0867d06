// Network settings of the "Rede" page.
#include "commands/CommandSet.h"

#include "commands/ParameterCaption.h"
#include "core/NetworkPayloads.h"
#include "link/ControllerLink.h"
#include "link/MessageBoxes.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QStringList>

#include <functional>

namespace fendrik {

namespace {

// Field texts as they stood when the operator pressed the button: the waits of an operation
// let the operator type on, and what goes out must be what was checked.
OctetTexts TextsOf(const std::array<QLineEdit*, 4>& octets) {
    return {octets[0]->text(), octets[1]->text(), octets[2]->text(), octets[3]->text()};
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

QString FirstOctetOutOfRange(const QString& caption, const OctetTexts& octets) {
    return FirstFieldOutOfRange(caption, QStringList(octets.begin(), octets.end()), kOctetMax);
}

} // namespace

void CommandSet::BitBtn4Click() {
    const CommandControls::Rede& rede = m_controls.rede;
    const OctetTexts server = TextsOf(rede.serverAddress);
    const QString port = rede.Edit20->text();
    const OctetTexts gateway = TextsOf(rede.gateway);
    const OctetTexts mask = TextsOf(rede.mask);
    const struct Parameter {
        QCheckBox* box;
        std::function<void()> send;
        QString refusal; // of the value taken at the press
    } parameters[] = {
        {rede.CheckBox13, [&] { Muda_IP_host(server); },
         FirstOctetOutOfRange(rede.CheckBox13->text(), server)},
        {rede.CheckBox15, [&] { Muda_PORTA_host(port); },
         FirstFieldOutOfRange(rede.CheckBox15->text(), {port}, kPortMax)},
        {rede.CheckBox16, [&] { Muda_IP_Gateway(gateway); },
         FirstOctetOutOfRange(rede.CheckBox16->text(), gateway)},
        {rede.CheckBox17, [&] { Muda_Mascara(mask); },
         FirstOctetOutOfRange(rede.CheckBox17->text(), mask)},
    };

    // Every value is checked before the first datagram: a refusal found at its turn would leave
    // the controller holding the earlier parameters without the reset that commits them.
    for (const auto& p : parameters) {
        if (p.box->isChecked() && !p.refusal.isEmpty()) {
            MostraErro(p.refusal);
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
        if (!p.refusal.isEmpty()) {
            SetCaptionColour(p.box, kCaptionRed);
            continue;
        }
        m_link.Fendrik(QStringLiteral("0E"), QStringLiteral("09"));
        WaitForReply();
        p.send();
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
    const CommandControls::Rede& rede = m_controls.rede;
    const OctetTexts address = TextsOf(rede.newAddress);
    const QString refusal = FirstOctetOutOfRange(rede.Label6->text(), address);
    if (!refusal.isEmpty()) {
        MostraErro(refusal);
        return;
    }
    if (!MostraConfirmacao(QStringLiteral("Deseja alterar o IP da controladora ?")))
        return;
    m_link.Fendrik(QStringLiteral("0E"), QStringLiteral("09"));
    WaitForReply();
    MudaIP(address);
}

void CommandSet::MudaIP(const OctetTexts& address) {
    QLabel* const caption = m_controls.rede.Label6;
    SetCaptionColour(caption, kCaptionBlack);
    m_link.Fendrik(QStringLiteral("29"), AddressData(address));
    WaitForReply();
    SetCaptionColour(caption, m_link.RespostaOK ? kCaptionBlue : kCaptionRed);

    // The reset goes to the old address, still the target; the new one is taken even when the
    // change went unanswered.
    m_link.Fendrik(QStringLiteral("0E"), QStringLiteral("07"));
    const CommandControls::TopBar& top = m_controls.topBar;
    top.Edit1->setText(address[0]);
    top.Edit3->setText(address[1]);
    top.Edit18->setText(address[2]);
    top.Edit19->setText(address[3]);
    m_link.novo_ip_para_comunicar();
}

void CommandSet::CheckBox12Click() {
    const CommandControls::Rede& rede = m_controls.rede;
    const auto& fields = rede.serverAddress;
    const bool broadcast = rede.CheckBox12->isChecked();
    for (QLineEdit* field : fields)
        field->setEnabled(!broadcast);
    // Each change overwrites what the operator typed.
    const char* const typed[] = {"192", "168", "0", "1"};
    for (int i = 0; i < 4; ++i)
        fields[i]->setText(QLatin1String(broadcast ? "255" : typed[i]));
    if (!broadcast)
        fields[0]->setFocus();
}

} // namespace fendrik
