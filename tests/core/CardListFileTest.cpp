/*
 * Tests CardListReader, which receives a card list file in pieces and keeps only the lines that
 * are exactly one 22-character upper-case hex record, up to kMaxCards. Read() feeds chunks until
 * done(), then calls finish() so that a last line without an ending is still taken. Every table
 * row is read in pieces of 1, 7 and 4096 bytes, so a line split across pieces must give the same
 * cards.
 */
#include "core/CardListFile.h"

#include "support/QtPrint.h"

#include <gtest/gtest.h>

using namespace fendrik;

namespace {

// Each of these is 22 upper-case hex characters, the shape the reader takes as a card.
const QByteArray kA = "00000000370925180F0000";
const QByteArray kB = "0000000012345678FF0300";

// Feeds the bytes in pieces of `piece` bytes, as the file is read.
CardListReader Read(const QByteArray& bytes, int piece = 7) {
    CardListReader reader;
    // Feeding stops as soon as the reader reports done(), as it does after a card beyond the
    // limit.
    for (int at = 0; at < bytes.size() && !reader.done(); at += piece)
        reader.feed(bytes.mid(at, piece));
    reader.finish();
    return reader;
}

QStringList Cards(std::initializer_list<QByteArray> lines) {
    QStringList out;
    for (const QByteArray& line : lines)
        out << QString::fromLatin1(line);
    return out;
}

} // namespace

TEST(CardListReader, TakesOnlyLinesThatAreCardRecords) {
    const struct {
        const char* name;
        QByteArray file;
        QStringList cards;
    } rows[] = {
        {"LF", kA + "\n" + kB + "\n", Cards({kA, kB})},
        {"CR LF", kA + "\r\n" + kB + "\r\n", Cards({kA, kB})},
        {"last line without end", kA + "\n" + kB, Cards({kA, kB})},
        {"stray CR dropped", kA.left(5) + "\r" + kA.mid(5) + "\n", Cards({kA})},
        {"empty file", "", {}},
        {"headings and blank lines", "Lista de cartoes\n\n" + kA + "\n\n", Cards({kA})},
        {"trailing blank", kA + " \n" + kB + "\n", Cards({kB})},
        {"one short", kA.left(21) + "\n", {}},
        {"Ctrl+Z ends the file", kA + "\x1A\n" + kB + "\n", Cards({kA})},
        {"Ctrl+Z ends a last line", kA + "\n" + kB + "\x1A", Cards({kA, kB})},
        {"22 characters that are not hex", "Codigo do cartao: 0001\n" + kA, Cards({kA})},
        {"lower-case digits", kA.toLower() + "\n", {}},
        {"very long line", QByteArray(100000, 'A') + "\n" + kB, Cards({kB})},
        {"binary", QByteArray("\0\xff\x80\n", 4) + kA + QByteArray("\n\0", 2), Cards({kA})},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        for (int piece : {1, 7, 4096}) {
            const CardListReader reader = Read(row.file, piece);
            EXPECT_EQ(reader.cards(), row.cards) << "pieces of " << piece;
            EXPECT_FALSE(reader.tooManyCards());
        }
    }
}

TEST(CardListReader, CountsSkippedRecordLines) {
    // Both skipped lines are 22 characters long but not upper-case hex: the heading and the
    // lower-case copy of kA. The last kA has no line end and is still taken.
    const CardListReader reader = Read("HEADER LINE 22 CHARS..\n" + kA.toLower() + "\n" + kA);
    EXPECT_EQ(reader.cards().size(), 1);
    EXPECT_EQ(reader.skippedRecordLines(), 2);
}

TEST(CardListReader, HoldsAtMostTenThousandCards) {
    QByteArray full;
    for (int i = 0; i < kMaxCards; ++i)
        full += kA + "\r\n";
    // A line that is not a record after exactly kMaxCards cards does not count as too many.
    const CardListReader atLimit = Read(full + "fim\n", 4096);
    EXPECT_EQ(atLimit.cards().size(), kMaxCards);
    EXPECT_FALSE(atLimit.tooManyCards());

    // One more record beyond the limit sets tooManyCards and done, and the list stays at
    // kMaxCards.
    const CardListReader over = Read(full + kB, 4096);
    EXPECT_TRUE(over.tooManyCards());
    EXPECT_TRUE(over.done());
    EXPECT_EQ(over.cards().size(), kMaxCards);
}
