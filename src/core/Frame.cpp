/*
 * Builds the controller's command datagrams and runs its cipher. DatagramaComando parses the hex
 * texts, QuadroComando wraps the payload with length and checksum, and Cifrar enciphers that
 * frame. The result then gets an outer length, its complement, the outer tag and the trailer. The
 * same cipher deciphers received datagrams.
 */
#include "core/Frame.h"

namespace fendrik {

namespace {

int HexDigit(QChar c) {
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (u >= u'A' && u <= u'F')
        return u - u'A' + 10;
    return -1;
}

} // namespace

int HexToInt(QStringView text) {
    if (text.size() < 2)
        return -1;
    const int hi = HexDigit(text[0]);
    const int lo = HexDigit(text[1]);
    if (hi < 0 || lo < 0)
        return -1;
    // Lower-case digits give -1; "A5" gives 165.
    return hi * 16 + lo;
}

quint8 Criptografia(quint8 byte, Cifra& cifra) {
    // S alternates between K2 and its complement. Example: with K1 03 and K2 05, the first byte is
    // XORed with 0F and S becomes FA. The second is XORed with EE (3×FA = 2EE), then S is 05
    // again.
    const quint8 out = byte ^ quint8(cifra.chave_k1 * cifra.estado_k2);
    cifra.estado_k2 ^= 0xFF;
    return out;
}

QByteArray Cifrar(const QByteArray& bytes, quint8 k1, quint8 k2) {
    Cifra cifra{k1, k2};
    QByteArray out(bytes.size(), '\0');
    for (int i = 0; i < bytes.size(); ++i)
        out[i] = char(Criptografia(quint8(bytes[i]), cifra));
    return out;
}

QString FrameErrorText(FrameError error) {
    switch (error) {
    case FrameError::None:
        return {};
    case FrameError::K1:
        return QStringLiteral(
            "Chave K1 inválida: digite dois caracteres hexadecimais no campo K1 !");
    case FrameError::K2:
        return QStringLiteral(
            "Chave K2 inválida: digite dois caracteres hexadecimais no campo K2 !");
    case FrameError::AddressPair:
        return QStringLiteral("Endereço do quadro inválido !");
    case FrameError::CommandCode:
        return QStringLiteral(
            "Código de comando inválido: são necessários dois caracteres hexadecimais !");
    case FrameError::Data:
        return QStringLiteral("Dados inválidos: só são aceitos pares hexadecimais !");
    case FrameError::DataTooLong:
        return QStringLiteral("Dados longos demais: no máximo 242 bytes por comando !");
    }
    // Reached only for a value outside the enumerators.
    return {};
}

QByteArray QuadroComando(quint8 endereco, quint8 comando, const QByteArray& payload) {
    const int n = payload.size();
    // LEN is the payload size plus 5, and the whole frame is the payload plus 8 bytes. Example:
    // address 01, command 02 and no payload give 5A A5 05 01 02 F9 5F F5, where F9 is the inverse
    // of 05^01^02.
    const quint8 len = quint8(n + 5);
    quint8 soma = len ^ endereco ^ comando;
    for (char b : payload)
        soma ^= quint8(b);

    QByteArray quadro;
    quadro.reserve(n + 8);
    quadro.append(char(kInicioQuadro[0])).append(char(kInicioQuadro[1]));
    quadro.append(char(len)).append(char(endereco)).append(char(comando));
    quadro.append(payload);
    quadro.append(char(quint8(~soma)));
    quadro.append(char(kFimQuadro[0])).append(char(kFimQuadro[1]));
    return quadro;
}

Datagrama DatagramaComando(QString endereco, QString comando, QString dados, QString k1Texto,
                           QString k2Texto) {
    Datagrama d;
    const int cmd = HexToInt(comando);
    if (cmd < 0) {
        d.error = FrameError::CommandCode;
        return d;
    }
    // Checks run in the order command, length, data, K1, K2, address, and the first failure is the
    // one reported. Halving drops an odd last character, and more than 242 pairs is refused before
    // any pair is parsed.
    const int n = int(dados.size() / 2);
    if (n > kMaxPayload) {
        d.error = FrameError::DataTooLong;
        return d;
    }
    d.dados_quadro.reserve(n);
    for (int i = 0; i < n; ++i) {
        const int b = HexToInt(QStringView(dados).mid(2 * i, 2));
        if (b < 0) {
            d.error = FrameError::Data;
            d.dados_quadro.clear();
            return d;
        }
        d.dados_quadro.append(char(b));
    }
    const int k1 = HexToInt(k1Texto);
    if (k1 < 0) {
        d.error = FrameError::K1;
        return d;
    }
    const int k2 = HexToInt(k2Texto);
    if (k2 < 0) {
        d.error = FrameError::K2;
        return d;
    }
    const int addr = HexToInt(endereco);
    if (addr < 0) {
        d.error = FrameError::AddressPair;
        return d;
    }

    d.quadro = QuadroComando(quint8(addr), quint8(cmd), d.dados_quadro);
    // The outer length counts the enciphered frame; 242 payload bytes give 250, which still fits
    // one byte, followed by its complement.
    const quint8 l = quint8(n + 8);
    d.bytes.reserve(n + 14);
    d.bytes.append(char(l)).append(char(quint8(l ^ 0xFF)));
    d.bytes.append(char(kTagExterno[0])).append(char(kTagExterno[1]));
    d.bytes.append(Cifrar(d.quadro, quint8(k1), quint8(k2)));
    d.bytes.append(char(kTrailer[0])).append(char(kTrailer[1]));
    return d;
}

QString BytesToHex(const QByteArray& bytes) {
    return QString::fromLatin1(bytes.toHex()).toUpper();
}

} // namespace fendrik
