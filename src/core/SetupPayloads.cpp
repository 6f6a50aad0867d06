/*
 * Turns the Setup page's control texts and numbers into command payloads. Combo box texts go
 * through Lookup over constant tables of text and code rows, each command with its own fallback
 * code. Numbers are range-checked into one byte. The clock and message payloads are assembled as
 * text, and single bytes become hex pairs through BytesToHex. Nothing keeps state between calls.
 */
#include "core/SetupPayloads.h"

#include "core/Frame.h"
#include "core/Win1252.h"

#include <iterator>
#include <utility>

namespace fendrik {

namespace {

using Row = std::pair<const char16_t*, quint8>;

// Scans the rows in order and gives the code of the first exact, case-sensitive match. When no row
// matches, it gives the fallback.
template <std::size_t N>
quint8 Lookup(const QString& texto, const Row (&tabela)[N], quint8 fallback) {
    for (const Row& row : tabela)
        if (texto == QStringView(row.first))
            return row.second;
    return fallback;
}

// An unmatched reader text falls back to 0x01, the first row's code. That is not the 0x02 of the
// default "Wiegand 26 bits".
constexpr Row kReaders[] = {
    {u"Aba Track II (Motorola)", 0x01},
    {u"Aba Track II (HID)", 0x03},
    {u"Wiegand 26 bits", 0x02},
    {u"Wiegand 30 bits", 0x05},
    {u"Wiegand 34 bits", 0x07},
    {u"Wiegand 44 bits", 0x08},
    {u"ASR-BRT", 0x09},
    {u"Wiegand 34 bits V20", 0x0A},
};

constexpr Row kApplications[] = {
    {u"Porta", 0x01},           {u"Porta c/ Cofre", 0x0A},  {u"Porta c/ Sensor", 0x05},
    {u"Catraca Wolpac", 0x03},  {u"Catraca Western", 0x04}, {u"Catraca Blantech", 0x07},
    {u"Catraca Digicon", 0x08},
};

// 40, plus 04 for two doors, plus 02 when L2 is the exit, plus 01 when L1 is the exit.
constexpr Row kDoorConfigurations[] = {
    {u"1 porta / L1 = Entrada / L2 = Saída", 0x42},
    {u"1 porta / L1 = Saída / L2 = Entrada", 0x41},
    {u"2 portas / L1 = Entrada / L2 = Saída", 0x46},
    {u"2 portas / L1 = Entrada / L2 = Entrada", 0x44},
    {u"2 portas / L1 = Saída / L2 = Entrada", 0x45},
    {u"2 portas / L1 = Saída / L2 = Saída", 0x47},
};

// Entry codes use only the low digit and exit codes only the high digit, so the OR in
// FlowControlByte keeps both. For example, "Entrada sempre livre" with "Saída sempre bloqueada"
// gives 0x12.
constexpr Row kEntryFlow[] = {
    {u"Entrada com cartão", 0x00},
    {u"Entrada sempre bloqueada", 0x01},
    {u"Entrada sempre livre", 0x02},
};

constexpr Row kExitFlow[] = {
    {u"Saída com cartão", 0x00},
    {u"Saída sempre bloqueada", 0x10},
    {u"Saída sempre livre", 0x20},
};

constexpr int kMessageLength = 11;

// Left-pads with zeros to two decimal digits, so 7 gives "07". A value of 100 or more is not cut.
QString TwoDigits(int valor) {
    return QStringLiteral("%1").arg(valor, 2, 10, QChar(u'0'));
}

} // namespace

// A text already at or over the length comes back unchanged. For example, "AB" with 4 gives "AB"
// followed by two blanks.
QString CompletaComEspacos(const QString& texto, int tamanho) {
    if (texto.size() >= tamanho)
        return texto;
    return texto + QString(tamanho - texto.size(), QChar(u' '));
}

QString ClockPayload(const QDateTime& agora) {
    const QDate dia = agora.date();
    const QTime hora = agora.time();
    // Qt counts Monday 1 to Sunday 7; the controller Sunday 1 to Saturday 7.
    const int diaDaSemana = dia.dayOfWeek() % 7 + 1;
    // The fields are ordered from seconds up to the year. For example, a Saturday has dayOfWeek 6,
    // which gives 6 % 7 + 1 = 7.
    return TwoDigits(hora.second()) + TwoDigits(hora.minute()) + TwoDigits(hora.hour()) +
           TwoDigits(diaDaSemana) + TwoDigits(dia.day()) + TwoDigits(dia.month()) +
           TwoDigits(dia.year() % 100);
}

QString InitialMessagePayload(const QString& mensagem) {
    // One '?' for each character without a byte, a character outside the 16-bit range included,
    // so that each character takes one place of the display.
    QString representavel;
    for (qsizetype i = 0; i < mensagem.size(); ++i) {
        const QChar c = mensagem[i];
        // A surrogate pair is consumed as one character. Its high half has no byte, so the whole
        // pair adds one '?' and takes one display place.
        if (c.isHighSurrogate() && i + 1 < mensagem.size() && mensagem[i + 1].isLowSurrogate())
            ++i;
        representavel.append(ToWin1252(c) ? c : QChar(u'?'));
    }
    // Padding never cuts, so left() does the cutting. "ABC" becomes "ABC" plus eight blanks. A
    // 15-character message keeps its first 11.
    const QString completa = CompletaComEspacos(representavel, kMessageLength);
    return BytesToHex(EncodeWin1252(completa.left(kMessageLength)));
}

quint8 ReaderCode(const QString& texto) {
    return Lookup(texto, kReaders, 0x01);
}

QString ReadersPayload(const QString& l1, const QString& l2) {
    return ByteHex(ReaderCode(l1)) + ByteHex(ReaderCode(l2));
}

quint8 ApplicationCode(const QString& texto) {
    return Lookup(texto, kApplications, 0x01);
}

quint8 DoorConfigurationCode(const QString& texto) {
    return Lookup(texto, kDoorConfigurations, 0x42);
}

quint8 FlowControlByte(const QString& entrada, const QString& saida) {
    return Lookup(saida, kExitFlow, 0x00) | Lookup(entrada, kEntryFlow, 0x00);
}

quint8 PositionCode(const QString& texto) {
    // Only the exact text "Esquerda" gives 0x01. Any other text, empty included, gives 0x00.
    return texto == QStringView(u"Esquerda") ? 0x01 : 0x00;
}

std::optional<quint8> EventPeriodByte(int segundos) {
    if (segundos < 0 || segundos > 255)
        return std::nullopt;
    return quint8(segundos);
}

std::optional<quint8> TenthsByte(int segundos) {
    // The upper bound keeps the product within one byte: 25 gives 250, while 26 would give 260, so
    // it is rejected.
    if (segundos < 0 || segundos > 25)
        return std::nullopt;
    return quint8(segundos * 10);
}

QString ByteHex(quint8 valor) {
    return BytesToHex(QByteArray(1, char(valor)));
}

} // namespace fendrik
