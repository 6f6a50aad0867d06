#pragma once

#include "support/LoopbackPeer.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <chrono>
#include <functional>

class QUdpSocket;

namespace fendrik::test {

// --- Plain helpers, usable without a simulator -------------------------------------------------

// FreeUdpPort() comes from LoopbackPeer.h.

// A reply frame before the cipher: 5A A5, LEN (5 + payload size), address, code, payload,
// checksum, 5F F5. `len` overrides LEN when >= 0 (for frames that lie about their length).
QByteArray ReplyFrame(quint8 code, const QByteArray& payload, int len = -1, quint8 address = 0x01);

// The reply datagram as the controller puts it on the wire: ReplyFrame enciphered whole.
QByteArray ReplyDatagram(quint8 code, const QByteArray& payload, quint8 k1, quint8 k2,
                         int len = -1);

// A command datagram taken apart: outer header, cipher, inner frame and checksum checked.
struct ParsedCommand {
    bool valid = false;
    QString fault;              // why it is not valid, for test messages
    quint8 address = 0;         // the inner frame's address byte
    quint8 code = 0;            // command code
    QByteArray payload;         // payload bytes
    QString payloadHex() const; // payload as upper-case hex pairs
};
ParsedCommand ParseCommandDatagram(const QByteArray& datagram, quint8 k1, quint8 k2);

// --- The simulator -----------------------------------------------------------------------------

// A test controller on loopback. It listens on its own address and port, takes apart every
// command datagram with its keys, records it, and answers valid ones by the installed script
// from its own address to the console's listening port.
//
//   ControllerSimulator sim;                        // keys 00 00, address 127.0.0.2
//   sim.start(controllerPort);                      // or start() for a free port
//   sim.setConsole(consolePort);                    // where replies go (127.0.0.1)
//   sim.answerWith(0x82);                           // every command answered by 82
//   sim.setScript([&](const ReceivedCommand& c) -> QList<Reply> {
//       if (c.code == 0x18) return {sim.reply(0x90, payload)};
//       return {};                                  // silent
//   });
//   sim.send(sim.reply(0x83, record));              // an event of its own
//   sim.send({QByteArray(4, 'x'), 0, "127.0.0.3"}); // short datagram from another address
//   ASSERT_TRUE(sim.waitForCommands(1));
//   EXPECT_EQ(sim.commands()[0].code, 0x01);
class ControllerSimulator : public QObject {
    Q_OBJECT
public:
    // One datagram to send: raw bytes (use reply() for a proper reply), after `delayMs`, from
    // `from` (empty: the simulator's own socket; another loopback address: a socket bound there).
    struct Reply {
        QByteArray bytes;
        int delayMs = 0;
        QString from;
    };

    struct ReceivedCommand {
        QByteArray raw; // as it arrived
        ParsedCommand parsed;
        quint8 code = 0; // shortcuts to parsed.code / parsed.payload
        QByteArray payload;
        QString sender; // dotted address of the sender
        quint16 senderPort = 0;
        std::chrono::steady_clock::time_point arrival;
        bool valid() const { return parsed.valid; }
    };

    // Gives the replies to a valid command; an empty list is silence.
    using Script = std::function<QList<Reply>(const ReceivedCommand&)>;

    explicit ControllerSimulator(quint8 k1 = 0, quint8 k2 = 0,
                                 const QString& address = QStringLiteral("127.0.0.2"),
                                 QObject* parent = nullptr);
    ~ControllerSimulator() override;

    // Binds to the simulator's address at `port` (0: a free one). False when it cannot.
    bool start(quint16 port = 0);
    QString address() const { return m_address; }
    quint16 port() const;

    void setKeys(quint8 k1, quint8 k2);
    // The console's listening port (and its address, 127.0.0.1 by default).
    void setConsole(quint16 port, const QString& address = QStringLiteral("127.0.0.1"));

    void setScript(Script script) { m_script = std::move(script); }
    // Answers every valid command with the same reply code and payload.
    void answerWith(quint8 code, const QByteArray& payload = {}, int delayMs = 0);
    // No answers (the default).
    void beSilent() { m_script = {}; }

    // A reply datagram under the simulator's keys.
    Reply reply(quint8 code, const QByteArray& payload = {}, int delayMs = 0, int len = -1) const;
    // Sends at once (delayMs 0) or later; bounded by the caller's own count.
    void send(const Reply& reply);

    const QList<ReceivedCommand>& commands() const { return m_commands; }
    // Every datagram received since the start, cleared ones included.
    qint64 receivedInAll() const { return m_receivedInAll; }
    // Waits, running the event loop, until at least `count` commands arrived in all.
    bool waitForCommands(int count, int timeoutMs = 10000);
    void clearCommands() { m_commands.clear(); }

signals:
    void commandReceived(const ControllerSimulator::ReceivedCommand& command);

private:
    void readPending();
    void sendNow(const Reply& reply);
    QUdpSocket* socketFor(const QString& from);

    QString m_address;
    quint8 m_k1 = 0;
    quint8 m_k2 = 0;
    QString m_consoleAddress = QStringLiteral("127.0.0.1");
    quint16 m_consolePort = 0;
    QUdpSocket* m_socket = nullptr;
    QHash<QString, QUdpSocket*> m_otherSenders;
    Script m_script;
    QList<ReceivedCommand> m_commands;
    qint64 m_receivedInAll = 0;
};

} // namespace fendrik::test
