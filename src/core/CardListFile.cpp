/*
 * Splits incoming bytes into lines and keeps each valid 22-digit line as a card, holding at most
 * 23 bytes of the current line. Both feed and finish close lines through endLine. It counts
 * invalid 22-character lines and stops collecting once kMaxCards cards are held.
 */
#include "core/CardListFile.h"

namespace fendrik {

namespace {

constexpr char kLineFeed = '\n';
constexpr char kCarriageReturn = '\r';
constexpr char kEndOfFile = '\x1A';

bool IsUpperHexDigit(char c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F');
}

} // namespace

bool IsCardRecord(const QByteArray& line) {
    if (line.size() != kCardLineLength)
        return false;
    for (char c : line)
        if (!IsUpperHexDigit(c))
            return false;
    return true;
}

void CardListReader::feed(const QByteArray& bytes) {
    for (char c : bytes) {
        if (done())
            return;
        // Ctrl+Z closes the pending line first, so a card just before it is kept; the rest of the
        // piece is then ignored.
        if (c == kEndOfFile) {
            endLine();
            m_endOfFile = true;
        } else if (c == kLineFeed) {
            endLine();
        } else if (c != kCarriageReturn && m_line.size() <= kCardLineLength) {
            // One byte beyond a card's length is enough to know the line is too long.
            m_line.append(c);
        }
    }
}

void CardListReader::finish() {
    if (!done())
        endLine();
}

void CardListReader::endLine() {
    // Lines of any other length, empty and overlong ones included, vanish without being counted as
    // skipped.
    if (m_line.size() == kCardLineLength) {
        if (!IsCardRecord(m_line)) {
            ++m_skippedRecordLines;
        } else if (m_cards.size() == kMaxCards) {
            m_tooMany = true;
        } else {
            m_cards.append(QString::fromLatin1(m_line));
        }
    }
    m_line.clear();
}

} // namespace fendrik
