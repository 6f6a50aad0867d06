// Sending, the local address and the target.
#include "link/ControllerLink.h"

#include "core/Frame.h"
#include "link/LocalAddress.h"
#include "link/MessageBoxes.h"

#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QWidget>

namespace fendrik {

// Polling state is reset before the local host lookup. An injected lookup takes the place of
// GetIPFromHost. On failure the error box is shown and false is returned before the counters are
// zeroed or written to the status bar.
bool ControllerLink::FormCreate() {
    MostraAviso = true;
    seq_pooling = 1;
    PoolingAtivo = false;
    QString cause;
    const bool found = m_lookup ? m_lookup(host_local, ip_local, cause)
                                : GetIPFromHost(host_local, ip_local, cause);
    if (!found) {
        MostraErro(QStringLiteral("Não foi possível obter o IP Local"));
        return false;
    }
    contador_rx = 0;
    contador_tx = 0;
    AtualizaTXRX();
    return true;
}

// Every command goes to address "01" at ip_para_comunicar. That target changes only through
// novo_ip_para_comunicar, so edited octets change the reply filter (ip_qvenkalo) but not where
// commands go until BitBtn6Click.
void ControllerLink::Fendrik(const QString& comando, const QString& dados) {
    EnviaComandoUDP(ip_para_comunicar, QStringLiteral("01"), comando, dados);
}

void ControllerLink::EnviaComandoUDP(const QString& destino, const QString& endereco,
                                     const QString& comando, const QString& dados) {
    // Copies: the waits below run handlers that may change the texts passed in.
    const QString alvo = destino;
    // The frame is built with the two key fields as typed. dados_quadro is stored before the
    // check, so it also holds the data of a frame that failed to build.
    const Datagrama datagrama = DatagramaComando(
        endereco, comando, dados, m_controls.Edit56->text(), m_controls.Edit57->text());
    dados_quadro = datagrama.dados_quadro;
    if (!datagrama.ok()) {
        MostraErro(FrameErrorText(datagrama.error));
        clearExchangeFlags();
        return;
    }

    // The TX line is written before the send, so it shows the datagram even when sending then
    // fails.
    m_controls.Label4->setText(BytesToHex(datagrama.bytes) + QStringLiteral(" (") + alvo +
                               QStringLiteral(")"));

    // Only a send that went all the way through is counted in contador_tx. A failure shows the box
    // and falls through to the same flag clearing.
    try {
        SendThroughClientSocket(datagrama.bytes, alvo, m_ports.controllerPort);
        ++contador_tx;
        AtualizaTXRX();
    } catch (const std::exception&) {
        MostraErro(QStringLiteral("Não foi possível conectar o socket cliente !"));
    }
    clearExchangeFlags();
}

void ControllerLink::SendThroughClientSocket(const QByteArray& bytes, const QString& destino,
                                             const QString& porta) {
    // Called from inside another datagram's wait: that datagram keeps the socket.
    if (WSocketClient->isOpen())
        throw SocketError("the sending socket is in use");
    // The socket is set up from scratch for each datagram: local address and send port, then the
    // target and the given port.
    try {
        WSocketClient->setLocalAddr(ip_local);
        WSocketClient->setLocalPort(m_ports.sendPort);
        WSocketClient->setProto(QStringLiteral("udp"));
        WSocketClient->setAddr(destino);
        WSocketClient->setPort(porta);
        WSocketClient->Connect();
        // ClienteConectado is set by WSocketClientSessionConnected. The events handled here may
        // run other handlers, so a nested send meets the isOpen check above. A socket that closes
        // before connecting throws instead of looping forever.
        while (!ClienteConectado) {
            if (!WSocketClient->isOpen())
                throw SocketError("the socket closed while opening");
            QCoreApplication::processEvents();
        }
        WSocketClient->Send(bytes);
        // The socket is closed only once every byte has left, so the datagram is not cut off.
        while (!WSocketClient->AllSent())
            QCoreApplication::processEvents();
        WSocketClient->Close();
        ClienteConectado = false;
    } catch (const std::exception&) {
        // Closed before anyone reports it, so the next datagram starts from a closed socket.
        WSocketClient->Close();
        ClienteConectado = false;
        throw;
    }
}

void ControllerLink::clearExchangeFlags() {
    RespostaOK = false;
    RespostaNAK = false;
    RespostaPooling = false;
    Abortar = false;
}

void ControllerLink::WSocketClientSessionConnected(int) {
    ClienteConectado = true;
}

void ControllerLink::AtualizaTXRX() {
    m_controls.StatusPanels[2]->setText(QStringLiteral(" TX: ") + QString::number(contador_tx) +
                                        QStringLiteral("   /   RX: ") +
                                        QString::number(contador_rx));
}

// The socket is closed first so that a new port typed in Edit30 can be bound. It listens on all
// interfaces. On failure the status panel keeps its old text.
bool ControllerLink::ConectaSocketServer() {
    try {
        WSocketServer->Close();
        WSocketServer->setProto(QStringLiteral("udp"));
        WSocketServer->setAddr(QStringLiteral("0.0.0.0"));
        WSocketServer->setPort(m_controls.Edit30->text());
        WSocketServer->Listen();
    } catch (const std::exception&) {
        return false;
    }
    m_controls.StatusPanels[1]->setText(StatusPanel1Text());
    return true;
}

void ControllerLink::CloseServerSocket() {
    WSocketServer->Close();
}

QString ControllerLink::ip_qvenkalo() const {
    return m_controls.Edit1->text() + u'.' + m_controls.Edit3->text() + u'.' +
           m_controls.Edit18->text() + u'.' + m_controls.Edit19->text();
}

void ControllerLink::novo_ip_para_comunicar() {
    ip_para_comunicar = ip_qvenkalo();
}

// The caption shows "*****" until a reply or a time-out rewrites it through Refresh_Status_QVEN.
void ControllerLink::BitBtn6Click() {
    novo_ip_para_comunicar();
    m_controls.window->setWindowTitle(CaptionBanner() + ip_qvenkalo() +
                                      QStringLiteral(" -> *****]"));
    m_controls.StatusPanels[1]->setText(StatusPanel1Text());
}

QString ControllerLink::StatusPanel1Text() const {
    return QStringLiteral(" IP's: ") + ip_local + QStringLiteral(" (") + m_controls.Edit30->text() +
           QStringLiteral(") <-> ") + ip_para_comunicar;
}

QString ControllerLink::CaptionBanner() const {
    return QStringLiteral("*** IP-FENDRIK v1.6a - ") + QStringLiteral(FENDRIK_MAKER_WEB) +
           QStringLiteral(" ***   [IP=");
}

} // namespace fendrik
