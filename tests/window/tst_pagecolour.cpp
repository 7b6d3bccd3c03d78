// SPDX-FileCopyrightText: 2026 The Kveldor Puzzle developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The pages' body under every style Qt offers here: a light face, never the white of the empty
// cells (the Windows styles paint a tab's body white on their own).
#include "windowfixture.h"

#include <QApplication>
#include <QStyle>
#include <QStyleFactory>

using namespace kveldor;
using namespace kveldor::testing;
using namespace Qt::Literals::StringLiterals;

class TestPageColour : public QObject
{
    Q_OBJECT
private slots:
    void pageBodyIsLightButNotWhite_data();
    void pageBodyIsLightButNotWhite();
};

void TestPageColour::pageBodyIsLightButNotWhite_data()
{
    QTest::addColumn<QString>("style");
    for (const QString &style : QStyleFactory::keys())
        QTest::newRow(qPrintable(style)) << style;
}

void TestPageColour::pageBodyIsLightButNotWhite()
{
    QFETCH(QString, style);
    QApplication::setStyle(QStyleFactory::create(style));
    for (bool solutionPage : {false, true}) {
        WindowFixture fixture(solutionPage);
        QWidget *page = fixture.find(solutionPage ? u"TabSheet2"_s : u"TabSheet1"_s);
        const QImage shot = fixture.window->grab().toImage();
        // Spots on the page with no control over them, across its whole height.
        int spots = 0;
        for (int y = 10; y < page->height() - 10; y += 7) {
            for (int x = 3; x < page->width(); x += 97) {
                if (page->childAt(x, y))
                    continue;
                const QColor body = shot.pixelColor(page->mapTo(fixture.window.get(), QPoint(x, y)));
                const QColor face = page->palette().button().color();
                QVERIFY2(body != QColor(Qt::white) && body.value() >= face.value(),
                         qPrintable(u"%1 at (%2, %3) on %4; the button face is %5"_s.arg(
                             body.name(), QString::number(x), QString::number(y),
                             page->objectName(), face.name())));
                ++spots;
            }
        }
        QVERIFY(spots > 20);
    }
}

QTEST_MAIN(TestPageColour)
#include "tst_pagecolour.moc"
