/*
 * Builds the main window and ties its controls to the controller link, the command set and the
 * settings store. The constructor sets the font, builds every page and panel, then hands pointers
 * to those controls to ControllerLink and CommandSet; this order matters, since both collect
 * functions read controls that buildWindow made, and the command set and settings store need the
 * link. bindEvents connects each button to its handler through Guarded. showEvent runs FormShow on
 * the first show only; closeEvent runs FormClose and then emits closed, which tells the command
 * set and ends the event loop.
 */
#include "console/TForm1.h"

#include "commands/CommandSet.h"
#include "console/FieldCorrections.h"
#include "console/KeyPreview.h"
#include "console/PaintPacer.h"
#include "console/SettingsStore.h"
#include "console/pages/CartoesPage.h"
#include "console/pages/ComandosPage.h"
#include "console/pages/CommunicationBox.h"
#include "console/pages/EventosPage.h"
#include "console/pages/FenDrikPage.h"
#include "console/pages/FiltrosPage.h"
#include "console/pages/RedePage.h"
#include "console/pages/SetupPage.h"
#include "console/pages/TopBar.h"
#include "link/ControllerLink.h"
#include "link/HandlerGuard.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFileDialog>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QTabWidget>
#include <QVBoxLayout>

namespace fendrik {

namespace {

constexpr int kClientWidth = 552;
constexpr int kClientHeight = 470;
// The status bar's panel widths: 140 and 270 are fixed, and 50 is only the least width of the last
// panel, which takes what is left of the 552.
constexpr int kPanelWidths[3] = {140, 270, 50};

// Leaving a field means the focus went to another control; a box or another program taking
// the focus for a while, or a drop-down list opening, is not leaving it.
bool LeavesField(QEvent* event) {
    const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
    // Any other reason, such as a Tab or a mouse click, counts as leaving the field.
    return reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason;
}

} // namespace

TForm1::TForm1(QWidget* parent) : QMainWindow(parent) {
    setObjectName(QStringLiteral("Form1"));
    // Set before any control exists, so field widths are measured in this font.
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setStyleHint(QFont::SansSerif);
    // A size in pixels keeps the field widths the same at any screen resolution.
    font.setPixelSize(11);
    setFont(font);

    buildWindow();
    // The link takes pointers to controls that buildWindow made, so it must come after it.
    m_link = new ControllerLink(collectLinkControls(), this);
    // The command set keeps a reference to the link, so the link is made first.
    m_commands = new CommandSet(collectCommandControls(), *m_link, this);
    // The store keeps a reference to the link's flag; as a member it is destroyed before the base
    // class deletes the link, its child, so the reference never outlives the flag.
    m_settings = std::make_unique<SettingsStore>(this, m_link->MostraAviso);
    // bindEvents connects to the link and the command set, so both must exist by now.
    bindEvents();

    setWindowFlag(Qt::WindowMaximizeButtonHint, false);
    // The window keeps the fixed client size that the page layouts are drawn for, with no maximize
    // button.
    setFixedSize(kClientWidth, kClientHeight);
    // With no primary screen, the window stays where the system puts it.
    if (QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());

    // The window is the parent of the filter, so the filter goes away with the window.
    new KeyPreview(this, [this](QChar& key) { FormKeyPress(key); });
    auto* pacer = new PaintPacer(this);
    pacer->pinOnceShown({m_communication, StatusBar1});
    // Label5's double-click and the exits of Edit30 and Edit53.
    for (QWidget* w :
         {static_cast<QWidget*>(m_topBar->Label5), static_cast<QWidget*>(m_rede->Edit30),
          static_cast<QWidget*>(m_cartoes->Edit53)})
        w->installEventFilter(this);
}

TForm1::~TForm1() = default;

void TForm1::setSettingsPath(const QString& path) {
    // The new store starts with no error box shown and no file kept aside; the load reads
    // whichever store is in place when it runs.
    m_settings = std::make_unique<SettingsStore>(this, m_link->MostraAviso, path);
}

void TForm1::buildWindow() {
    auto* central = new QWidget(this);
    central->setObjectName(QStringLiteral("ClientArea"));
    setCentralWidget(central);

    m_topBar = new TopBar(central);

    PageControl1 = new QTabWidget(central);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    m_rede = new RedePage(PageControl1);
    m_filtros = new FiltrosPage(PageControl1);
    m_setup = new SetupPage(PageControl1);
    m_eventos = new EventosPage(PageControl1);
    m_comandos = new ComandosPage(PageControl1);
    m_fenDrik = new FenDrikPage(PageControl1);
    m_cartoes = new CartoesPage(PageControl1);
    PageControl1->addTab(m_rede, QStringLiteral("Rede"));
    PageControl1->addTab(m_filtros, QStringLiteral("Filtros de IP"));
    PageControl1->addTab(m_setup, QStringLiteral("Setup"));
    PageControl1->addTab(m_eventos, QStringLiteral("Eventos"));
    PageControl1->addTab(m_comandos, QStringLiteral("Comandos"));
    PageControl1->addTab(m_fenDrik, QStringLiteral("FenDrik"));
    PageControl1->addTab(m_cartoes, QStringLiteral("Cartões"));
    // The "Rede" tab is the one shown at start.
    PageControl1->setCurrentIndex(0);

    m_communication = new CommunicationBox(central);

    auto* column = new QVBoxLayout(central);
    column->setContentsMargins(4, 2, 4, 2);
    column->setSpacing(3);
    column->addWidget(m_topBar);
    // Stretch 1: the tabs take all the height that the top bar and the communication box leave.
    column->addWidget(PageControl1, 1);
    column->addWidget(m_communication);

    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1->setSizeGripEnabled(false);
    // Narrower letters, same height: the counters panel has only what the other two leave of
    // the window's width, and hours of polling bring both counts to six digits.
    QFont narrow = font();
    narrow.setStretch(QFont::Condensed);
    // The narrow font goes on the bar before its panels are made, so they take it as they are
    // created.
    StatusBar1->setFont(narrow);
    setStatusBar(StatusBar1);
    for (int i = 0; i < 3; ++i) {
        // Their widths are fixed: the texts, the counters above all, change at the wire's pace.
        QLabel* panel = controls::TextLine(StatusBar1, "", {}, QStringLiteral("0"));
        panel->setObjectName(QStringLiteral("StatusPanel%1").arg(i));
        panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        // The last panel reaches to the bar's right edge.
        const bool last = i == 2;
        if (last)
            panel->setMinimumWidth(kPanelWidths[i]);
        else
            panel->setFixedWidth(kPanelWidths[i]);
        // The Ignored width policy keeps the last panel's text from widening it past the space the
        // bar has left.
        panel->setSizePolicy(last ? QSizePolicy::Ignored : QSizePolicy::Fixed,
                             QSizePolicy::Preferred);
        // Stretch 1 lets the last panel fill the bar to its right edge; the other two keep their
        // widths.
        StatusBar1->addWidget(panel, last ? 1 : 0);
        StatusPanels[i] = panel;
    }

    OpenDialog1 = new QFileDialog(this);
    OpenDialog1->setObjectName(QStringLiteral("OpenDialog1"));
    OpenDialog1->setFileMode(QFileDialog::ExistingFile);
    OpenDialog1->setAcceptMode(QFileDialog::AcceptOpen);
    OpenDialog1->setOption(QFileDialog::HideNameFilterDetails);
    OpenDialog1->setNameFilter(QStringLiteral("Arquivo TXT (*.txt)"));
    // The dialog opens one existing .txt file, starting in the program's working folder.
    OpenDialog1->setDirectory(QStringLiteral("."));
}

// Every page must already exist, since each pointer is read from one.
LinkControls TForm1::collectLinkControls() {
    LinkControls c;
    c.window = this;
    c.Edit1 = m_topBar->Edit1;
    c.Edit3 = m_topBar->Edit3;
    c.Edit18 = m_topBar->Edit18;
    c.Edit19 = m_topBar->Edit19;
    c.ComboBox9 = m_topBar->ComboBox9;
    c.Edit30 = m_rede->Edit30;
    c.Edit56 = m_rede->Edit56;
    c.Edit57 = m_rede->Edit57;
    c.Label4 = m_communication->Label4;
    c.Label1 = m_communication->Label1;
    c.Label27 = m_communication->Label27;
    c.SpeedButton2 = m_comandos->SpeedButton2;
    c.Label19 = m_comandos->Label19;
    c.Label20 = m_comandos->Label20;
    c.Label21 = m_comandos->Label21;
    c.Label22 = m_comandos->Label22;
    c.Label23 = m_comandos->Label23;
    c.Label24 = m_comandos->Label24;
    c.Label25 = m_comandos->Label25;
    c.Label26 = m_comandos->Label26;
    c.Memo1 = m_eventos->Memo1;
    c.CheckBox14 = m_eventos->CheckBox14;
    c.StatusPanels = StatusPanels;
    return c;
}

CommandControls TForm1::collectCommandControls() {
    CommandControls c;
    c.topBar = {m_topBar->Edit1, m_topBar->Edit3, m_topBar->Edit18, m_topBar->Edit19,
                m_topBar->ComboBox9};

    const RedePage& r = *m_rede;
    c.rede.Label6 = r.Label6;
    c.rede.newAddress = r.newAddress();
    c.rede.CheckBox12 = r.CheckBox12;
    c.rede.CheckBox13 = r.CheckBox13;
    c.rede.serverAddress = r.serverAddress();
    c.rede.CheckBox15 = r.CheckBox15;
    c.rede.Edit20 = r.Edit20;
    c.rede.CheckBox16 = r.CheckBox16;
    c.rede.gateway = r.gateway();
    c.rede.CheckBox17 = r.CheckBox17;
    c.rede.mask = r.mask();

    c.filtros = m_filtros->rows();

    const SetupPage& s = *m_setup;
    c.setup = {s.CheckBox1, s.CheckBox2, s.CheckBox3,  s.CheckBox4,  s.CheckBox5,  s.CheckBox6,
               s.CheckBox7, s.CheckBox8, s.CheckBox9,  s.CheckBox10, s.CheckBox11, s.Edit28,
               s.ComboBox1, s.ComboBox2, s.ComboBox3,  s.ComboBox4,  s.ComboBox5,  s.ComboBox6,
               s.ComboBox7, s.ComboBox8, s.ComboBox18, s.ComboBox19, s.ComboBox22};

    const CartoesPage& k = *m_cartoes;
    c.cartoes = {k.Edit53,     k.ComboBox10, k.ComboBox11, k.ComboBox12, k.ComboBox13, k.ComboBox14,
                 k.ComboBox15, k.ComboBox16, k.ComboBox17, k.ComboBox20, k.ComboBox21};

    c.Label41 = m_comandos->Label41;
    c.ProgressBar1 = m_comandos->ProgressBar1;
    c.Memo1 = m_eventos->Memo1;
    c.Edit54 = m_fenDrik->Edit54;
    c.Edit55 = m_fenDrik->Edit55;
    c.BitBtn14 = m_fenDrik->BitBtn14;
    c.OpenDialog1 = OpenDialog1;
    return c;
}

void TForm1::bindEvents() {
    // The link's own buttons.
    connect(m_topBar->BitBtn6, &QPushButton::clicked, m_link,
            Guarded(m_link, &ControllerLink::BitBtn6Click));
    connect(m_comandos->SpeedButton2, &QPushButton::clicked, m_link,
            Guarded(m_link, &ControllerLink::SpeedButton2Click));

    // The console's own.
    connect(m_rede->BitBtn5, &QPushButton::clicked, this,
            Guarded(this, &TForm1::SpeedButton5Click));
    connect(m_setup->BitBtn7, &QPushButton::clicked, this,
            Guarded(this, &TForm1::SpeedButton8Click));

    // The command set.
    CommandSet* cs = m_commands;
    // Button and CommandSet method in pairs; the names do not always match, as with BitBtn3 and
    // SpeedButton9Click.
    const std::pair<QPushButton*, void (CommandSet::*)()> clicks[] = {
        {m_rede->BitBtn3, &CommandSet::SpeedButton9Click},
        {m_rede->BitBtn4, &CommandSet::BitBtn4Click},
        {m_setup->BitBtn2, &CommandSet::BitBtn2Click},
        {m_cartoes->BitBtn8, &CommandSet::BitBtn8Click},
        {m_cartoes->BitBtn10, &CommandSet::BitBtn10Click},
        {m_comandos->BitBtn11, &CommandSet::BitBtn11Click},
        {m_comandos->BitBtn15, &CommandSet::BitBtn15Click},
        {m_eventos->BitBtn1, &CommandSet::BitBtn1Click},
        {m_comandos->BitBtn13, &CommandSet::BitBtn13Click},
        {m_fenDrik->BitBtn14, &CommandSet::BitBtn14Click},
        {m_comandos->Button1, &CommandSet::Button1Click},
        {m_comandos->Button2, &CommandSet::Button2Click},
        {m_comandos->Button3, &CommandSet::Button3Click},
        {m_comandos->SpeedButton1, &CommandSet::SpeedButton1Click},
        {m_comandos->SpeedButton3, &CommandSet::SpeedButton3Click},
        {m_eventos->SpeedButton4, &CommandSet::SpeedButton4Click},
        {m_comandos->SpeedButton6, &CommandSet::SpeedButton6Click},
        {m_comandos->SpeedButton7, &CommandSet::SpeedButton7Click},
        {m_eventos->SpeedButton10, &CommandSet::SpeedButton10Click},
        {m_eventos->SpeedButton11, &CommandSet::SpeedButton11Click},
        {m_comandos->SpeedButton14, &CommandSet::SpeedButton14Click},
        {m_filtros->BitBtn9, &CommandSet::BitBtn9Click},
    };
    for (const auto& [button, method] : clicks)
        connect(button, &QPushButton::clicked, cs, Guarded(cs, method));
    // Runs on every change of state, also one made by the program, and only on a change.
    connect(m_rede->CheckBox12, &QCheckBox::toggled, cs, Guarded(cs, &CommandSet::CheckBox12Click));
    // Connected before RunMainWindow connects closed to quit, so the command set hears of the
    // close before the loop is told to end.
    connect(this, &TForm1::closed, cs, &CommandSet::WindowClosed);

    // Called after all of the above, when every page and control exists.
    BindFieldCorrections(this);
}

void TForm1::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // Later shows, such as a restore from the taskbar, do not run FormShow again.
    if (!m_shownOnce) {
        m_shownOnce = true;
        RunGuarded([this] { FormShow(); });
    }
}

// The window closes and the program ends also when FormClose failed: its box has been shown.
void TForm1::closeEvent(QCloseEvent* event) {
    RunGuarded([this] { FormClose(); });
    // The base class accepts the event, so the window closes whatever FormClose did.
    QMainWindow::closeEvent(event);
    emit closed();
}

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::MouseButtonDblClick:
        if (watched == m_topBar->Label5)
            RunGuarded([this] { Label5DblClick(); });
        break;
    case QEvent::FocusOut:
        if (watched == m_rede->Edit30 && LeavesField(event))
            RunGuarded([this] { Edit30Exit(); });
        else if (watched == m_cartoes->Edit53 && LeavesField(event))
            RunGuarded([this] { m_commands->Edit53Exit(); });
        break;
    default:
        break;
    }
    // The event always goes on, so the label and the fields still get their clicks and focus
    // changes.
    return QMainWindow::eventFilter(watched, event);
}

} // namespace fendrik
