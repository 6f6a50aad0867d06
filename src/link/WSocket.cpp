#include "link/WSocket.h"

namespace fendrik {

WSocket::WSocket(QObject* parent) : QObject(parent) {}
WSocket::~WSocket() = default;

void WSocket::setProto(const QString&) {}
void WSocket::setAddr(const QString&) {}
void WSocket::setPort(const QString&) {}
void WSocket::setLocalAddr(const QString&) {}
void WSocket::setLocalPort(const QString&) {}
void WSocket::Connect() { throw SocketError("not built yet"); }
int WSocket::Send(const QByteArray&) { throw SocketError("not built yet"); }
bool WSocket::AllSent() const { return true; }
void WSocket::Close() {}
void WSocket::Listen() { throw SocketError("not built yet"); }
bool WSocket::isOpen() const { return false; }
qint64 WSocket::ReceiveFrom(QByteArray&, QHostAddress&, quint16&, int) { return -1; }

} // namespace fendrik
