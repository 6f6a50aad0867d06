// The main window's frame and where controls stand: the pages, the top bar, the communication
// box, the status bar and its panels, the file dialog, and the Setup page's two columns.
#include "console/MainWindowFixture.h"
#include "link/ControllerLink.h"
#include "support/EventWaits.h"
#include "support/QtPrint.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QStatusBar>
#include <QTabWidget>
#include <QTest>
#include <algorithm>
#include <gtest/gtest.h>
#include <vector>

using fendrik::ControllerLink;
using fendrik::test::MainWindow;
using fendrik::test::WaitUntil;

TEST_F(MainWindow, Frame) {
    EXPECT_EQ(form->objectName(), QStringLiteral("Form1"));
    EXPECT_EQ(form->size(), QSize(552, 470));
    EXPECT_EQ(form->minimumSize(), form->maximumSize());
    EXPECT_EQ(form->font().pixelSize(), 11);
    EXPECT_FALSE(form->font().bold());

    const QStringList pages = {"Rede",     "Filtros de IP", "Setup",  "Eventos",
                               "Comandos", "FenDrik",       "Cartões"};
    QTabWidget* tabs = form->PageControl1;
    EXPECT_EQ(tabs->objectName(), QStringLiteral("PageControl1"));
    ASSERT_EQ(tabs->count(), pages.size());
    for (int i = 0; i < tabs->count(); ++i) {
        EXPECT_EQ(tabs->tabText(i), pages[i]);
        EXPECT_EQ(tabs->widget(i)->objectName(), QStringLiteral("TabSheet%1").arg(i + 1));
    }
    EXPECT_EQ(tabs->currentIndex(), 0);

    // Top to bottom: the top bar, the pages, the communication box, the status bar.
    auto* top = control("GroupBox3");
    auto* comm = control<QGroupBox>("GroupBox2");
    EXPECT_EQ(comm->title(), QStringLiteral(" Comunicação "));
    EXPECT_TRUE(control<QGroupBox>("GroupBox3")->title().isEmpty());
    for (QLabel* panel : form->StatusPanels)
        EXPECT_TRUE(panel && panel->text().isEmpty()); // written once the window shows
    form->show();
    EXPECT_LT(top->geometry().bottom(), tabs->geometry().top());
    EXPECT_LT(tabs->geometry().bottom(), comm->geometry().top());
    EXPECT_LE(form->StatusBar1->geometry().bottom(), 469);
    EXPECT_GT(form->StatusBar1->geometry().top(), comm->mapTo(form.get(), QPoint(0, 0)).y());

    const int widths[] = {140, 270, 50};
    for (int i = 0; i < 3; ++i) {
        QLabel* panel = form->StatusPanels[i];
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(panel->parentWidget(), form->StatusBar1);
        if (i < 2) {
            EXPECT_EQ(panel->width(), widths[i]);
        } else { // the last one reaches to the right edge
            EXPECT_GE(panel->width(), widths[i]);
            EXPECT_GT(panel->geometry().right(), form->StatusBar1->width() - 10);
        }
    }
    EXPECT_EQ(form->StatusBar1->objectName(), QStringLiteral("StatusBar1"));

    QFileDialog* dialog = form->OpenDialog1;
    EXPECT_EQ(dialog->nameFilters(), QStringList{QStringLiteral("Arquivo TXT (*.txt)")});
    EXPECT_TRUE(dialog->testOption(QFileDialog::HideNameFilterDetails));
    EXPECT_EQ(dialog->directory().absolutePath(), QDir::currentPath());
}

// "Setup": six parameters in the left column and five in the right, each column top to bottom in
// the order of its boxes, every value beside or under its box, all above the buttons and inside
// the page.
TEST_F(MainWindow, SetupPageHoldsSixParametersLeftAndFiveRight) {
    form->show();
    form->PageControl1->setCurrentIndex(2);
    QCoreApplication::processEvents();
    const auto rect = [&](const char* name) {
        QWidget* w = control(name);
        return QRect(w->mapTo(form.get(), QPoint(0, 0)), w->size());
    };
    const struct Column {
        std::vector<const char*> boxes;
        std::vector<const char*> values;
    } left = {{"CheckBox1", "CheckBox3", "CheckBox7", "CheckBox5", "CheckBox9", "CheckBox11"},
              {"Edit28", "ComboBox5", "ComboBox22", "ComboBox3", "ComboBox7", "ComboBox18",
               "ComboBox19"}},
      right = {{"CheckBox4", "CheckBox10", "CheckBox2", "CheckBox6", "CheckBox8"},
               {"ComboBox2", "ComboBox8", "ComboBox1", "ComboBox4", "ComboBox6"}};
    const QRect page = rect("GroupBox6");
    const int buttons = std::min(rect("BitBtn2").top(), rect("BitBtn7").top());
    int leftEdge = 0;
    int rightStart = page.right();
    for (const Column* column : {&left, &right}) {
        int previousTop = -1;
        for (const char* name : column->boxes) {
            SCOPED_TRACE(name);
            EXPECT_EQ(rect(name).left(), rect(column->boxes.front()).left());
            EXPECT_GT(rect(name).top(), previousTop);
            previousTop = rect(name).top();
        }
        for (const auto& names : {column->boxes, column->values}) {
            for (const char* name : names) {
                SCOPED_TRACE(name);
                const QRect r = rect(name);
                EXPECT_TRUE(page.contains(r)) << "outside the page";
                EXPECT_LT(r.bottom(), buttons);
                if (column == &left)
                    leftEdge = std::max(leftEdge, r.right());
                else
                    rightStart = std::min(rightStart, r.left());
            }
        }
    }
    EXPECT_LT(leftEdge, rightStart);
    // The two flow boxes side by side, under their box.
    EXPECT_EQ(rect("ComboBox18").top(), rect("ComboBox19").top());
    EXPECT_LT(rect("ComboBox18").right(), rect("ComboBox19").left());
    EXPECT_GT(rect("ComboBox18").top(), rect("CheckBox11").top());
}

namespace {

// The width in which a label draws its text: its contents less its margin and the indent that
// a framed label takes when none is set.
int TextRoom(const QLabel* label) {
    int indent = label->indent();
    if (indent < 0 && label->frameWidth() > 0)
        indent = label->fontMetrics().horizontalAdvance(QLatin1Char('x')) / 2 - label->margin();
    return label->contentsRect().width() - 2 * label->margin() - qMax(indent, 0);
}

} // namespace

// Hours of polling bring both counters to six digits: the panel shows them whole, within the
// window's size and the other panels' widths.
TEST_F(MainWindow, CountersPanelShowsSixDigitCountsWhole) {
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    QLabel* counters = form->StatusPanels[2];
    // The bar's lines are pinned once the window is laid out.
    ASSERT_TRUE(WaitUntil([&] { return counters->minimumSize() == counters->maximumSize(); }));

    ControllerLink* link = form->link();
    link->contador_tx = 999999;
    link->contador_rx = 999999;
    link->AtualizaTXRX();
    ASSERT_EQ(counters->text(), QStringLiteral(" TX: 999999   /   RX: 999999"));
    EXPECT_LE(counters->fontMetrics().horizontalAdvance(counters->text()), TextRoom(counters))
        << "room " << TextRoom(counters) << " px in " << counters->font().toString().toStdString();

    EXPECT_EQ(form->size(), QSize(552, 470));
    EXPECT_EQ(form->StatusPanels[0]->width(), 140);
    EXPECT_EQ(form->StatusPanels[1]->width(), 270);
}
