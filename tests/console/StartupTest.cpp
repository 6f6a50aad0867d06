/*
 * Drives the main window through start-up and a few operator actions, capturing every message box
 * instead of showing it. The Startup fixture installs a handler that records each box request in
 * order, lets a test react through onBox, and answers questions with questionAnswer. Each test
 * builds the form with makeForm on free UDP ports, using a settings path inside a temporary
 * directory, and may first seed that file with writeSettings. It then either shows the window with
 * showAndSettle or runs the whole program with runUntilClosed. Finally it checks the boxes, the
 * saved file, the title, the status panels and the listening socket.
 */
#include "console/Program.h"
#include "console/SettingsStore.h"
#include "console/TForm1.h"
#include "console/pages/EventosPage.h"
#include "console/pages/RedePage.h"
#include "console/pages/SetupPage.h"
#include "console/pages/TopBar.h"
#include "core/SettingsValues.h"
#include "link/ControllerLink.h"
#include "link/MessageBoxes.h"
#include "support/FakeLocalHost.h"
#include "support/FifoWatchdog.h"
#include "support/LoopbackPeer.h"
#include "support/QtPrint.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUdpSocket>
#include <gtest/gtest.h>
#include <memory>

using namespace fendrik;
using fendrik::test::FreeUdpPort;

namespace {

// The disclaimer text is compared whole against the first information box, so any change to the
// wording shown at start-up must also be made here.
const QString kAviso = QStringLiteral(
    "Este software é FREEWARE e destina-se a efetuar testes e configurações nas controladoras "
    "QUORIN. Use-o por sua própria conta e risco. O autor não responsabiliza-se por qualquer "
    "dano causado pelo uso indevido desse software como também não oferece qualquer garantia.");
// The exact text of the question box that follows the disclaimer, compared whole.
const QString kPergunta = QStringLiteral("Sabendo dos riscos do uso indevido desse software, "
                                         "deseja mesmo assim continuar a utilizá-lo ?");

// Builds the error text expected when the listening socket cannot open on the given port. With an
// empty port the text has two spaces between "UDP" and "indisponível", which the emptied-field row
// relies on.
QString PortBox(const QString& port) {
    return QStringLiteral("Não foi possível iniciar socket servidor. Causa provável : Porta UDP ") +
           port + QStringLiteral(" indisponível !");
}

class Startup : public ::testing::Test {
protected:
    void SetUp() override {
        // The settings file sits in a Quorin subfolder of the temporary directory. That folder may
        // not exist until the program or a test creates it.
        path = dir.filePath(QStringLiteral("Quorin/IPFendrik_v16.json"));
        // Every box passes through here: it is appended to boxes, then handed to onBox if one is
        // set. Questions get questionAnswer and other kinds get kResultOk. The earlier handler is
        // kept so that TearDown can put it back.
        previous = SetMessageBoxHandler([this](const MessageBoxRequest& request) {
            boxes << request;
            if (onBox)
                onBox(request);
            return request.kind == BoxKind::Question ? questionAnswer : kResultOk;
        });
    }
    void TearDown() override {
        // The form is destroyed before the handler is restored, so any box raised while it is torn
        // down is still recorded by this fixture.
        form.reset();
        SetMessageBoxHandler(previous);
    }

    // The window on loopback with its own free ports; the local address is found unless told.
    void makeForm(bool localAddressFound = true) {
        form = std::make_unique<TForm1>();
        form->setSettingsPath(path);
        // The lookup is replaced before FormCreate runs, so status panel 0 reads " Host: bancada"
        // and panel 1 starts with 127.0.0.1.
        form->link()->setLocalHostLookup(
            localAddressFound
                ? test::FakeLocalHost(QStringLiteral("bancada"), QStringLiteral("127.0.0.1"))
                : test::LocalHostNotFound(QStringLiteral("no name")));
        // Each makeForm takes fresh free ports for sending and for the controller, so a new form
        // does not reuse ports held by an earlier one in the same test.
        LinkPorts ports;
        ports.sendPort = QString::number(FreeUdpPort());
        ports.controllerPort = QString::number(FreeUdpPort());
        form->link()->setPorts(ports);
        // A stored port replaces this one at show; the defaults' 2552 is never used here.
        listenPort = storedPort.isEmpty() ? QString::number(FreeUdpPort()) : storedPort;
        form->rede()->Edit30->setText(listenPort);
    }

    // A settings file with the defaults and the given changes.
    void writeSettings(const QJsonObject& changes) {
        // A throwaway form writes the defaults to path, and the file is read back for editing. The
        // form is reset before returning, so the test's own makeForm starts fresh.
        makeForm();
        form->settings().GravaRegistroPadrao();
        QJsonObject settings = readSettings();
        // Porta_Local is replaced with a free port before the changes are applied. A change that
        // names Porta_Local, as in the held-port test, therefore still wins.
        settings[QStringLiteral("Porta_Local")] = QString::number(FreeUdpPort());
        for (auto it = changes.begin(); it != changes.end(); ++it)
            settings[it.key()] = it.value();
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(QJsonDocument(settings).toJson());
        file.close();
        // storedPort makes the next makeForm type this same port into the field, so listenPort
        // matches what the window loads at show.
        storedPort = settings[QStringLiteral("Porta_Local")].toString();
        form.reset();
        // Boxes raised by the throwaway form are dropped, so tests count only their own.
        boxes.clear();
    }

    // Returns an empty object both when the file cannot be opened and when its content is not a
    // JSON object.
    QJsonObject readSettings() const {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return QJsonDocument::fromJson(file.readAll()).object();
    }

    // Runs the program on the window until it ends by itself (the question refused, unless a
    // test answers otherwise), bounded in time should anything wait.
    void runUntilClosed() {
        QTimer guard;
        guard.setSingleShot(true);
        QObject::connect(&guard, &QTimer::timeout, qApp, &QCoreApplication::quit);
        // If nothing closes the window within 20000 ms, the guard quits the application.
        // RunMainWindow then returns and the inactive guard fails the second expectation, so a
        // stuck start-up fails the test instead of hanging it.
        guard.start(20000);
        EXPECT_EQ(RunMainWindow(*form), 0);
        EXPECT_TRUE(guard.isActive()) << "the window did not close by itself";
    }

    // Calls FormCreate and shows the window without entering the program's run, then waits 20 ms
    // for queued events. The window stays open for further checks.
    void showAndSettle() {
        ASSERT_TRUE(form->link()->FormCreate());
        form->show();
        QTest::qWait(20);
    }

    // The temporary directory and its settings file are removed when the fixture is destroyed.
    QTemporaryDir dir;
    QString path;
    QString listenPort;
    QString storedPort;
    std::unique_ptr<TForm1> form;
    QList<MessageBoxRequest> boxes;
    std::function<void(const MessageBoxRequest&)> onBox;
    // Defaults to Yes so that showAndSettle tests go on past the question. Tests that must end by
    // themselves set a refusal before running.
    qint16 questionAnswer = kResultYes;
    MessageBoxHandler previous;
};

TEST_F(Startup, FirstRunShowsTheDisclaimerAndGoesOnWithYes) {
    makeForm();
    // Datagrams are received while the boxes are up.
    bool listeningDuringBoxes = true;
    onBox = [&](const MessageBoxRequest&) {
        // Checked at every box, so a single box seen with the socket closed leaves the flag false
        // for the rest of the test.
        listeningDuringBoxes = listeningDuringBoxes && form->link()->WSocketServer->isOpen();
    };
    showAndSettle();
    EXPECT_TRUE(listeningDuringBoxes);

    ASSERT_EQ(boxes.size(), 2);
    EXPECT_EQ(boxes[0].kind, BoxKind::Information);
    EXPECT_EQ(boxes[0].text, kAviso);
    EXPECT_EQ(boxes[1].kind, BoxKind::Question);
    EXPECT_EQ(boxes[1].caption, QStringLiteral("Confirmação."));
    EXPECT_EQ(boxes[1].text, kPergunta);

    EXPECT_TRUE(form->isVisible());
    // The full set of defaults is already in the file while the window is open; the test expects
    // 41 entries.
    EXPECT_EQ(readSettings().size(), 41);
    EXPECT_EQ(form->windowTitle(),
              form->link()->CaptionBanner() + QStringLiteral("192.168.0.200 -> *****]"));
    EXPECT_EQ(form->StatusPanels[0]->text(), QStringLiteral(" Host: bancada"));
    EXPECT_EQ(form->StatusPanels[1]->text(),
              QStringLiteral(" IP's: 127.0.0.1 (%1) <-> 192.168.0.200").arg(listenPort));
    EXPECT_TRUE(form->link()->WSocketServer->isOpen());
    // No timeout was counted and nothing was sent during start-up.
    EXPECT_EQ(form->link()->contador_timeout, 0);
    EXPECT_EQ(form->link()->contador_tx, 0);
}

TEST_F(Startup, AnyAnswerButYesClosesTheWindowAndSaves) {
    // A No and a kResultClosed answer must both end the program in the same way.
    for (qint16 answer : {kResultNo, kResultClosed}) {
        SCOPED_TRACE(answer);
        // Removing the file makes each pass a first run, so the question is asked again.
        QFile::remove(path);
        makeForm();
        questionAnswer = answer;
        // An entry typed while the question is up must reach the file: the close saves.
        onBox = [this](const MessageBoxRequest& request) {
            if (request.kind == BoxKind::Question)
                form->findChild<QLineEdit*>(QStringLiteral("Edit28"))
                    ->setText(QStringLiteral("RECUSADO"));
        };
        runUntilClosed();
        EXPECT_FALSE(form->isVisible());
        EXPECT_FALSE(form->link()->WSocketServer->isOpen());
        EXPECT_EQ(readSettings().value(QStringLiteral("MsgInic")).toString(),
                  QStringLiteral("RECUSADO"));
        // Cleared so the next pass starts with no reaction and no recorded boxes.
        onBox = nullptr;
        boxes.clear();
    }
}

TEST_F(Startup, SettingsThatFailToLoadAreKeptAsideAndNamedBeforeTheDisclaimer) {
    // Every declared setting is written at its default, with MsgInic set and chkbox_Gateway turned
    // into a string. Only that one value fails to load.
    QJsonObject wrongKind = QJsonDocument::fromJson(R"({"MsgInic": "GUARDADO"})").object();
    for (const SettingDecl& decl : Settings())
        if (!wrongKind.contains(decl.name))
            wrongKind.insert(decl.name, DefaultSettings().value(decl.name));
    wrongKind.insert(QStringLiteral("chkbox_Gateway"), QStringLiteral("0"));
    const struct {
        const char* name;
        QByteArray bytes;
        QString cause;
        QString messageAfterClose;
    } rows[] = {
        {"value of the wrong kind", QJsonDocument(wrongKind).toJson(QJsonDocument::Compact),
         QStringLiteral("o valor \"chkbox_Gateway\" não é um número inteiro"),
         QStringLiteral("GUARDADO")}, // what was loaded is saved again at close
        {"not JSON", "{\"MsgInic\": \"GUARDADO\",",
         QStringLiteral("não é um arquivo de configurações"), QStringLiteral("**QUORIN** ")},
    };
    const QString folder = QFileInfo(path).absolutePath();
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Clearing the folder on each pass leaves exactly one file matching *.invalid-* for the
        // check below.
        QDir(folder).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(folder));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(row.bytes);
        file.close();
        boxes.clear();
        makeForm();
        questionAnswer = kResultNo;
        runUntilClosed();

        // The bad file is moved aside byte for byte under a *.invalid-* name, and the warning
        // names that new path.
        const QStringList aside = QDir(folder).entryList({QStringLiteral("*.invalid-*")});
        ASSERT_EQ(aside.size(), 1);
        const QString asidePath = folder + QLatin1Char('/') + aside[0];
        QFile kept(asidePath);
        ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
        EXPECT_EQ(kept.readAll(), row.bytes);

        // The warning about the failed load comes before the disclaimer and the question.
        ASSERT_EQ(boxes.size(), 3);
        EXPECT_EQ(boxes[0].kind, BoxKind::Warning);
        EXPECT_EQ(boxes[0].caption, QStringLiteral("Aviso !"));
        EXPECT_TRUE(boxes[0].text.contains(QStringLiteral("Motivo: ") + row.cause + '.'))
            << qPrintable(boxes[0].text);
        EXPECT_TRUE(boxes[0].text.contains(asidePath)) << qPrintable(boxes[0].text);
        EXPECT_EQ(boxes[1].text, kAviso);
        EXPECT_EQ(boxes[2].text, kPergunta);

        const QJsonObject saved = readSettings();
        // In the truncated row nothing is loaded, so its partial MsgInic never reaches the saved
        // file.
        EXPECT_EQ(saved.value(QStringLiteral("MsgInic")).toString(), row.messageAfterClose);
        // Both values are saved as the number 1, so the string written by this test does not
        // survive the close.
        EXPECT_EQ(saved.value(QStringLiteral("MostraMsgDeAviso")), 1);
        EXPECT_EQ(saved.value(QStringLiteral("chkbox_Gateway")), 1);
    }
}

TEST_F(Startup, FifoAtTheSettingsPathEndsTheLoadAtOnceWithItsBox) {
    ASSERT_TRUE(QDir().mkpath(QFileInfo(path).absolutePath()));
    // Opening a FIFO for reading blocks until a writer appears, so an ordinary load would hang
    // here. The watchdog's fired() reports whether start-up waited on it.
    test::FifoWatchdog fifo(path);
    ASSERT_TRUE(fifo.made());
    makeForm();
    questionAnswer = kResultNo;
    runUntilClosed();
    EXPECT_FALSE(fifo.fired()) << "start-up waited on the FIFO";

    ASSERT_EQ(boxes.size(), 3);
    EXPECT_EQ(boxes[0].kind, BoxKind::Error);
    // The error box opens with the fixed sentence, a newline and then the settings path.
    EXPECT_TRUE(boxes[0].text.startsWith(
        QStringLiteral("Não foi possível ler nem gravar o arquivo de configurações\n") + path))
        << qPrintable(boxes[0].text);
    EXPECT_EQ(boxes[1].text, kAviso);
    EXPECT_EQ(boxes[2].text, kPergunta);
    // Neither read nor replaced, at show or at close.
    EXPECT_FALSE(QFileInfo(path).isFile());
    // The FIFO is still the only entry in the folder. QDir::System is what lets the listing
    // include the FIFO itself, so no replacement or set-aside file was created.
    EXPECT_EQ(
        QFileInfo(path).absoluteDir().entryList(QDir::Files | QDir::System | QDir::NoDotAndDotDot),
        QStringList{QStringLiteral("IPFendrik_v16.json")});
}

TEST_F(Startup, SwitchOffShowsNoBox) {
    // With MostraMsgDeAviso at 0, neither the disclaimer nor the question is shown.
    writeSettings({{QStringLiteral("MostraMsgDeAviso"), 0}});
    makeForm();
    showAndSettle();
    EXPECT_TRUE(boxes.isEmpty());
    EXPECT_TRUE(form->isVisible());
}

TEST_F(Startup, StoredControllerAddressIsTheTargetFromTheStart) {
    // IP_QVEN is stored as hex text. Start-up turns it into the dotted target used by the link,
    // the title and panel 1.
    writeSettings({{QStringLiteral("IP_QVEN"), QStringLiteral("7F000002")},
                   {QStringLiteral("MostraMsgDeAviso"), 0}});
    makeForm();
    showAndSettle();
    EXPECT_EQ(form->link()->ip_para_comunicar, QStringLiteral("127.0.0.2"));
    EXPECT_TRUE(form->windowTitle().endsWith(QStringLiteral("127.0.0.2 -> *****]")));
    EXPECT_TRUE(form->StatusPanels[1]->text().endsWith(QStringLiteral("<-> 127.0.0.2")));
}

TEST_F(Startup, HeldListeningPortIsReportedAndTheWindowOpens) {
    QUdpSocket holder;
    // DontShareAddress keeps the port exclusive, so the window's own bind on it fails.
    ASSERT_TRUE(holder.bind(QHostAddress::AnyIPv4, 0, QAbstractSocket::DontShareAddress));
    const QString held = QString::number(holder.localPort());
    writeSettings({{QStringLiteral("Porta_Local"), held}, {QStringLiteral("MostraMsgDeAviso"), 0}});
    makeForm();
    showAndSettle();

    // The failure gives one error box but does not stop start-up. Panel 1 still names the port
    // that could not be opened.
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].kind, BoxKind::Error);
    EXPECT_EQ(boxes[0].text, PortBox(held));
    EXPECT_TRUE(form->isVisible());
    EXPECT_FALSE(form->link()->WSocketServer->isOpen());
    EXPECT_TRUE(form->StatusPanels[1]->text().contains(QStringLiteral("(%1)").arg(held)));
}

TEST_F(Startup, LeavingThePortFieldReopensTheListeningSocket) {
    writeSettings({{QStringLiteral("MostraMsgDeAviso"), 0}});
    makeForm();
    showAndSettle();
    ASSERT_TRUE(boxes.isEmpty());

    const struct {
        const char* name;
        QString port;
        bool opens;
    } rows[] = {
        {"unchanged", listenPort, true},
        {"emptied", QString(), false},
        {"another free port", QString::number(FreeUdpPort()), true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        boxes.clear();
        form->rede()->Edit30->setText(row.port);
        form->Edit30Exit();
        EXPECT_EQ(form->link()->WSocketServer->isOpen(), row.opens);
        if (row.opens) {
            EXPECT_TRUE(boxes.isEmpty());
        } else {
            ASSERT_EQ(boxes.size(), 1);
            EXPECT_EQ(boxes[0].text, PortBox(row.port));
        }
    }

    // The operator leaving the field, here by Tab, reopens it too.
    form->rede()->Edit30->setText(QString());
    form->Edit30Exit();
    ASSERT_FALSE(form->link()->WSocketServer->isOpen());
    // The window must be active for the Tab key to move focus out of the field and reach the same
    // reopen as Edit30Exit.
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    form->rede()->Edit30->setFocus();
    form->rede()->Edit30->setText(QString::number(FreeUdpPort()));
    QTest::keyClick(form->rede()->Edit30, Qt::Key_Tab);
    EXPECT_TRUE(form->link()->WSocketServer->isOpen());
}

TEST_F(Startup, EnterMovesOnAndEscSetsAbortar) {
    writeSettings({{QStringLiteral("MostraMsgDeAviso"), 0}});
    makeForm();
    showAndSettle();
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));

    QLineEdit* edit1 = form->topBar()->Edit1;
    edit1->setFocus();
    // Return in the first octet field moves focus to the next octet field, Edit3.
    QTest::keyClick(edit1, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), form->topBar()->Edit3);

    // On page index 3, Return in Memo1 inserts no line break and moves focus to BitBtn1.
    form->PageControl1->setCurrentIndex(3);
    QPlainTextEdit* memo = form->eventos()->Memo1;
    memo->setFocus();
    QTest::keyClick(memo, Qt::Key_Return);
    EXPECT_EQ(memo->toPlainText(), QString());
    EXPECT_EQ(QApplication::focusWidget(), form->eventos()->BitBtn1);

    form->link()->Abortar = false;
    // Escape sent to whichever widget has focus sets Abortar.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_TRUE(form->link()->Abortar);
}

TEST_F(Startup, SButtonsApplyTheOppositeOfTheirLastState) {
    writeSettings({{QStringLiteral("MostraMsgDeAviso"), 0}});
    makeForm();
    showAndSettle();

    const std::vector<QCheckBox*> rede = {form->rede()->CheckBox13, form->rede()->CheckBox15,
                                          form->rede()->CheckBox16, form->rede()->CheckBox17};
    const auto setupArray = form->setup()->selectors();
    const std::vector<QCheckBox*> setup(setupArray.begin(), setupArray.end());
    const struct {
        const char* name;
        QPushButton* button;
        std::vector<QCheckBox*> boxes;
    } rows[] = {{"Rede", form->rede()->BitBtn5, rede}, {"Setup", form->setup()->BitBtn7, setup}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Unchecking one box by hand first shows that the button does not follow the boxes' state.
        // Three clicks still give all unchecked, then all checked, then all unchecked.
        row.boxes[1]->setChecked(false); // some already unchecked by the operator
        for (bool expected : {false, true, false}) {
            QTest::mouseClick(row.button, Qt::LeftButton);
            for (QCheckBox* box : row.boxes)
                EXPECT_EQ(box->isChecked(), expected) << box->objectName().toStdString();
        }
    }
    // CheckBox12 is left checked by the Rede button.
    EXPECT_TRUE(form->rede()->CheckBox12->isChecked()) << "Broadcast is not among them";
}

TEST_F(Startup, DoubleClickOnTheTopBarLabelFillsBroadcastAndSendsNothing) {
    writeSettings({{QStringLiteral("MostraMsgDeAviso"), 0}});
    makeForm();
    showAndSettle();
    const QString target = form->link()->ip_para_comunicar;

    // A double-click fills all four octet fields with 255, and ip_qvenkalo reads the broadcast
    // address. ip_para_comunicar keeps its earlier value, contador_tx stays 0 and Label4 shows ten
    // asterisks.
    QTest::mouseDClick(form->topBar()->Label5, Qt::LeftButton);
    for (QLineEdit* octet : {form->topBar()->Edit1, form->topBar()->Edit3, form->topBar()->Edit18,
                             form->topBar()->Edit19})
        EXPECT_EQ(octet->text(), QStringLiteral("255"));
    EXPECT_EQ(form->link()->ip_qvenkalo(), QStringLiteral("255.255.255.255"));
    EXPECT_EQ(form->link()->ip_para_comunicar, target);
    EXPECT_EQ(form->link()->contador_tx, 0);
    EXPECT_EQ(form->findChild<QLabel*>(QStringLiteral("Label4"))->text(),
              QStringLiteral("**********"));
    EXPECT_TRUE(boxes.isEmpty());
}

TEST_F(Startup, LocalAddressNotFoundEndsBeforeTheWindowShows) {
    makeForm(/*localAddressFound=*/false);
    // Without a local address, RunMainWindow returns 1 after a single error box. No settings file
    // is written, the window never shows and the socket is never opened.
    EXPECT_EQ(RunMainWindow(*form), 1);
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].kind, BoxKind::Error);
    EXPECT_EQ(boxes[0].text, QStringLiteral("Não foi possível obter o IP Local"));
    EXPECT_FALSE(form->isVisible());
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_FALSE(form->link()->WSocketServer->isOpen());
}

} // namespace
