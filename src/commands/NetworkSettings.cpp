// Network settings of the "Rede" page.
#include "commands/CommandSet.h"

#include "commands/CaptionColour.h"
#include "console/TForm1.h"
#include "console/pages/RedePage.h"
#include "console/pages/TopBar.h"
#include "core/NetworkPayloads.h"
#include "link/ControllerLink.h"
#include "link/MessageBoxes.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include <vector>

namespace fendrik {

namespace {

using Fields = std::vector<const QLineEdit*>;

// The error text for the first field that the controller cannot take, or an empty text when
// every field fits. Octet fields are named by their place in the address.
QString FirstFieldOutOfRange(const QString& caption, const Fields& fields, int highest) {
    for (size_t i = 0; i < fields.size(); ++i) {
        if (FitsRange(fields[i]->text(), highest))
            continue;
        QString field = ParameterName(caption);
        if (fields.size() > 1)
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
    const Fields serverAddress = {rede.Edit9, rede.Edit10, rede.Edit11, rede.Edit12};
    const Fields gateway = {rede.Edit2, rede.Edit21, rede.Edit22, rede.Edit23};
    const Fields mask = {rede.Edit24, rede.Edit25, rede.Edit26, rede.Edit27};
    const struct {
        QCheckBox* box;
        void (CommandSet::*send)();
        Fields fields;
        int highest;
    } parameters[] = {
        {rede.CheckBox13, &CommandSet::Muda_IP_host, serverAddress, kOctetMax},
        {rede.CheckBox15, &CommandSet::Muda_PORTA_host, {rede.Edit20}, kPortMax},
        {rede.CheckBox16, &CommandSet::Muda_IP_Gateway, gateway, kOctetMax},
        {rede.CheckBox17, &CommandSet::Muda_Mascara, mask, kOctetMax},
    };

    // Every value is checked before the first datagram: a refusal found at its turn would leave
    // the controller holding the earlier parameters without the reset that commits them.
    for (const auto& p : parameters) {
        if (!p.box->isChecked())
            continue;
        const QString refusal = FirstFieldOutOfRange(p.box->text(), p.fields, p.highest);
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
        m_link.Fendrik(QStringLiteral("0E"), QStringLiteral("09"));
        WaitForReply();
        (this->*p.send)();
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

void CommandSet::Muda_IP_host() {
    const RedePage& rede = *m_form.rede();
    m_link.Fendrik(QStringLiteral("2B"), AddressData({rede.Edit9->text(), rede.Edit10->text(),
                                                      rede.Edit11->text(), rede.Edit12->text()}));
}

void CommandSet::Muda_PORTA_host() {
    m_link.Fendrik(QStringLiteral("2D"), PortData(m_form.rede()->Edit20->text()));
}

void CommandSet::Muda_IP_Gateway() {
    const RedePage& rede = *m_form.rede();
    m_link.Fendrik(QStringLiteral("2E"), AddressData({rede.Edit2->text(), rede.Edit21->text(),
                                                      rede.Edit22->text(), rede.Edit23->text()}));
}

void CommandSet::Muda_Mascara() {
    const RedePage& rede = *m_form.rede();
    m_link.Fendrik(QStringLiteral("2F"), AddressData({rede.Edit24->text(), rede.Edit25->text(),
                                                      rede.Edit26->text(), rede.Edit27->text()}));
}

void CommandSet::SpeedButton9Click() {
    const RedePage& rede = *m_form.rede();
    const QString refusal = FirstFieldOutOfRange(
        rede.Label6->text(), {rede.Edit5, rede.Edit6, rede.Edit7, rede.Edit8}, kOctetMax);
    if (!refusal.isEmpty()) {
        MostraErro(refusal);
        return;
    }
    if (!MostraConfirmacao(QStringLiteral("Deseja alterar o IP da controladora ?")))
        return;
    m_link.Fendrik(QStringLiteral("0E"), QStringLiteral("09"));
    WaitForReply();
    MudaIP();
}

void CommandSet::MudaIP() {
    RedePage& rede = *m_form.rede();
    SetCaptionColour(rede.Label6, kCaptionBlack);
    m_link.Fendrik(QStringLiteral("29"), AddressData({rede.Edit5->text(), rede.Edit6->text(),
                                                      rede.Edit7->text(), rede.Edit8->text()}));
    WaitForReply();
    SetCaptionColour(rede.Label6, m_link.RespostaOK ? kCaptionBlue : kCaptionRed);

    // The reset goes to the old address, still the target; the new one is taken even when the
    // change went unanswered.
    m_link.Fendrik(QStringLiteral("0E"), QStringLiteral("07"));
    TopBar& top = *m_form.topBar();
    top.Edit1->setText(rede.Edit5->text());
    top.Edit3->setText(rede.Edit6->text());
    top.Edit18->setText(rede.Edit7->text());
    top.Edit19->setText(rede.Edit8->text());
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
