/*
 * Tests the payload builders for network settings. AddressData and PortData turn typed decimal
 * fields into upper-case hex text. DatagramaFiltroIP packs five filter addresses after the
 * three-byte kFilterPrefix. FitsRange tells whether a text is a number from zero up to a given
 * highest value. An empty or out-of-range field ends a build with a HandlerError whose message
 * quotes that field's text.
 */
#include "core/NetworkPayloads.h"

#include "core/Conversions.h"

#include <gtest/gtest.h>

#include <functional>

using namespace fendrik;

TEST(AddressData, TwoUpperCaseDigitsPerOctetFirstOctetFirst) {
    const struct {
        OctetTexts octets;
        const char* data;
    } rows[] = {
        {{"192", "168", "0", "1"}, "C0A80001"},     {{"255", "255", "255", "0"}, "FFFFFF00"},
        {{"255", "255", "255", "255"}, "FFFFFFFF"}, {{"0", "0", "0", "0"}, "00000000"},
        {{"010", "001", "00", "127"}, "0A01007F"}, // leading zeros as typed
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.data);
        // Each octet becomes exactly two hex digits, and typed leading zeros do not change the
        // value, so '010' gives 0A.
        EXPECT_EQ(AddressData(row.octets), QString(row.data));
    }
}

TEST(PortData, FourDigitsHighByteFirst) {
    const struct {
        const char* port;
        const char* data;
    } rows[] = {{"2552", "09F8"}, {"65535", "FFFF"}, {"0", "0000"}, {"26482", "6772"}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.port);
        EXPECT_EQ(PortData(row.port), QString(row.data));
    }
}

// Each bad field ends the build with its own text in the message.
TEST(NetworkPayloads, RefuseFieldsThatAreEmptyOrOutOfRange) {
    std::array<OctetTexts, kFilterAddresses> filter;
    filter.fill({"0", "0", "0", "0"});
    // Only the fifth address's last octet is out of range, so the filter build must fail on that
    // field alone.
    filter[4][3] = "999";
    const OctetTexts emptyOctet = {"192", "", "0", "1"};
    const OctetTexts octet256 = {"192", "168", "256", "1"};
    const struct {
        const char* name;
        std::function<void()> build;
        const char* message;
    } rows[] = {
        {"empty octet", [&] { AddressData(emptyOctet); }, "'' is not a valid integer value"},
        {"octet 256", [&] { AddressData(octet256); }, "'256' está fora da faixa de 0 a 255"},
        {"port 65536", [] { PortData("65536"); }, "'65536' está fora da faixa de 0 a 65535"},
        {"negative port", [] { PortData("-1"); }, "'-1' está fora da faixa de 0 a 65535"},
        {"empty port", [] { PortData(""); }, "'' is not a valid integer value"},
        {"filter octet 999", [&] { DatagramaFiltroIP(filter); },
         "'999' está fora da faixa de 0 a 255"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        try {
            row.build();
            ADD_FAILURE() << "no error";
        } catch (const HandlerError& e) {
            EXPECT_EQ(e.message(), QString(row.message));
        }
    }
}

TEST(DatagramaFiltroIP, PrefixThenTheFiveAddressesInRowOrder) {
    const QByteArray prefix(reinterpret_cast<const char*>(kFilterPrefix.data()), 3);

    std::array<OctetTexts, kFilterAddresses> zeros;
    zeros.fill({"0", "0", "0", "0"});
    EXPECT_EQ(DatagramaFiltroIP(zeros), prefix + QByteArray(20, '\0'));

    std::array<OctetTexts, kFilterAddresses> first = zeros;
    first[0] = {"192", "168", "0", "10"};
    EXPECT_EQ(DatagramaFiltroIP(first),
              prefix + QByteArray::fromHex("C0A8000A") + QByteArray(16, '\0'));

    // A distinct value in every field shows each one's place.
    std::array<OctetTexts, kFilterAddresses> numbered;
    QByteArray expected = prefix;
    for (int row = 0; row < kFilterAddresses; ++row)
        for (int i = 0; i < 4; ++i) {
            // Values fall from 250 by 12 per field, down to 250 - 19 * 12 = 22. All twenty are
            // distinct and fit a byte, and they are appended in row order, then octet order.
            const int value = 250 - (row * 4 + i) * 12;
            numbered[row][i] = QString::number(value);
            expected.append(char(value));
        }
    const QByteArray datagram = DatagramaFiltroIP(numbered);
    // The prefix plus four bytes per address gives 3 + 5 * 4 = 23 bytes.
    EXPECT_EQ(datagram.size(), kFilterDatagramSize);
    EXPECT_EQ(datagram, expected);
}

TEST(FitsRange, NumbersFromZeroToTheHighestOnly) {
    const struct {
        const char* text;
        int highest;
        bool fits;
    } rows[] = {{"0", 255, true},       {"255", 255, true},      {"007", 255, true},
                {"256", 255, false},    {"", 255, false},        {"-1", 255, false},
                {"65535", 65535, true}, {"65536", 65535, false}, {"99999", 65535, false}};
    // FitsRange answers false rather than throwing: empty and negative texts do not fit, while
    // leading zeros still do.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(FitsRange(row.text, row.highest), row.fits);
    }
}
