// SPDX-FileCopyrightText: 2026 The Kveldor Puzzle developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The pages' body under every style Qt offers here: a light face, never the white of the empty
// cells (the Windows styles paint a tab's body white on their own), and the very face that
// Fusion's own tab widget shows for the same palette: the page works that colour out itself, and
// a Qt whose Fusion paints a tab's body otherwise fails here.
#include "windowfixture.h"

#include <QApplication>
#include <QStyle>
#include <QStyleFactory>

#include <functional>

using namespace kveldor;
using namespace kveldor::testing;
using namespace Qt::Literals::StringLiterals;

class TestPageColour : public QObject
{
    Q_OBJECT
private slots:
    void pageBodyIsLightButNotWhite_data();
    void pageBodyIsLightButNotWhite();
    void pageBodyIsFusionsTabBody_data();
    void pageBodyIsFusionsTabBody();
};

namespace {

// Each spot on both pages with no control over them, across the pages' whole height: `check`
// gets the colour the window shows there, its place and the page.
void forEachBareSpot(const std::function<void(const QColor &, QPoint, QWidget *)> &check)
{
    for (bool solutionPage : {false, true}) {
        WindowFixture fixture(solutionPage);
        QWidget *page = fixture.find(solutionPage ? u"TabSheet2"_s : u"TabSheet1"_s);
        const QImage shot = fixture.window->grab().toImage();
        int spots = 0;
        for (int y = 10; y < page->height() - 10; y += 7) {
            for (int x = 3; x < page->width(); x += 97) {
                if (page->childAt(x, y))
                    continue;
                check(shot.pixelColor(page->mapTo(fixture.window.get(), QPoint(x, y))),
                      QPoint(x, y), page);
                if (QTest::currentTestFailed())
                    return;
                ++spots;
            }
        }
        QVERIFY(spots > 20);
    }
}

// The body of a real tab widget drawn by Fusion with `palette`: the middle of its page, which
// paints nothing of its own.
QColor fusionsTabBody(const QPalette &palette)
{
    const std::unique_ptr<QStyle> fusion(QStyleFactory::create(u"Fusion"_s));
    QTabWidget tabs;
    tabs.setStyle(fusion.get());
    tabs.setPalette(palette);
    auto *page = new QWidget;
    tabs.addTab(page, u"Условия задачи"_s);
    tabs.resize(200, 150);
    tabs.show();
    if (!QTest::qWaitForWindowExposed(&tabs))
        return {};
    QImage shot(tabs.size(), QImage::Format_RGB32);
    shot.fill(Qt::magenta); // what nothing painted would show
    tabs.render(&shot);
    return shot.pixelColor(page->mapTo(&tabs, page->rect().center()));
}

} // namespace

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

void TestPageColour::pageBodyIsFusionsTabBody_data()
{
    QTest::addColumn<QString>("style");
    QTest::addColumn<QString>("button"); // the palette's button colour; empty: the style's own
    for (const QString &style : QStyleFactory::keys()) {
        // The style's own palette, a dark one, Windows' light grey, one so light that Fusion's
        // face comes out white, the classic grey and a tinted one.
        for (const QString &button :
             {QString(), u"#353535"_s, u"#f0f0f0"_s, u"#fafafa"_s, u"#d4d0c8"_s, u"#a0c0e0"_s})
            QTest::newRow(
                qPrintable(u"%1, %2"_s.arg(style, button.isEmpty() ? u"own palette"_s : button)))
                << style << button;
    }
}

void TestPageColour::pageBodyIsFusionsTabBody()
{
    QFETCH(QString, style);
    QFETCH(QString, button);
    QApplication::setStyle(QStyleFactory::create(style));
    QApplication::setPalette(button.isEmpty() ? QApplication::style()->standardPalette()
                                              : QPalette(QColor(button)));
    const auto restore =
        qScopeGuard([] { QApplication::setPalette(QApplication::style()->standardPalette()); });
    QHash<QRgb, QColor> drawn; // Fusion's tab body by button colour, drawn once each
    forEachBareSpot([&drawn](const QColor &body, QPoint at, QWidget *page) {
        const QRgb key = page->palette().button().color().rgba();
        if (!drawn.contains(key))
            drawn.insert(key, fusionsTabBody(page->palette()));
        const QColor fusion = drawn.value(key);
        QVERIFY2(fusion.isValid() && fusion != QColor(Qt::magenta),
                 "Fusion's tab widget painted no body");
        // Where Fusion's face is white, the page takes the button colour instead.
        const QColor wanted =
            fusion == QColor(Qt::white) ? page->palette().button().color() : fusion;
        QVERIFY2(body == wanted,
                 qPrintable(u"%1 at (%2, %3) on %4; Fusion's own tab widget shows %5 there for "
                            u"the page's palette (button %6), so the page should show %7"_s.arg(
                                body.name(), QString::number(at.x()), QString::number(at.y()),
                                page->objectName(), fusion.name(),
                                page->palette().button().color().name(), wanted.name())));
    });
}

QTEST_MAIN(TestPageColour)
#include "tst_pagecolour.moc"
