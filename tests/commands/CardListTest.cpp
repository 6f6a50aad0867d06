#include "commands/CommandSet.h"
#include "core/Conversions.h"
#include "link/ControllerLink.h"
#include "link/HandlerGuard.h"
#include "link/MessageBoxes.h"
#include "support/ConsoleOnLoopback.h"
#include "support/QtPrint.h"

#include <QComboBox>
#include <QEventLoop>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

using namespace fendrik;
using namespace fendrik::test;

namespace {

const QString kSendQuestion = QStringLiteral("Deseja enviar %1 cartões para a controladora ?");
const QString kClearQuestion =
    QStringLiteral("Deseja eliminar todos os cartões da controladora antes de enviar a lista ?");
const QString kStopQuestion = QStringLiteral("Deseja interromper o envio da lista de cartões ?");

const QByteArray kA = "00000000370925180F0000";
const QByteArray kB = "0000000012345678FF0300";
const QByteArray kC = "0000000000000001800100";
const QByteArray kD = "00000000999999990F0000";

// The real window on loopback with a card list file of its own, chosen instead of the dialog.
// Records the counter and the progress display as each command reaches the controller.
class CardListConsole : public ConsoleOnLoopback {
public:
    CardListConsole() {
        path = dir.filePath(QStringLiteral("lista.txt"));
        form().commands()->setCardListChooser([this] { return path; });
        QObject::connect(&sim, &ControllerSimulator::commandReceived, [this](const auto& c) {
            if (c.code == 0x08) {
                counter << label()->text();
                progressAt << progress()->value();
                shownWhileSending = shownWhileSending && !progress()->isHidden() &&
                                    !label()->isHidden() && progress()->maximum() == cardsExpected;
            }
        });
    }

    void writeList(const QByteArray& bytes) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    void setDelay(const char* ms) {
        control<QComboBox>("ComboBox9")->setCurrentText(QString::fromLatin1(ms));
    }
    // Answers the questions in turn (true: "&Sim"), OK for other boxes.
    void answerQuestions(QList<bool> answers) {
        answer = [this, answers](const MessageBoxRequest& r) -> qint16 {
            if (r.kind != BoxKind::Question)
                return kResultOk;
            const bool yes = answers.value(m_asked++, false);
            return yes ? kResultYes : kResultNo;
        };
    }
    void load() { control<QPushButton>("BitBtn15")->click(); }
    void pressEsc() {
        QChar esc(27);
        form().FormKeyPress(esc);
    }

    QStringList sentCards() {
        settle();
        QStringList out;
        for (const auto& c : sim.commands())
            if (c.code == 0x08)
                out << c.parsed.payloadHex();
        return out;
    }
    QList<int> codes() {
        settle();
        QList<int> out;
        for (const auto& c : sim.commands())
            if (c.code != 0x01) // polls of a stop cycle may go out as well
                out << c.code;
        return out;
    }
    QStringList boxTexts() const {
        QStringList out;
        for (const auto& b : boxes)
            out << b.text;
        return out;
    }
    QLabel* label() const { return control<QLabel>("Label41"); }
    QProgressBar* progress() const { return control<QProgressBar>("ProgressBar1"); }
    bool progressHidden() const { return label()->isHidden() && progress()->isHidden(); }

    QTemporaryDir dir;
    QString path;
    QStringList counter;
    QList<int> progressAt;
    bool shownWhileSending = true;
    int cardsExpected = 0;

private:
    int m_asked = 0;
};

QStringList Hex(std::initializer_list<QByteArray> cards) {
    QStringList out;
    for (const QByteArray& c : cards)
        out << QString::fromLatin1(c);
    return out;
}

} // namespace

TEST(CardList, SendsEveryCardOfTheFileInOrderWithItsCounter) {
    CardListConsole console;
    ASSERT_TRUE(console.ok());
    console.sim.answerWith(0x81);
    // CR LF and LF mixed, a heading, a card with a trailing blank, no end on the last line.
    console.writeList("Lista de cartoes\r\n" + kA + "\r\n\r\n" + kB + " \n" + kC + "\n" + kD);
    console.cardsExpected = 3;
    console.answerQuestions({true, false});
    console.load();

    EXPECT_EQ(console.sentCards(), Hex({kA, kC, kD}));
    EXPECT_EQ(console.codes(), (QList<int>{0x08, 0x08, 0x08}));
    EXPECT_EQ(console.counter, (QStringList{"1/3", "2/3", "3/3"}));
    EXPECT_EQ(console.progressAt, (QList<int>{1, 2, 3}));
    EXPECT_TRUE(console.shownWhileSending);
    EXPECT_EQ(console.boxTexts(), (QStringList{kSendQuestion.arg(3), kClearQuestion}));
    EXPECT_TRUE(console.progressHidden());
}

// Lines of 22 characters that are no card record are counted in one box before the questions;
// lines of other lengths are skipped without a word.
TEST(CardList, LinesOfACardsLengthThatAreNoCardAreCountedFirst) {
    const QByteArray lowerCase = "0000000012345678ff0300";
    const QByteArray heading = "Lista de cartoes 2024:";
    const struct {
        const char* name;
        QByteArray file;
        const char* notice;
        QStringList cards;
    } rows[] = {
        {"two", kA + "\n" + lowerCase + "\n" + heading + "\n" + kB + " \n" + kC + "\n",
         "2 linhas de 22 caracteres do arquivo não são cartões válidos e não serão enviadas (um "
         "cartão tem só os dígitos 0 a 9 e as letras maiúsculas A a F).",
         Hex({kA, kC})},
        {"one", lowerCase + "\r\n" + kD,
         "1 linha de 22 caracteres do arquivo não é um cartão válido e não será enviada (um "
         "cartão tem só os dígitos 0 a 9 e as letras maiúsculas A a F).",
         Hex({kD})},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        CardListConsole console;
        ASSERT_TRUE(console.ok());
        console.sim.answerWith(0x81);
        console.writeList(row.file);
        console.cardsExpected = int(row.cards.size());
        console.answerQuestions({true, false});
        console.load();

        ASSERT_EQ(console.boxes.size(), 3);
        EXPECT_EQ(console.boxes[0].kind, BoxKind::Warning);
        EXPECT_EQ(console.boxTexts(),
                  (QStringList{QString::fromUtf8(row.notice), kSendQuestion.arg(row.cards.size()),
                               kClearQuestion}));
        EXPECT_EQ(console.sentCards(), row.cards);
    }
}

TEST(CardList, DecliningTheFirstQuestionSendsNothingAndLeavesPollingStopped) {
    CardListConsole console;
    ASSERT_TRUE(console.ok());
    console.sim.answerWith(0x82);
    console.writeList(kA + "\n");
    console.link().SpeedButton2Click();
    ASSERT_TRUE(console.sim.waitForCommands(1));
    console.answerQuestions({false});
    console.load();

    EXPECT_FALSE(console.link().PoolingAtivo);
    EXPECT_TRUE(console.codes().isEmpty());
    EXPECT_EQ(console.boxTexts(), QStringList{kSendQuestion.arg(1)});
    EXPECT_EQ(console.counter, QStringList{});
    EXPECT_TRUE(console.progressHidden());
}

TEST(CardList, ClearingIsSentAgainWhileItsWaitRunsOut) {
    CardListConsole console;
    ASSERT_TRUE(console.ok());
    int clearings = 0;
    console.sim.setScript([&](const ControllerSimulator::ReceivedCommand& c) {
        QList<ControllerSimulator::Reply> replies;
        if (c.code == 0x0E && ++clearings < 3)
            return replies; // the first two clearings go unanswered
        replies << console.sim.reply(0x81);
        return replies;
    });
    // No line is a card: the clearing is still done, and nothing else goes out.
    console.writeList("nenhum cartao aqui\n" + kA.left(20) + "\n");
    console.cardsExpected = 0;
    console.answerQuestions({true, true});
    console.load();

    EXPECT_EQ(console.codes(), (QList<int>{0x0E, 0x0E, 0x0E}));
    for (const auto& c : console.sim.commands())
        EXPECT_EQ(c.parsed.payloadHex(), QStringLiteral("05"));
    EXPECT_EQ(console.boxTexts(), (QStringList{kSendQuestion.arg(0), kClearQuestion}));
    EXPECT_TRUE(console.progressHidden());
}

TEST(CardList, EscDuringAnUnansweredClearingOffersToStop) {
    CardListConsole console;
    ASSERT_TRUE(console.ok());
    console.setDelay("50");
    // A controller that never answers; Esc pressed during the second clearing's wait, as the
    // clearing arrives.
    QObject::connect(&console.sim, &ControllerSimulator::commandReceived, [&](const auto&) {
        if (console.sim.commands().size() == 2)
            console.pressEsc();
    });
    console.writeList(kA + "\n");
    console.answerQuestions({true, true, true});
    console.load();

    EXPECT_EQ(console.codes(), (QList<int>{0x0E, 0x0E}));
    EXPECT_EQ(console.boxTexts(),
              (QStringList{kSendQuestion.arg(1), kClearQuestion, kStopQuestion}));
    EXPECT_TRUE(console.progressHidden());
}

TEST(CardList, UnansweredCardIsSentAgainAndARefusedOneIsNot) {
    CardListConsole console;
    ASSERT_TRUE(console.ok());
    QHash<QString, int> seen;
    console.sim.setScript([&](const ControllerSimulator::ReceivedCommand& c) {
        QList<ControllerSimulator::Reply> replies;
        const QString card = c.parsed.payloadHex();
        const int times = ++seen[card];
        if (card == QLatin1String(kA))
            replies << console.sim.reply(0x8D); // exists already
        else if (times > 1)
            replies << console.sim.reply(0x81); // B and the last card C: silent the first time
        return replies;
    });
    console.writeList(kA + "\n" + kB + "\n" + kC + "\n");
    console.cardsExpected = 3;
    console.answerQuestions({true, false});
    console.load();

    EXPECT_EQ(console.sentCards(), Hex({kA, kB, kB, kC, kC}));
    EXPECT_EQ(console.counter, (QStringList{"1/3", "2/3", "2/3", "3/3", "3/3"}));
    EXPECT_EQ(console.boxTexts(), (QStringList{kSendQuestion.arg(3), kClearQuestion}));
    EXPECT_TRUE(console.progressHidden());
}

TEST(CardList, EscDuringACardsWaitAsksWhetherToStop) {
    CardListConsole console;
    ASSERT_TRUE(console.ok());
    // Esc lands inside the wait of each of the first two cards, as the card arrives; the answer
    // comes later, and inside the wait also when the machine stalls.
    console.sim.answerWith(0x81, {}, 80);
    QObject::connect(&console.sim, &ControllerSimulator::commandReceived, [&](const auto&) {
        if (console.sim.commands().size() <= 2)
            console.pressEsc();
    });
    console.writeList(kA + "\n" + kB + "\n" + kC + "\n" + kD + "\n");
    console.cardsExpected = 4;
    // Send, no clearing, go on after the first card, stop after the second.
    console.answerQuestions({true, false, false, true});
    console.load();

    EXPECT_EQ(console.sentCards(), Hex({kA, kB}));
    EXPECT_EQ(console.boxTexts(),
              (QStringList{kSendQuestion.arg(4), kClearQuestion, kStopQuestion, kStopQuestion}));
    EXPECT_TRUE(console.progressHidden());
}

TEST(CardList, FilesThatCannotBeSentEndBeforeAnyQuestion) {
    const struct {
        const char* name;
        const char* file; // written when not empty
        const char* pathSuffix;
        bool operationsBox; // the box is the operation's own, not the handler-failure box
        const char* box;    // the one box shown; empty: none
    } rows[] = {
        {"missing", "", "nao-existe.txt", false, "File not found."},
        {"a folder", "", "", false, "File access denied."},
        {"cancelled", "", nullptr, false, ""},
        {"too many cards", "many", "lista.txt", true,
         "A lista tem mais de 10000 cartões. Nenhum cartão foi enviado."},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        CardListConsole console;
        ASSERT_TRUE(console.ok());
        console.sim.answerWith(0x81);
        if (QByteArray(row.file) == "many") {
            QByteArray many;
            for (int i = 0; i <= 10000; ++i)
                many += kA + "\r\n";
            console.writeList(many);
        }
        console.path =
            row.pathSuffix ? console.dir.filePath(QString::fromLatin1(row.pathSuffix)) : QString();
        console.load();
        EXPECT_TRUE(console.codes().isEmpty());
        if (*row.box) {
            ASSERT_EQ(console.boxes.size(), 1);
            EXPECT_EQ(console.boxes[0].kind, BoxKind::Error);
            EXPECT_EQ(console.boxes[0].caption,
                      row.operationsBox ? QStringLiteral("Erro !") : kApplicationTitle);
            EXPECT_EQ(console.boxes[0].text, QString::fromUtf8(row.box));
        } else {
            EXPECT_TRUE(console.boxes.isEmpty());
        }
    }
}

TEST(CardList, FailureWhileSendingEndsTheOperationWithoutAMessage) {
    CardListConsole console;
    ASSERT_TRUE(console.ok());
    console.sim.answerWith(0x81);
    // A delay text the wait cannot read; the field's own correction would not let it stand.
    QLineEdit* delay = console.control<QComboBox>("ComboBox9")->lineEdit();
    {
        const QSignalBlocker quiet(delay);
        delay->setText(QStringLiteral("x"));
    }
    console.writeList(kA + "\n" + kB + "\n");
    console.answerQuestions({true, false});
    console.load();

    EXPECT_EQ(console.sentCards(), Hex({kA}));
    EXPECT_EQ(console.boxTexts(), (QStringList{kSendQuestion.arg(2), kClearQuestion}));
    EXPECT_TRUE(console.progressHidden());
}

// Closing the window ends the program only once the card list returns, and no Esc can reach a
// closed window: a silent controller must not keep it sending for ever.
TEST(CardList, ClosingTheWindowEndsTheSending) {
    CardListConsole console;
    ASSERT_TRUE(console.ok());
    console.setDelay("50");
    QObject::connect(&console.sim, &ControllerSimulator::commandReceived, [&](const auto&) {
        const auto sent = console.sim.commands().size();
        if (sent == 1)
            QTimer::singleShot(0, [&] { console.form().close(); });
        if (sent == 20) // without an end of its own, only Esc stops the list
            QTimer::singleShot(0, [&] { console.pressEsc(); });
    });
    console.writeList(kA + "\n" + kB + "\n" + kC + "\n");
    console.answerQuestions({true, false, true});
    console.load();

    EXPECT_EQ(console.sentCards(), Hex({kA}));
    EXPECT_TRUE(console.progressHidden());
}

// Card 3's answer comes with an event record right behind it, and card 4's answer is lost: the
// record is handed out inside card 3's wait, so card 4's wait runs out and card 4 goes again.
TEST(CardList, ARecordBehindAnAnswerDoesNotAnswerTheNextCard) {
    CardListConsole console;
    ASSERT_TRUE(console.ok());
    const QByteArray record = QByteArray::fromHex("AABBCCDD 37092518 30142512 05");
    QHash<QString, int> seen;
    console.sim.setScript([&](const ControllerSimulator::ReceivedCommand& c) {
        QList<ControllerSimulator::Reply> replies;
        const QString card = c.parsed.payloadHex();
        const int times = ++seen[card];
        if (card == QLatin1String(kC))
            replies << console.sim.reply(0x81) << console.sim.reply(0x83, record);
        else if (card != QLatin1String(kD) || times > 1)
            replies << console.sim.reply(0x81);
        return replies;
    });
    console.writeList(kA + "\n" + kB + "\n" + kC + "\n" + kD + "\n");
    console.cardsExpected = 4;
    console.answerQuestions({true, false});
    const qint64 timeOutsBefore = console.link().contador_timeout;
    console.load();

    EXPECT_EQ(console.sentCards(), Hex({kA, kB, kC, kD, kD}));
    EXPECT_EQ(console.counter, (QStringList{"1/4", "2/4", "3/4", "4/4", "4/4"}));
    EXPECT_EQ(console.link().contador_timeout - timeOutsBefore, 1);
}

// A box that the operator answers slowly, opened during a card's wait, costs that wait one step:
// the answer that comes soon after the box closes still counts for the card.
TEST(CardList, ASlowBoxDuringACardsWaitLeavesItTheRestOfItsTime) {
    CardListConsole console;
    ASSERT_TRUE(console.ok());
    const QString notice = QStringLiteral("Aviso durante o envio");
    QObject::connect(&console.sim, &ControllerSimulator::commandReceived, [&](const auto& c) {
        if (c.code == 0x08 && console.sim.commands().size() == 1)
            QTimer::singleShot(50, [&] { MostraInformacao(notice); });
    });
    console.answerQuestions({true, false});
    console.answer = [&, questions = console.answer](const MessageBoxRequest& r) -> qint16 {
        if (r.text != notice)
            return questions(r);
        // Open, as a modal box is, for longer than the card's whole wait; the controller answers
        // the card soon after it closes.
        QEventLoop open;
        QTimer::singleShot(1500, &open, &QEventLoop::quit);
        open.exec();
        console.sim.send(console.sim.reply(0x81, {}, 50));
        return kResultOk;
    };
    console.writeList(kA + "\n");
    console.cardsExpected = 1;
    const qint64 timeOutsBefore = console.link().contador_timeout;
    console.load();

    EXPECT_EQ(console.sentCards(), Hex({kA}));
    EXPECT_EQ(console.link().contador_timeout - timeOutsBefore, 0);
    EXPECT_EQ(console.boxTexts(), (QStringList{kSendQuestion.arg(1), kClearQuestion, notice}));
}
