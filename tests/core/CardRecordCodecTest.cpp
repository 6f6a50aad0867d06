/*
 * Tests the card record helpers: zero padding, reading six hex digits, building a 22-character
 * record from the card page's field texts, counting cards from a list address, and the count
 * message. The record rows start from the field texts the page opens with and change only a few
 * fields each, so every expected byte can be traced back to those fields.
 */
#include "core/CardRecordCodec.h"

#include <gtest/gtest.h>

using namespace fendrik;

namespace {

// The page as the window opens it.
CardRecordFields Defaults() {
    // With these texts the record is "00000000 37092518 0F 00 00": the four fields set to Liberado
    // give the low four flag bits, 0x0F.
    CardRecordFields f;
    f.code = QStringLiteral("37092518");
    f.funcao = QStringLiteral("Funcionário");
    f.acessoL1 = f.acessoL2 = f.foraDeTurno = f.feriados = f.domingos = f.sabados =
        QStringLiteral("Liberado");
    f.antiPassback = f.bloqueioGeral = f.cartaoMestre = QStringLiteral("Desabilitado");
    return f;
}

} // namespace

// Pads on the left up to `length`. Longer input is returned whole, and a length of 0 leaves "12"
// as it is.
TEST(CompletaComZeros, PadsOnTheLeftAndNeverCuts) {
    const struct {
        const char* in;
        int length;
        const char* out;
    } rows[] = {
        {"", 8, "00000000"},         {"7", 8, "00000007"},          {"1234567", 8, "01234567"},
        {"12345678", 8, "12345678"}, {"123456789", 8, "123456789"}, {"12", 0, "12"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.in);
        EXPECT_EQ(CompletaComZeros(QString::fromLatin1(row.in), row.length),
                  QString::fromLatin1(row.out));
    }
}

// Reads only the first six characters, which must all be upper-case hex. "03C59A0000000000" gives
// 0x03C59A. Fewer than six characters, a blank, lower case or a non-hex letter gives -1.
TEST(Hex6ToInt, ReadsSixUpperCaseDigitsAndRefusesTheRest) {
    const struct {
        const char* in;
        int out;
    } rows[] = {
        {"000000", 0},          {"FFFFFF", 0xFFFFFF},
        {"020856", 0x020856},   {"03C59A0000000000", 0x03C59A},
        {"ABCDEF12", 0xABCDEF}, {"02089e", -1},
        {"02089", -1},          {"", -1},
        {"0208 6", -1},         {"G00000", -1},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.in);
        EXPECT_EQ(Hex6ToInt(QString::fromLatin1(row.in)), row.out);
    }
}

// A field sets its bit only when its whole text matches exactly. For example, sabados "liberado"
// in lower case loses bit 0x01, turning 0F into 0E. An empty code pads to "00000000".
TEST(DadosCartao, BitsFollowTheWholeTextOfEachField) {
    const struct {
        const char* name;
        void (*change)(CardRecordFields&);
        const char* record;
    } rows[] = {
        {"defaults", [](CardRecordFields&) {}, "00000000 37092518 0F 00 00"},
        {"short code", [](CardRecordFields& f) { f.code = QStringLiteral("25"); },
         "00000000 00000025 0F 00 00"},
        {"empty code", [](CardRecordFields& f) { f.code.clear(); }, "00000000 00000000 0F 00 00"},
        {"every bit set",
         [](CardRecordFields& f) {
             f.funcao = QStringLiteral("Visitante");
             f.acessoL1 = f.acessoL2 = QStringLiteral("Bloqueado");
             f.antiPassback = f.bloqueioGeral = f.cartaoMestre = QStringLiteral("Habilitado");
         },
         "00000000 37092518 FF 03 00"},
        {"every bit clear",
         [](CardRecordFields& f) {
             f.foraDeTurno = f.feriados = f.domingos = f.sabados = QStringLiteral("Bloqueado");
         },
         "00000000 37092518 00 00 00"},
        {"one bit each",
         [](CardRecordFields& f) {
             f.acessoL2 = QStringLiteral("Bloqueado");
             f.domingos = QStringLiteral("Bloqueado");
             f.cartaoMestre = QStringLiteral("Habilitado");
         },
         "00000000 37092518 2D 01 00"},
        {"lower case and trailing blank leave bits clear",
         [](CardRecordFields& f) {
             f.funcao = QStringLiteral("visitante");
             f.acessoL1 = QStringLiteral("Bloqueado ");
             f.sabados = QStringLiteral("liberado");
             f.bloqueioGeral = QStringLiteral("HABILITADO");
         },
         "00000000 37092518 0E 00 00"},
        {"unknown texts", [](CardRecordFields& f) { f = CardRecordFields{}; },
         "00000000 00000000 00 00 00"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Every row starts from the page defaults, so each one differs from "defaults" only by its
        // own changes.
        CardRecordFields f = Defaults();
        row.change(f);
        // Rows are written with blanks between the fields.
        EXPECT_EQ(DadosCartao(f), QString::fromLatin1(row.record).remove(u' '));
    }
}

// The rows imply a main base of 0x020856 and a secondary base of 0x03C59A. 0x02089E − 0x020856 =
// 72 bytes, which is 6 cards of 12 bytes. Division truncates toward zero, so 11 bytes below the
// base gives 0 and 12 below gives -1. Text that Hex6ToInt refuses gives nullopt.
TEST(CardListCount, CountsTwelveBytesACardFromTheListBase) {
    const struct {
        const char* data;
        const char* base;
        std::optional<int> count;
    } rows[] = {
        {"02089E0000000000", kMainListBase, 6},
        {"03C5BE0000000000", kSecondaryListBase, 3},
        {"020856", kMainListBase, 0},
        {"02084B", kMainListBase, 0},  // 11 below the base
        {"02084A", kMainListBase, -1}, // 12 below
        {"000000", kSecondaryListBase, -0x03C59A / 12},
        {"", kMainListBase, std::nullopt},
        {"02089e", kMainListBase, std::nullopt},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.data);
        EXPECT_EQ(CardListCount(QString::fromLatin1(row.data), QString::fromLatin1(row.base)),
                  row.count);
    }
}

// The total is the plain sum, so -1 and 1 print as 0. The missing blank before "=" after
// "Secundária" is part of the wording being checked.
TEST(CardCountMessage, KeepsTheBoxWording) {
    EXPECT_EQ(CardCountMessage(6, 3),
              QStringLiteral("Lista Principal = 6,  Lista Secundária= 3,  TOTAL = 9 cartões."));
    EXPECT_EQ(CardCountMessage(-1, 1),
              QStringLiteral("Lista Principal = -1,  Lista Secundária= 1,  TOTAL = 0 cartões."));
}
