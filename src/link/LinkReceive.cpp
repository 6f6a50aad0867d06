// Reception of the controller's datagrams and the dispatch on the reply code.
#include "link/ControllerLink.h"

#include "core/Frame.h"

#include <QCheckBox>
#include <QHostAddress>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QWidget>

namespace fendrik {

namespace {

constexpr int kReceiveBuffer = 1024;
constexpr int kMinReply = 5;

// The sender as inet_ntoa writes it; empty for anything that is not IPv4, which then matches
// no top bar.
QString DottedSender(const QHostAddress& sender) {
    bool ok = false;
    const quint32 v4 = sender.toIPv4Address(&ok);
    return ok ? QHostAddress(v4).toString() : QString();
}

// Payload byte k of the reply text, cut at the end of the text (possibly empty).
QString PayloadField(const QString& texto, int k, int bytes = 1) {
    return texto.mid(2 * k + 10, 2 * bytes);
}

} // namespace

void ControllerLink::WSocketServerDataAvailable() {
    // Whatever happens to one datagram, the handler returns normally and the socket stays open.
    try {
        QByteArray received;
        QHostAddress sender;
        quint16 senderPort = 0;
        // A failed receive or a datagram larger than the buffer gives -1 and leaves no trace.
        if (WSocketServer->ReceiveFrom(received, sender, senderPort, kReceiveBuffer) < 0)
            return;

        const QString remetente = DottedSender(sender);
        if (remetente.isEmpty() || remetente != ip_qvenkalo())
            return;

        TimerTOut1->setEnabled(false);
        m_controls.Label1->setText(BytesToHex(received) + QStringLiteral(" (") + remetente +
                                   QStringLiteral(")"));

        // A key field that is not two hexadecimal digits gives no defined key: such a datagram
        // is shown but not dispatched, as if it failed the limits.
        const int k1 = HexToInt(m_controls.Edit56->text());
        const int k2 = HexToInt(m_controls.Edit57->text());
        if (k1 < 0 || k2 < 0)
            return;
        const QByteArray resposta = DecifraDatagrama(received, quint8(k1), quint8(k2));

        if (resposta.size() < kMinReply || resposta.size() < quint8(resposta[2]))
            return;

        TrataRX(resposta, remetente);

        ++contador_rx;
        AtualizaTXRX();

        if (PoolingAtivo && RespostaPooling)
            TimerPooling->setEnabled(true);
        WakeReplyWaits();
    } catch (...) {
    }
}

// `resposta` holds the deciphered bytes; the fields are cut from their hex-pair text.
void ControllerLink::TrataRX(const QByteArray& resposta, const QString& remetente) {
    Refresh_Status_QVEN(remetente, true);

    const QString texto = BytesToHex(resposta);
    const int len = HexToInt(QStringView(texto).mid(4, 2));
    const int code = HexToInt(QStringView(texto).mid(8, 2));
    const QString payload = len > kMinReply ? texto.mid(10, 2 * len - 10) : QString();

    switch (code) {
    case 0x80:
        m_controls.Memo1->appendPlainText(QStringLiteral("Alarme : ") + PayloadField(texto, 0) +
                                          QStringLiteral("H  ") + PayloadField(texto, 1) +
                                          QStringLiteral("H"));
        RespostaPooling = true;
        break;
    case 0x81:
        RespostaOK = true;
        break;
    case 0x82:
    case 0x84:
        RespostaPooling = true;
        break;
    case 0x83:
        ultimo_cartao = PayloadField(texto, 4, 4);
        m_controls.Memo1->appendPlainText(
            PayloadField(texto, 10) + QStringLiteral("/") + PayloadField(texto, 11) +
            QStringLiteral("  ") + PayloadField(texto, 9) + QStringLiteral(":") +
            PayloadField(texto, 8) + QStringLiteral("   Cartão: ") + ultimo_cartao +
            QStringLiteral(" (Evento: ") + PayloadField(texto, 12) + QStringLiteral(")"));
        RespostaPooling = true;
        if (m_controls.CheckBox14->isChecked())
            EnviaConfirmRecReg();
        break;
    case 0x89:
        ultimo_cartao = payload.mid(0, 8);
        m_controls.Memo1->appendPlainText(QStringLiteral("Evento On-Line - Cartão: ") +
                                          ultimo_cartao + QStringLiteral(" (Leitora: ") +
                                          payload.mid(8, 2) + QStringLiteral(")"));
        break;
    case 0x8C:
        MostraValorDosInputs(PayloadField(texto, 0));
        break;
    case 0x8D:
        RespostaNAK = true;
        break;
    case 0x8E:
        m_controls.Memo1->appendPlainText(QStringLiteral("Alarme : ") + texto.mid(8, 2) +
                                          QStringLiteral("H  ") + PayloadField(texto, 0, 4) +
                                          QStringLiteral("H"));
        RespostaPooling = true;
        break;
    case 0x90:
        RespostaOK = true;
        qtd_cartoes = PayloadField(texto, 0, 8);
        break;
    default:
        break;
    }
}

void ControllerLink::Refresh_Status_QVEN(const QString& endereco, bool online) {
    const QString ip = ip_qvenkalo();
    if (endereco != ip)
        return;
    if (online) {
        m_controls.window->setWindowTitle(CaptionBanner() + ip + QStringLiteral(" -> ON-LINE]"));
        return;
    }
    m_controls.window->setWindowTitle(CaptionBanner() + ip + QStringLiteral(" -> OFF-LINE]"));
    m_controls.Label1->setText(QStringLiteral("Time - out !!!"));
    ++contador_timeout;
    m_controls.Label27->setText(QString::number(contador_timeout));
    TimerPooling->setEnabled(false);
    TimerPooling->setInterval(1500);
    TimerPooling->setEnabled(true);
}

void ControllerLink::MostraValorDosInputs(const QString& inputs) {
    // A reply too short to hold the inputs byte leaves the labels as they are.
    const int value = HexToInt(inputs);
    if (value < 0)
        return;
    const struct {
        int bit;
        QLabel* label;
        const char* name;
        bool inverted;
    } inputLabels[] = {
        {0x01, m_controls.Label26, "IN 3", false},    {0x02, m_controls.Label25, "IN 4", false},
        {0x04, m_controls.Label24, "IN EXP 1", true}, {0x08, m_controls.Label23, "IN EXP 2", true},
        {0x10, m_controls.Label22, "IN EXP 3", true}, {0x20, m_controls.Label21, "IN EXP 4", true},
        {0x40, m_controls.Label20, "IN EXP 5", true}, {0x80, m_controls.Label19, "IN EXP 6", true},
    };
    for (const auto& e : inputLabels) {
        const bool high = ((value & e.bit) != 0) != e.inverted;
        e.label->setText(QString::fromLatin1(e.name) +
                         (high ? QStringLiteral(" = 1") : QStringLiteral(" = 0")));
    }
}

void ControllerLink::EnviaConfirmRecReg() {
    Fendrik(QStringLiteral("03"), QStringLiteral("00000000") + ultimo_cartao);
}

} // namespace fendrik
