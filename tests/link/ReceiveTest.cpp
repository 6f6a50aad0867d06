/*
 * Drives a ControllerLink on loopback against the controller simulator and checks how each
 * received datagram is handled. A reply code sets the response flags, writes the event list, card
 * fields and input labels, and turns the caption ON-LINE. Datagrams from another sender, or
 * outside the length limits, are dropped or only shown on the RX line. Receiving opens the link
 * with a long poll time-out running, so a test can see whether a datagram cancelled it. deliver
 * blocks until the link has handled one more datagram. Further tests cover confirming event
 * records, the off-line report and random input.
 */
#include "core/Frame.h"
#include "link/MessageBoxes.h"
#include "support/EventWaits.h"
#include "support/LoopbackLink.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QUdpSocket>

#include <gtest/gtest.h>
#include <random>

using namespace fendrik;
using namespace fendrik::test;

namespace {

// Spaces are stripped before decoding, so "01 02" gives two bytes and "" gives an empty array.
QByteArray Hex(const char* text) {
    return QByteArray::fromHex(QByteArray(text).replace(' ', ""));
}

// Key bytes shared by the link and the simulator. Limits types 3C into Edit56, which is kK1
// written in hex.
constexpr quint8 kK1 = 0x3C;
constexpr quint8 kK2 = 0xA7;
// The RX label's text before any datagram is shown; equal to it means nothing was displayed.
const QString kDesignRx = QStringLiteral("**********");

// The input labels in bit order (0x01 first).
QStringList InputLabels(const LinkControls& c) {
    QStringList out;
    for (QLabel* l :
         {c.Label26, c.Label25, c.Label24, c.Label23, c.Label22, c.Label21, c.Label20, c.Label19})
        out << l->text();
    return out;
}

// The caption the link sets once it accepts a datagram from 127.0.0.2.
QString OnLineCaption(ControllerLink& link) {
    return link.CaptionBanner() + QStringLiteral("127.0.0.2 -> ON-LINE]");
}

// A link listening for the simulator, with a poll time-out running that must not tick.
struct Receiving : LoopbackLink {
    Receiving() : LoopbackLink(kK1, kK2) {}
    bool openWatched() {
        if (!open())
            return false;
        // 60 s, so it never fires during a test, yet is enabled, so a test can see whether
        // handling a datagram stopped it.
        link().TimerTOut1->setInterval(60000);
        link().TimerTOut1->setEnabled(true);
        return true;
    }
    // Counts the datagrams handled before sending, then waits for one more; false if that never
    // happens. An empty from means the simulator's own address.
    bool deliver(const QByteArray& bytes, const QString& from = {}) {
        const int before = handled();
        sim.send({bytes, 0, from});
        return waitForHandled(before + 1);
    }
    QString rxLine(const QByteArray& bytes) const {
        return BytesToHex(bytes) + QStringLiteral(" (127.0.0.2)");
    }
};

// The defaults describe a reply that sets no flag, writes nothing and leaves the input labels as
// designed.
struct ReplyCase {
    const char* name;
    quint8 code;
    const char* payload;
    int len = -1; // LEN to announce instead of the true one
    int cut = -1; // bytes of the datagram to send; -1 for the whole frame
    bool ok = false;
    bool nak = false;
    bool pooling = false;
    const char* line = ""; // what the event list holds afterwards
    const char* card = "";
    const char* count = "";
    const char* inputs = nullptr; // the eight labels in bit order, '|'-separated; null: as designed
};

// In "8C inputs A5" (bits 10100101), the first two labels show their bit and the other six its
// inverse. So bit 0x01 gives IN 3 = 1 and bit 0x04 gives IN EXP 1 = 0. Short rows announce a
// smaller LEN or cut the datagram, and the fields beyond the cut come out empty.
const ReplyCase kReplies[] = {
    {"80 alarm", 0x80, "01 02", -1, -1, false, false, true, "Alarme : 01H  02H"},
    {"80 alarm of 6 bytes", 0x80, "01 02", 6, 6, false, false, true, "Alarme : 01H  H"},
    {"81 positive", 0x81, "", -1, -1, true},
    {"82 poll answer", 0x82, "", -1, -1, false, false, true},
    {"83 event record", 0x83, "AA BB CC DD 37 09 25 18 30 14 25 12 05", -1, -1, false, false, true,
     "25/12  14:30   Cartão: 37092518 (Evento: 05)", "37092518"},
    {"83 event record of 11 bytes", 0x83, "AA BB CC DD 37 09 25 18 30 14 25 12 05", 11, 11, false,
     false, true, "/  :   Cartão: 3709 (Evento: )", "3709"},
    {"84 poll answer", 0x84, "", -1, -1, false, false, true},
    {"89 on-line event", 0x89, "12 34 56 78 02", -1, -1, false, false, false,
     "Evento On-Line - Cartão: 12345678 (Leitora: 02)", "12345678"},
    {"89 on-line event cut by LEN 8", 0x89, "12 34 56 78 02", 8, -1, false, false, false,
     "Evento On-Line - Cartão: 123456 (Leitora: )", "123456"},
    {"8C inputs 00", 0x8C, "00", -1, -1, false, false, false, "", "", "",
     "IN 3 = 0|IN 4 = 0|IN EXP 1 = 1|IN EXP 2 = 1|IN EXP 3 = 1|IN EXP 4 = 1|IN EXP 5 = 1|"
     "IN EXP 6 = 1"},
    {"8C inputs FF", 0x8C, "FF", -1, -1, false, false, false, "", "", "",
     "IN 3 = 1|IN 4 = 1|IN EXP 1 = 0|IN EXP 2 = 0|IN EXP 3 = 0|IN EXP 4 = 0|IN EXP 5 = 0|"
     "IN EXP 6 = 0"},
    {"8C inputs A5", 0x8C, "A5", -1, -1, false, false, false, "", "", "",
     "IN 3 = 1|IN 4 = 0|IN EXP 1 = 0|IN EXP 2 = 1|IN EXP 3 = 1|IN EXP 4 = 0|IN EXP 5 = 1|"
     "IN EXP 6 = 0"},
    {"8C without its inputs byte", 0x8C, "", -1, 5},
    {"8D negative", 0x8D, "", -1, -1, false, true},
    {"8E alarm", 0x8E, "00 00 00 07", -1, -1, false, false, true, "Alarme : 8EH  00000007H"},
    {"90 card count", 0x90, "00 00 00 00 00 00 01 2C", -1, -1, true, false, false, "", "",
     "000000000000012C"},
    {"90 card count of 9 bytes", 0x90, "00 00 00 00 00 00 01 2C", 5, 9, true, false, false, "", "",
     "00000000"},
    {"85 other", 0x85, "01 02 03", -1, -1},
    {"8F other", 0x8F, "", -1, -1},
    {"7F other", 0x7F, "01", -1, -1},
    {"91 other", 0x91, "01", -1, -1},
};

TEST(ReplyDispatch, EveryReplyCode) {
    for (const ReplyCase& row : kReplies) {
        SCOPED_TRACE(row.name);
        Receiving r;
        ASSERT_TRUE(r.openWatched());
        const LinkControls& c = r.controls();
        const QStringList designLabels = InputLabels(c);
        // Builds the encrypted reply with the row's announced LEN, then drops bytes from the end
        // when the row asks for a cut.
        QByteArray bytes = r.sim.reply(row.code, Hex(row.payload), 0, row.len).bytes;
        if (row.cut >= 0)
            bytes.truncate(row.cut);

        ASSERT_TRUE(r.deliver(bytes));

        ControllerLink& link = r.link();
        EXPECT_EQ(link.RespostaOK, row.ok);
        EXPECT_EQ(link.RespostaNAK, row.nak);
        EXPECT_EQ(link.RespostaPooling, row.pooling);
        EXPECT_EQ(c.Memo1->toPlainText(), QString::fromUtf8(row.line));
        EXPECT_EQ(link.ultimo_cartao, QString::fromLatin1(row.card));
        EXPECT_EQ(link.qtd_cartoes, QString::fromLatin1(row.count));
        if (row.inputs) {
            EXPECT_EQ(InputLabels(c).join(u'|'), QString::fromLatin1(row.inputs));
        } else {
            EXPECT_EQ(InputLabels(c), designLabels);
        }
        EXPECT_EQ(c.window->windowTitle(), OnLineCaption(link));
        EXPECT_EQ(c.Label1->text(), r.rxLine(bytes));
        // Every datagram accepted from the controller cancels the time-out, whatever its code.
        EXPECT_FALSE(link.TimerTOut1->enabled());
        EXPECT_EQ(link.contador_rx, 1);
        // Nothing started polling, so no reply may arm the poll timer here.
        EXPECT_FALSE(link.TimerPooling->enabled()); // polling is off
    }
}

// Only datagrams whose sender reads exactly as the top bar does now are taken.
TEST(ReplyDispatch, SenderFilter) {
    // The sender must read exactly as the top bar does: a leading zero, another address or a
    // broadcast entry all reject the datagram.
    const struct {
        const char* name;
        QStringList topBar;
        const char* from; // empty: the simulator's own address
        bool accepted;
    } rows[] = {
        {"top bar reads the sender", {"127", "0", "0", "2"}, "", true},
        {"leading zero in the top bar", {"127", "0", "0", "02"}, "", false},
        {"another sender", {"127", "0", "0", "2"}, "127.0.0.3", false},
        {"broadcast in the top bar", {"255", "255", "255", "255"}, "", false},
        {"another address typed, not applied", {"127", "0", "0", "9"}, "", false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        Receiving r;
        ASSERT_TRUE(r.openWatched());
        const LinkControls& c = r.controls();
        r.fixture.setTopBar(row.topBar[0], row.topBar[1], row.topBar[2], row.topBar[3]);
        const QString caption = c.window->windowTitle();

        ASSERT_TRUE(
            r.deliver(r.sim.reply(0x80, Hex("01 02")).bytes, QString::fromLatin1(row.from)));

        ControllerLink& link = r.link();
        EXPECT_EQ(link.contador_rx, row.accepted ? 1 : 0);
        EXPECT_EQ(link.RespostaPooling, row.accepted);
        // A rejected datagram leaves the running time-out untouched.
        EXPECT_EQ(link.TimerTOut1->enabled(), !row.accepted);
        EXPECT_EQ(c.Label1->text() == kDesignRx, !row.accepted);
        EXPECT_EQ(c.Memo1->toPlainText().isEmpty(), !row.accepted);
        if (!row.accepted) {
            EXPECT_EQ(c.window->windowTitle(), caption);
        }
    }
}

// Outside the limits a datagram from the controller only cancels the time-out and shows on the
// RX line (or leaves no trace at all when it does not fit the buffer); the next one is handled.
TEST(ReplyDispatch, Limits) {
    // Builds an encrypted frame directly, with an optional LEN override, so a row can announce a
    // LEN that disagrees with the real size.
    const auto frame = [](quint8 code, QByteArray payload, int len = -1) {
        return Cifrar(ReplyFrame(code, payload, len), kK1, kK2);
    };
    const struct {
        const char* name;
        QByteArray bytes;
        const char* k1 = "3C";
        bool shown = true;
        bool dispatched = false;
    } rows[] = {
        {"4 bytes", frame(0x81, {}).left(4)},
        {"5 bytes, LEN 5", frame(0x81, {}).left(5), "3C", true, true},
        {"13 bytes, LEN 20", frame(0x81, QByteArray(8, '\x01'), 20).left(13)},
        {"12 bytes, LEN 13", frame(0x81, QByteArray(8, '\x01'), 13).left(12)},
        {"12 bytes, LEN 12", frame(0x81, QByteArray(8, '\x01'), 12).left(12), "3C", true, true},
        {"1024 bytes", frame(0x81, QByteArray(1016, '\x01')), "3C", true, true},
        {"1025 bytes", frame(0x81, QByteArray(1017, '\x01')), "3C", false},
        // Longer than any LEN, so only the key can stop it.
        {"key field not hexadecimal", frame(0x81, QByteArray(300, '\x01')), "G1"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        Receiving r;
        ASSERT_TRUE(r.openWatched());
        const LinkControls& c = r.controls();
        c.Edit56->setText(QString::fromLatin1(row.k1));
        const QString caption = c.window->windowTitle();

        ASSERT_TRUE(r.deliver(row.bytes));

        ControllerLink& link = r.link();
        EXPECT_EQ(c.Label1->text(), row.shown ? r.rxLine(row.bytes) : kDesignRx);
        EXPECT_EQ(link.TimerTOut1->enabled(), !row.shown);
        EXPECT_EQ(link.RespostaOK, row.dispatched);
        EXPECT_EQ(link.contador_rx, row.dispatched ? 1 : 0);
        EXPECT_EQ(c.window->windowTitle(), row.dispatched ? OnLineCaption(link) : caption);

        // Restores the key, so the follow-up reply decrypts and shows that reception goes on after
        // the odd datagram.
        c.Edit56->setText(QStringLiteral("3C"));
        ASSERT_TRUE(r.deliver(r.sim.reply(0x82).bytes));
        EXPECT_TRUE(link.RespostaPooling);
        // The follow-up is counted on top of the row's own datagram only when that one was
        // dispatched.
        EXPECT_EQ(link.contador_rx, row.dispatched ? 2 : 1);
    }
}

// An event record confirmed at once arms no poll: the confirmation's send clears the flag.
TEST(ReplyDispatch, EventRecordConfirmedUnderAC) {
    // Four zero bytes and then the card. The confirmation payload, as checked below, is those
    // eight bytes: "0000000037092518".
    const QByteArray record = Hex("00 00 00 00 37 09 25 18 30 14 25 12 05");
    for (const bool ac : {false, true}) {
        SCOPED_TRACE(ac ? "AC checked" : "AC unchecked");
        Receiving r;
        ASSERT_TRUE(r.openWatched());
        r.controls().CheckBox14->setChecked(ac);
        // With polling marked active, a 0x83 would arm the poll timer; with AC checked, the
        // confirmation's send clears that flag first.
        r.link().PoolingAtivo = true;
        // A long interval, so an armed timer never fires during the check.
        r.link().TimerPooling->setInterval(60000);

        ASSERT_TRUE(r.deliver(r.sim.reply(0x83, record).bytes));

        EXPECT_EQ(r.controls().Memo1->toPlainText(),
                  QStringLiteral("25/12  14:30   Cartão: 37092518 (Evento: 05)"));
        EXPECT_EQ(r.link().TimerPooling->enabled(), !ac);
        if (ac) {
            ASSERT_TRUE(r.sim.waitForCommands(1));
            const auto& cmd = r.sim.commands()[0];
            EXPECT_TRUE(cmd.valid()) << cmd.parsed.fault.toStdString();
            EXPECT_EQ(cmd.code, 0x03);
            EXPECT_EQ(cmd.parsed.payloadHex(), QStringLiteral("0000000037092518"));
        }
        // Gives a stray second command time to arrive before the count is checked.
        ProcessEventsFor(50);
        EXPECT_EQ(r.sim.commands().size(), ac ? 1 : 0);
    }
}

// A box opened by the dispatch itself (the automatic confirmation failing to send) keeps the
// reception going behind it, as every modal box does.
TEST(ReplyDispatch, DatagramsAreHandledBehindABoxOpenedByTheDispatch) {
    Receiving r;
    ASSERT_TRUE(r.openWatched());
    r.controls().CheckBox14->setChecked(true);
    // Binds the link's send port exclusively, so its automatic confirmation fails and opens an
    // error box, which the handler below intercepts.
    QUdpSocket holder; // the send port is taken, so the confirmation fails with its box
    ASSERT_TRUE(holder.bind(QHostAddress(QStringLiteral("127.0.0.1")),
                            quint16(r.link().ports().sendPort.toUInt()),
                            QAbstractSocket::DontShareAddress));
    bool answeredBehindTheBox = false;
    // Runs while the dispatch is inside the box. RespostaOK becomes true only if the link keeps
    // handling datagrams behind it.
    const MessageBoxHandler previous = SetMessageBoxHandler([&](const MessageBoxRequest&) {
        r.sim.send(r.sim.reply(0x81));
        answeredBehindTheBox = WaitUntil([&] { return r.link().RespostaOK; }, 3000);
        return kResultOk;
    });

    ASSERT_TRUE(r.deliver(r.sim.reply(0x83, Hex("00 00 00 00 37 09 25 18 30 14 25 12 05")).bytes));
    SetMessageBoxHandler(previous);
    EXPECT_TRUE(answeredBehindTheBox);
    // Two datagrams: the event record and the 0x81 answered behind the box.
    EXPECT_EQ(r.link().contador_rx, 2);
}

TEST(ReplyDispatch, ConfirmationBeforeAnyRecordSendsZerosOnly) {
    Receiving r;
    ASSERT_TRUE(r.openWatched());
    // With no record received yet, the confirmation carries only four zero bytes.
    r.link().EnviaConfirmRecReg();
    ASSERT_TRUE(r.sim.waitForCommands(1));
    EXPECT_EQ(r.sim.commands()[0].code, 0x03);
    EXPECT_EQ(r.sim.commands()[0].parsed.payloadHex(), QStringLiteral("00000000"));
}

TEST(ReplyDispatch, OffLineReport) {
    // A link without the loopback simulator, driven by calling the off-line report directly.
    LinkFixture f(QStringLiteral("127.0.0.2"));
    ControllerLink& link = *f.link;
    link.TimerPooling->setInterval(250);

    // A report for an address other than the link's changes nothing: no count, no RX text, no poll
    // timer.
    link.Refresh_Status_QVEN(QStringLiteral("127.0.0.3"), false);
    EXPECT_EQ(link.contador_timeout, 0);
    EXPECT_EQ(f.controls.Label1->text(), kDesignRx);
    EXPECT_FALSE(link.TimerPooling->enabled());

    for (int n = 1; n <= 2; ++n) {
        // Each report for the link's own address adds one time-out, shows it, and re-arms polling
        // at the slower 1500 ms pace.
        link.Refresh_Status_QVEN(QStringLiteral("127.0.0.2"), false);
        EXPECT_EQ(f.root.windowTitle(), link.CaptionBanner() + "127.0.0.2 -> OFF-LINE]");
        EXPECT_EQ(f.controls.Label1->text(), QStringLiteral("Time - out !!!"));
        EXPECT_EQ(link.contador_timeout, n);
        EXPECT_EQ(f.controls.Label27->text(), QString::number(n));
        EXPECT_TRUE(link.TimerPooling->enabled());
        EXPECT_EQ(link.TimerPooling->interval(), 1500);
    }
}

// Random datagrams from the controller's address: the console goes on receiving.
TEST(ReplyDispatch, SurvivesRandomDatagrams) {
    Receiving r;
    ASSERT_TRUE(r.openWatched());
    // A fixed seed makes the sequence the same on every run.
    std::mt19937 random(20240611);
    // Sizes run from empty to past the 1024-byte limit, so both size checks are exercised.
    std::uniform_int_distribution<int> size(0, 1100);
    std::uniform_int_distribution<int> byte(0, 255);
    constexpr int kBatches = 20;
    constexpr int kPerBatch = 20;
    for (int b = 0; b < kBatches; ++b) {
        for (int i = 0; i < kPerBatch; ++i) {
            QByteArray bytes(size(random), '\0');
            for (char& ch : bytes)
                ch = char(byte(random));
            r.sim.send({bytes, 0, {}});
        }
        // Small batches, so the kernel never drops any for want of buffer.
        ASSERT_TRUE(r.waitForHandled((b + 1) * kPerBatch)) << "batch " << b;
    }
    EXPECT_TRUE(r.link().WSocketServer->isOpen());

    const qint64 before = r.link().contador_rx;
    // Cleared so that the 0x8D below proves dispatch still works after the noise.
    r.link().RespostaNAK = false;
    ASSERT_TRUE(r.deliver(r.sim.reply(0x8D).bytes));
    EXPECT_TRUE(r.link().RespostaNAK);
    EXPECT_EQ(r.link().contador_rx, before + 1);
}

} // namespace
