/*
 * Turns the card page's texts into the 22-digit record and computes card counts. Each BitRule ties
 * a CardRecordFields member to a word and a bit. CollectBits ORs the bits of the rules whose field
 * matches, so the two tables give the access and flags bytes. Hex6ToInt reads three HexToInt
 * pairs.
 */
#include "core/CardRecordCodec.h"

#include "core/Frame.h"

namespace fendrik {

namespace {

QString HexByte(quint8 value) {
    return QStringLiteral("%1").arg(value, 2, 16, QChar(u'0')).toUpper();
}

struct BitRule {
    const QString CardRecordFields::*field;
    const char16_t* word;
    quint8 bit;
};

const BitRule kAccessBits[] = {
    {&CardRecordFields::funcao, u"Visitante", 0x80},
    {&CardRecordFields::acessoL1, u"Bloqueado", 0x40},
    {&CardRecordFields::acessoL2, u"Bloqueado", 0x20},
    {&CardRecordFields::antiPassback, u"Habilitado", 0x10},
    {&CardRecordFields::foraDeTurno, u"Liberado", 0x08},
    {&CardRecordFields::feriados, u"Liberado", 0x04},
    {&CardRecordFields::domingos, u"Liberado", 0x02},
    {&CardRecordFields::sabados, u"Liberado", 0x01},
};

const BitRule kFlagBits[] = {
    {&CardRecordFields::bloqueioGeral, u"Habilitado", 0x02},
    {&CardRecordFields::cartaoMestre, u"Habilitado", 0x01},
};

template <std::size_t N>
quint8 CollectBits(const CardRecordFields& fields, const BitRule (&rules)[N]) {
    quint8 value = 0;
    for (const BitRule& rule : rules)
        if (fields.*rule.field == QStringView(rule.word))
            value |= rule.bit;
    return value;
}

} // namespace

QString CompletaComZeros(const QString& text, int length) {
    if (text.size() >= length)
        return text;
    return QString(length - text.size(), QChar(u'0')) + text;
}

int Hex6ToInt(QStringView text) {
    if (text.size() < 6)
        return -1;
    int value = 0;
    for (int i = 0; i < 6; i += 2) {
        const int byte = HexToInt(text.mid(i, 2));
        if (byte < 0)
            return -1;
        // Example: "010203" gives (1×256 + 2)×256 + 3 = 66051.
        value = value * 256 + byte;
    }
    return value;
}

quint8 CardAccessByte(const CardRecordFields& fields) {
    return CollectBits(fields, kAccessBits);
}

quint8 CardFlagsByte(const CardRecordFields& fields) {
    return CollectBits(fields, kFlagBits);
}

// Example: code "1234", funcao "Visitante", acessoL1 "Bloqueado" and no other match give
// "00000000" + "00001234" + "C0" + "00" + "00". A code longer than eight characters is not cut and
// lengthens the record.
QString DadosCartao(const CardRecordFields& fields) {
    return QStringLiteral("00000000") + CompletaComZeros(fields.code, 8) +
           HexByte(CardAccessByte(fields)) + HexByte(CardFlagsByte(fields)) + QStringLiteral("00");
}

std::optional<int> CardListCount(QStringView qtdCartoes, QStringView base) {
    // Example: an extent 136 above a start of 100 gives 36 / 12 = 3; an extent 12 or more below
    // the base gives a negative count.
    const int extent = Hex6ToInt(qtdCartoes);
    const int start = Hex6ToInt(base);
    if (extent < 0 || start < 0)
        return std::nullopt;
    // Truncates toward zero, so an extent just below the base still counts 0.
    return (extent - start) / 12;
}

// TOTAL is the sum of the two counts, so 3 and 4 give 7.
QString CardCountMessage(int principal, int secundaria) {
    return QStringLiteral("Lista Principal = ") + QString::number(principal) +
           QStringLiteral(",  Lista Secundária= ") + QString::number(secundaria) +
           QStringLiteral(",  TOTAL = ") + QString::number(principal + secundaria) +
           QStringLiteral(" cartões.");
}

} // namespace fendrik
