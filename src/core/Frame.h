#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>

// The controller's command frame and its byte cipher. Pure computation: no window, no socket.
namespace fendrik {

// Two upper-case hexadecimal digits to a byte. Characters after the second are ignored.
// Gives -1 for a text that does not start with two such digits; callers that put bytes on
// the wire check for it instead of sending an undefined value.
int HexToInt(QStringView text);

// The running cipher state of one datagram: the key K1 and the state S, which starts at K2.
struct Cifra {
    quint8 chave_k1 = 0;
    quint8 estado_k2 = 0;
};

// byte xor ((K1 x S) mod 256), then S := S xor FF. The same call enciphers and deciphers.
quint8 Criptografia(quint8 byte, Cifra& cifra);

// Runs the cipher over every byte, S starting at K2.
QByteArray Cifrar(const QByteArray& bytes, quint8 k1, quint8 k2);

// Why a datagram could not be built; nothing may go on the wire then.
enum class FrameError {
    None,
    K1,
    K2,
    AddressPair,
    CommandCode,
    Data,
    DataTooLong,
};

// The operator's text for a refused build.
QString FrameErrorText(FrameError error);

inline constexpr int kMaxPayload = 242;
inline constexpr quint8 kInicioQuadro[2] = {0x5A, 0xA5};
inline constexpr quint8 kFimQuadro[2] = {0x5F, 0xF5};
inline constexpr quint8 kTagExterno[2] = {0x19, 0xFF};
inline constexpr quint8 kTrailer[2] = {0x00, 0x00};

// The inner frame before the cipher: 5A A5, LEN, address, command, payload, checksum, 5F F5.
QByteArray QuadroComando(quint8 endereco, quint8 comando, const QByteArray& payload);

struct Datagrama {
    FrameError error = FrameError::None;
    QByteArray quadro;       // the inner frame before the cipher
    QByteArray bytes;        // the datagram as it goes on the wire
    QByteArray dados_quadro; // the payload bytes taken from the data text
    bool ok() const { return error == FrameError::None; }
};

// Builds the whole command datagram from hex-pair texts. The texts are taken by value, so a
// caller may pass the text that holds the last payload built. An odd last data character is
// ignored.
Datagrama DatagramaComando(QString endereco, QString comando, QString dados, QString k1Texto,
                           QString k2Texto);

// Deciphers every byte of a received datagram, S starting at K2.
inline QByteArray DecifraDatagrama(const QByteArray& datagrama, quint8 k1, quint8 k2) {
    return Cifrar(datagrama, k1, k2);
}

// Each byte as two upper-case hexadecimal digits, without separators.
QString BytesToHex(const QByteArray& bytes);

} // namespace fendrik
