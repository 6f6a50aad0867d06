// The IP filter datagram ("Filtros de IP").
#include "commands/CommandSet.h"

#include "commands/NetworkPayloads.h"
#include "console/TForm1.h"
#include "console/pages/FiltrosPage.h"
#include "link/ControllerLink.h"
#include "link/WSocket.h"

#include <QCoreApplication>
#include <QLineEdit>

namespace fendrik {

// Unframed and unciphered, to the filter port, with no reply and none of the link's
// bookkeeping (flags, counters, the TX line).
void CommandSet::BitBtn9Click() {
    std::array<OctetTexts, kFilterAddresses> addresses;
    const auto rows = m_form.filtros()->rows();
    for (int row = 0; row < kFilterAddresses; ++row)
        for (int i = 0; i < 4; ++i)
            addresses[row][i] = rows[row][i]->text();
    // Every field is converted before the socket is touched.
    const QByteArray datagram = DatagramaFiltroIP(addresses);

    WSocket& socket = *m_link.WSocketClient;
    // Called from inside a command datagram's wait: that datagram keeps the socket.
    if (socket.isOpen())
        throw SocketError("the socket is open: close it first");
    try {
        socket.setLocalAddr(m_link.ip_local);
        socket.setLocalPort(m_link.ports().sendPort);
        socket.setProto(QStringLiteral("udp"));
        socket.setAddr(m_link.ip_para_comunicar);
        socket.setPort(m_link.ports().filterPort);
        socket.Connect();
        while (!m_link.ClienteConectado) {
            if (!socket.isOpen())
                throw SocketError("the socket closed while opening");
            QCoreApplication::processEvents();
        }
        socket.Send(datagram);
        while (!socket.AllSent())
            QCoreApplication::processEvents();
        socket.Close();
        m_link.ClienteConectado = false;
    } catch (const std::exception&) {
        // Closed before the error box, so later datagrams start from a closed socket.
        socket.Close();
        m_link.ClienteConectado = false;
        throw;
    }
}

} // namespace fendrik
