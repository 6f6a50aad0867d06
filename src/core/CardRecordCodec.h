#pragma once

#include <QString>
#include <QStringView>
#include <QtGlobal>
#include <optional>

// The card record sent by the insert and update commands, and the card-count arithmetic.
// Pure computation on the page's texts: no widget, no socket.
namespace fendrik {

// The whole texts of the "Cartões" page's fields, as the operator left them.
struct CardRecordFields {
    QString code;          // Edit53
    QString funcao;        // ComboBox10
    QString acessoL1;      // ComboBox11
    QString acessoL2;      // ComboBox13
    QString antiPassback;  // ComboBox20
    QString foraDeTurno;   // ComboBox14
    QString feriados;      // ComboBox15
    QString domingos;      // ComboBox16
    QString sabados;       // ComboBox17
    QString bloqueioGeral; // ComboBox12
    QString cartaoMestre;  // ComboBox21
};

// "0" characters in front of the text up to `length`; a text as long or longer is not cut.
QString CompletaComZeros(const QString& text, int length);

// The first six characters as one 24-bit hexadecimal number, most significant first. Gives -1
// unless the text begins with six upper-case hexadecimal digits.
int Hex6ToInt(QStringView text);

// Each bit is set only when its field's whole text equals its word exactly.
quint8 CardAccessByte(const CardRecordFields& fields);
quint8 CardFlagsByte(const CardRecordFields& fields);

// The 11-byte record as 22 upper-case hexadecimal digits: four reserved zero bytes, the code's
// eight digits as packed BCD, the access byte, the flags byte and a reserved zero byte.
QString DadosCartao(const CardRecordFields& fields);

// The request data of the count of each card list, and the base its extent is counted from.
inline constexpr char kMainListRequest[] = "01020003FF";
inline constexpr char kSecondaryListRequest[] = "0102006CFF";
inline constexpr char kMainListBase[] = "020856";
inline constexpr char kSecondaryListBase[] = "03C59A";

// The number of cards in one list from the card-count data (its first six digits) and the
// list's base; nothing when the data does not begin with six upper-case hexadecimal digits.
std::optional<int> CardListCount(QStringView qtdCartoes, QStringView base);

// The text of the count's information box.
QString CardCountMessage(int principal, int secundaria);

} // namespace fendrik
