#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// The card list text file: one card record of 22 hexadecimal digits per line. Pure reading of
// bytes: the caller opens the file and hands its bytes over in pieces of any size.
namespace fendrik {

inline constexpr int kCardLineLength = 22;
inline constexpr int kMaxCards = 10000;

// Reads the file piece by piece, keeping no more of a line than a card needs, so neither a
// huge line nor binary content costs memory. A line ends at LF; every CR is dropped; Ctrl+Z
// ends the file; the last line needs no line end. A line of exactly 22 upper-case hexadecimal
// digits is a card; every other line is skipped.
class CardListReader {
public:
    void feed(const QByteArray& bytes);
    // Ends the last line. Call once, after the last piece.
    void finish();

    // True once nothing more is read: Ctrl+Z came, or there are more cards than a list holds.
    bool done() const { return m_endOfFile || m_tooMany; }
    bool tooManyCards() const { return m_tooMany; }

    // The cards in file order; never more than kMaxCards.
    const QStringList& cards() const { return m_cards; }
    // Lines of 22 characters that are not a card record (headings, lower-case digits ...).
    int skippedRecordLines() const { return m_skippedRecordLines; }

private:
    void endLine();

    QStringList m_cards;
    QByteArray m_line; // up to 23 bytes of the line in hand
    bool m_endOfFile = false;
    bool m_tooMany = false;
    int m_skippedRecordLines = 0;
};

// True for a text of 22 upper-case hexadecimal digits.
bool IsCardRecord(const QByteArray& line);

} // namespace fendrik
