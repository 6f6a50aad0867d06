#pragma once

#include "link/LinkControls.h"
#include "link/ListeningSocket.h"
#include "link/SendingSocket.h"
#include "link/VclTimer.h"

#include <QObject>
#include <QString>
#include <functional>
#include <vector>

class QEventLoop;

namespace fendrik {

class WaitClock;

// Where datagrams leave from and go to; tests give their own.
struct LinkPorts {
    QString sendPort = QStringLiteral("2550");        // local port of every command datagram
    QString controllerPort = QStringLiteral("26482"); // the controller's command port
    QString filterPort = QStringLiteral("22370");     // the controller's IP filter port
};

// The local host name and its first IPv4 address; gives false with a cause when not found.
using LocalHostLookup = std::function<bool(QString& host, QString& ip, QString& cause)>;

// The controller link: sending, reception and dispatch, polling and the reply wait. It owns its
// state, its two sockets and its two poll timers, and works on the window's controls.
class ControllerLink : public QObject {
    Q_OBJECT
public:
    explicit ControllerLink(const LinkControls& controls, QObject* parent = nullptr);
    ~ControllerLink() override;

    void setPorts(const LinkPorts& ports) { m_ports = ports; }
    const LinkPorts& ports() const { return m_ports; }
    void setLocalHostLookup(LocalHostLookup lookup) { m_lookup = std::move(lookup); }

    // Window creation. Gives false when the local address was not found (the box was shown);
    // the program must then end before the window shows.
    bool FormCreate();

    // Sending.
    void Fendrik(const QString& comando, const QString& dados);
    void EnviaComandoUDP(const QString& destino, const QString& endereco, const QString& comando,
                         const QString& dados);
    void WSocketClientSessionConnected(int errCode);
    // One datagram through the sending socket, from ip_local and the send port: set up,
    // connected, sent, closed. Throws SocketError on any failure, with the socket closed again
    // and ClienteConectado clear, except when the socket is in use by a send whose wait is
    // running: that send keeps it.
    void SendThroughClientSocket(const QByteArray& bytes, const QString& destino,
                                 const QString& porta);
    void AtualizaTXRX();
    bool ConectaSocketServer();
    void CloseServerSocket();
    QString ip_qvenkalo() const;
    void novo_ip_para_comunicar();
    void BitBtn6Click();
    QString StatusPanel1Text() const;
    QString CaptionBanner() const;

    // Reception.
    void WSocketServerDataAvailable();
    void TrataRX(const QByteArray& resposta, const QString& remetente);
    void Refresh_Status_QVEN(const QString& endereco, bool online);
    void MostraValorDosInputs(const QString& inputs);
    void EnviaConfirmRecReg();

    // Polling and waits.
    void SpeedButton2Click();
    void TimerPoolingTimer();
    void FazPooling();
    void TimerTOut1Tier();
    void ParaPooling();
    void meu_sleep(int milissegundos);
    void DelayResposta(const QString& delay);

    // State, touched only on the window's thread.
    QString ip_local;
    QString host_local;
    QString ip_para_comunicar;
    bool ClienteConectado = false;
    qint64 contador_tx = 0;
    qint64 contador_rx = 0;
    qint64 contador_timeout = 0;
    bool MostraAviso = true;
    int seq_pooling = 1;
    bool PoolingAtivo = false;
    bool RespostaOK = false;
    bool RespostaNAK = false;
    bool RespostaPooling = false;
    bool TimeOutResposta = false;
    bool Abortar = false;
    QString ultimo_cartao;
    QString qtd_cartoes;
    QByteArray dados_quadro;

    // Components: the sending and the listening socket, the poll timer and its time-out.
    SendingSocket* WSocketClient = nullptr;
    ListeningSocket* WSocketServer = nullptr;
    VclTimer* TimerPooling = nullptr;
    VclTimer* TimerTOut1 = nullptr;

    const LinkControls& controls() const { return m_controls; }

private:
    LinkControls m_controls;
    LinkPorts m_ports;
    LocalHostLookup m_lookup;

    // Every send clears these, also a failed one.
    void clearExchangeFlags();
    // The stop steps shared by the polling button and ParaPooling.
    void StopPolling();

    // RespostaOK, RespostaNAK or RespostaPooling is set.
    bool replied() const;
    // Ends the running reply waits once a dispatch has set a flag.
    void WakeReplyWaits();
    void RestUntil(WaitClock& clock, qint64 due, bool endOnReply);
    // Hands out the datagrams already received, a bounded number of them.
    void HandOutReceived();
    // The loops of the reply waits now running, outermost first.
    std::vector<QEventLoop*> m_replyWaits;
    // The waits now running, outermost first.
    std::vector<WaitClock*> m_waits;
};

} // namespace fendrik
