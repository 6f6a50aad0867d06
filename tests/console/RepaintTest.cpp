// The lines of the main window that change with every datagram repaint alone.
#include "console/MainWindowFixture.h"
#include "console/pages/CommunicationBox.h"
#include "support/EventWaits.h"
#include "support/PaintCounter.h"

#include <QCoreApplication>
#include <QLabel>
#include <QStatusBar>
#include <QTest>
#include <gtest/gtest.h>

using namespace fendrik;
using fendrik::test::MainWindow;

// The lines that change with every datagram repaint alone: neither the box nor the bar behind
// them is laid out or painted again, whatever the new text.
TEST_F(MainWindow, LinesThatChangeWithEveryDatagramRepaintAlone) {
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    CommunicationBox* box = form->communication();
    QLabel* counters = form->StatusPanels[2];
    const QList<QLabel*> lines = {box->Label4, box->Label1, box->Label27, counters};
    QList<QSize> sizes;
    for (QLabel* line : lines)
        sizes << line->size();
    fendrik::test::ProcessEventsFor(100); // the window's first paint is done

    test::PaintCounter bar(form->StatusBar1), boxBehind(box), panel(counters);
    for (int n = 1; n <= 200; ++n) {
        // Longer and shorter texts than the lines can show, like datagrams of any size.
        const QString bytes = QStringLiteral("0A ").repeated(n % 2 ? 2 : 60);
        box->Label4->setText(bytes + QString::number(n));
        box->Label1->setText(bytes);
        box->Label27->setText(QString::number(n * 1000));
        counters->setText(QStringLiteral(" TX: %1   /   RX: %1").arg(n * 100));
        QCoreApplication::processEvents();
    }
    fendrik::test::ProcessEventsFor(100);

    EXPECT_GT(panel.paints, 0);
    EXPECT_EQ(bar.paints, 0);
    EXPECT_EQ(boxBehind.paints, 0);
    EXPECT_EQ(bar.layoutRequests + boxBehind.layoutRequests, 0);
    for (int i = 0; i < lines.size(); ++i)
        EXPECT_EQ(lines[i]->size(), sizes[i]) << lines[i]->objectName().toStdString();
}
