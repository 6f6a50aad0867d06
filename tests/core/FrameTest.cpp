/*
 * Tests how DatagramaComando builds a command datagram. It checks the hex inputs, wraps command
 * and data in an inner frame, enciphers that frame with the two key bytes, then adds a four-byte
 * header and two trailing zero bytes. Worked examples are compared byte for byte, and the cipher
 * is checked against a hand-written rule. Each refused input must give its FrameError and leave
 * the byte output empty.
 */
#include "core/Frame.h"

#include <gtest/gtest.h>

using namespace fendrik;

namespace {

// Turns spaced hex such as '5A A5' into raw bytes, so expected frames can be written as they read.
QByteArray Hex(const char* text) {
    return QByteArray::fromHex(QByteArray(text).replace(' ', ""));
}

// One command with its expected inner frame, first four output bytes and total size. The total is
// the inner size plus six, as in 9 bytes giving 15.
struct WorkedExample {
    const char* name;
    const char* comando;
    const char* dados;
    const char* quadro; // inner frame before the cipher
    const char* cabecalho;
    int tamanho;
};

// The header's first byte is the inner frame size and its second byte is that size with every bit
// flipped (09 and F6). The last two rows show that an odd data text loses its last digit ('0A0'
// sends 0A) and that only the first two command digits count ('13FF' sends 13).
const WorkedExample kExamples[] = {
    {"first poll", "01", "02", "5A A5 06 01 01 02 FB 5F F5", "09 F6 19 FF", 15},
    {"reset", "0E", "07", "5A A5 06 01 0E 07 F1 5F F5", "09 F6 19 FF", 15},
    {"inputs request", "13", "04", "5A A5 06 01 13 04 EF 5F F5", "09 F6 19 FF", 15},
    {"system message", "25", "01080000", "5A A5 09 01 25 01 08 00 00 DB 5F F5", "0C F3 19 FF", 18},
    {"card count", "18", "01020003FF", "5A A5 0A 01 18 01 02 00 03 FF 13 5F F5", "0D F2 19 FF", 19},
    {"empty data", "01", "", "5A A5 05 01 01 FA 5F F5", "08 F7 19 FF", 14},
    {"odd data length", "13", "0A0", "5A A5 06 01 13 0A E1 5F F5", "09 F6 19 FF", 15},
    {"overlong command code", "13FF", "04", "5A A5 06 01 13 04 EF 5F F5", "09 F6 19 FF", 15},
};

// Expected cipher output, written out by hand from the rule: even positions xor (K1*K2) mod 256,
// odd positions xor (K1*(K2^FF)) mod 256.
QByteArray HandCipher(const QByteArray& in, int k1, int k2) {
    QByteArray out = in;
    // The quint8 casts keep only the low byte of each product, which is the mod 256 of the rule.
    const quint8 even = quint8(k1 * k2);
    const quint8 odd = quint8(k1 * (k2 ^ 0xFF));
    for (int i = 0; i < out.size(); ++i)
        out[i] = char(quint8(out[i]) ^ (i % 2 == 0 ? even : odd));
    return out;
}

} // namespace

TEST(Frame, WorkedExamplesByteForByte) {
    const struct {
        const char* k1;
        const char* k2;
    } keys[] = {{"00", "5C"}, {"A7", "3B"}, {"FF", "FF"}, {"01", "00"}};
    // Each example runs under four key pairs. With K1 of 00 both cipher keys are zero, so the
    // frame passes through unchanged.
    for (const auto& row : kExamples) {
        for (const auto& key : keys) {
            SCOPED_TRACE(std::string(row.name) + " K1=" + key.k1 + " K2=" + key.k2);
            const Datagrama d = DatagramaComando("01", row.comando, row.dados, key.k1, key.k2);
            ASSERT_TRUE(d.ok());
            EXPECT_EQ(d.quadro, Hex(row.quadro));
            ASSERT_EQ(d.bytes.size(), row.tamanho);
            EXPECT_EQ(d.bytes.left(4), Hex(row.cabecalho));
            EXPECT_EQ(d.bytes.right(2), Hex("00 00"));
            const int k1 = HexToInt(QString(key.k1));
            const int k2 = HexToInt(QString(key.k2));
            // The enciphered part is everything between the four-byte header and the two trailing
            // zero bytes.
            EXPECT_EQ(d.bytes.mid(4, d.bytes.size() - 6), HandCipher(Hex(row.quadro), k1, k2));
        }
    }
}

TEST(Frame, KeyZeroLeavesTheInnerFrameAsItIs) {
    const Datagrama d = DatagramaComando("01", "25", "01080000", "00", "A1");
    ASSERT_TRUE(d.ok());
    EXPECT_EQ(d.bytes, Hex("0C F3 19 FF 5A A5 09 01 25 01 08 00 00 DB 5F F5 00 00"));
}

TEST(Frame, KnownEncipheredPoll) {
    // K1 = 03, K2 = 05: even key 0F, odd key (03 * FA) mod 256 = EE.
    const Datagrama d = DatagramaComando("01", "01", "02", "03", "05");
    ASSERT_TRUE(d.ok());
    EXPECT_EQ(d.bytes, Hex("09 F6 19 FF 55 4B 09 EF 0E EC F4 B1 FA 00 00"));
}

TEST(Frame, LargestPayloadFillsTheBuffer) {
    const QString dados = QString("AB").repeated(kMaxPayload);
    const Datagrama d = DatagramaComando("01", "05", dados, "12", "34");
    ASSERT_TRUE(d.ok());
    // The inner frame is the data plus eight bytes, so kMaxPayload data bytes give 250 inner bytes
    // (FA, complement 05) and 256 in all. The size byte inside the frame holds 250 - 3 = F7, just
    // as a 9-byte frame holds 06.
    EXPECT_EQ(d.bytes.size(), 256);
    EXPECT_EQ(quint8(d.bytes[0]), 0xFA);
    EXPECT_EQ(quint8(d.bytes[1]), 0x05);
    EXPECT_EQ(quint8(d.quadro[2]), 0xF7);
}

TEST(Frame, HeaderAndTrailerDependOnlyOnLength) {
    const Datagrama a = DatagramaComando("01", "18", "01020003FF", "00", "00");
    const Datagrama b = DatagramaComando("01", "18", "01020003FF", "9C", "E3");
    // Only the keys differ here, and they change the enciphered middle but never the header or the
    // trailing bytes.
    EXPECT_EQ(a.bytes.left(4), b.bytes.left(4));
    EXPECT_EQ(a.bytes.right(2), b.bytes.right(2));
    EXPECT_NE(a.bytes.mid(4, 13), b.bytes.mid(4, 13));
}

TEST(Frame, BuildsAreRepeatableAndDecipherGivesTheFrameBack) {
    const Datagrama a = DatagramaComando("01", "0E", "07", "B3", "4D");
    const Datagrama b = DatagramaComando("01", "0E", "07", "B3", "4D");
    EXPECT_EQ(a.bytes, b.bytes);
    // Xor with fixed keys undoes itself, so deciphering gives the inner frame back and enciphering
    // twice with any sampled key pair returns the input.
    EXPECT_EQ(DecifraDatagrama(a.bytes.mid(4, a.bytes.size() - 6), 0xB3, 0x4D), a.quadro);
    for (int k1 = 0; k1 < 256; k1 += 37)
        for (int k2 = 0; k2 < 256; k2 += 41) {
            const QByteArray x = Hex("00 01 7F 80 FF 5A A5 10");
            EXPECT_EQ(Cifrar(Cifrar(x, quint8(k1), quint8(k2)), quint8(k1), quint8(k2)), x);
        }
}

TEST(Frame, CipherWalksTheState) {
    // Each Criptografia call flips estado_k2 with FF. Worked: 03 times 05 gives 0F, estado_k2
    // becomes FA, then 03 times FA gives EE, and estado_k2 returns to 05.
    Cifra c{0x03, 0x05};
    EXPECT_EQ(Criptografia(0x00, c), 0x0F);
    EXPECT_EQ(c.estado_k2, 0xFA);
    EXPECT_EQ(Criptografia(0x00, c), 0xEE);
    EXPECT_EQ(c.estado_k2, 0x05);
}

TEST(Frame, DataTextIsTakenAsACopy) {
    QByteArray holder; // stands for the module text of the last payload
    // Feeding dados_quadro back in as hex text must rebuild the same data and the same datagram.
    const Datagrama first = DatagramaComando("01", "25", "0108", "00", "00");
    holder = first.dados_quadro;
    const QString asText = BytesToHex(holder);
    const Datagrama again = DatagramaComando("01", "25", asText, "00", "00");
    EXPECT_EQ(again.dados_quadro, holder);
    EXPECT_EQ(again.bytes, first.bytes);
}

TEST(HexToInt, Table) {
    const struct {
        const char* text;
        int value;
    } rows[] = {
        {"00", 0}, {"09", 9}, {"0A", 10}, {"FF", 255}, {"A7", 167}, {"C0A8", 192},
        {"", -1},  {"F", -1}, {"0a", -1}, {"G1", -1},  {" 1", -1},  {"-1", -1},
    };
    // Only the first two characters are read, as 'C0A8' giving C0 = 192 shows. A text shorter than
    // two, or with anything but 0-9 and upper-case A-F there, gives -1.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(HexToInt(QString(row.text)), row.value);
    }
}

TEST(Frame, RefusedInputsPutNothingOnTheWire) {
    const struct {
        const char* name;
        const char* comando;
        QString dados;
        const char* k1;
        const char* k2;
        FrameError error;
    } rows[] = {
        {"empty K1", "01", "02", "", "00", FrameError::K1},
        {"one-character K1", "01", "02", "A", "00", FrameError::K1},
        {"lower-case K2", "01", "02", "00", "ab", FrameError::K2},
        {"K2 not hex", "01", "02", "00", "Z1", FrameError::K2},
        {"one-character command", "1", "02", "00", "00", FrameError::CommandCode},
        {"empty command", "", "02", "00", "00", FrameError::CommandCode},
        {"command not hex", "G1", "02", "00", "00", FrameError::CommandCode},
        {"data not hex", "01", "0Z", "00", "00", FrameError::Data},
        {"243 bytes", "01", QString("00").repeated(243), "00", "00", FrameError::DataTooLong},
    };
    // 243 is one more than the 242 data bytes that fill the 256-byte datagram. Every refused row
    // must still have a non-empty FrameErrorText.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const Datagrama d = DatagramaComando("01", row.comando, row.dados, row.k1, row.k2);
        EXPECT_EQ(d.error, row.error);
        EXPECT_TRUE(d.bytes.isEmpty());
        EXPECT_FALSE(FrameErrorText(row.error).isEmpty());
    }
}
