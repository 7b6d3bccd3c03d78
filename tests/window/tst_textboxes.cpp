// SPDX-FileCopyrightText: 2026 The Kveldor Puzzle developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The five text boxes and the keyboard: Tab and Shift+Tab move the focus along the page's tab
// order and leave the box's text as it was.
#include "windowfixture.h"

#include <QTabBar>
#include <QTextEdit>

using namespace kveldor;
using namespace kveldor::testing;
using namespace Qt::Literals::StringLiterals;

namespace {
// The tab bar of the page control, which the focus reaches after a page's last control.
const QString kPageTabs = u"PageControl1 tabs"_s;
} // namespace

class TestTextBoxes : public QObject
{
    Q_OBJECT
private slots:
    void tabLeavesTheBoxAlongThePageOrder_data();
    void tabLeavesTheBoxAlongThePageOrder();
};

void TestTextBoxes::tabLeavesTheBoxAlongThePageOrder_data()
{
    // Where the focus goes is given as the page's designed tab order from that point on: the
    // first of the names that takes the focus by Tab (the group boxes of the solution page take
    // none yet). After a page's last control, Tab leaves the page for the page tabs.
    QTest::addColumn<QString>("box");
    QTest::addColumn<int>("page");
    QTest::addColumn<QStringList>("next");
    QTest::addColumn<QStringList>("previous");
    QTest::newRow("Memo1") << u"Memo1"_s << 0 << QStringList{u"Memo2"_s}
                           << QStringList{u"btnExit"_s};
    QTest::newRow("Memo2") << u"Memo2"_s << 0 << QStringList{u"Memo3"_s} << QStringList{u"Memo1"_s};
    QTest::newRow("Memo3") << u"Memo3"_s << 0 << QStringList{u"Memo4"_s} << QStringList{u"Memo2"_s};
    QTest::newRow("Memo4") << u"Memo4"_s << 0 << QStringList{kPageTabs} << QStringList{u"Memo3"_s};
    QTest::newRow("Memo5") << u"Memo5"_s << 1 << QStringList{kPageTabs}
                           << QStringList{u"btnClean"_s};
}

void TestTextBoxes::tabLeavesTheBoxAlongThePageOrder()
{
    QFETCH(QString, box);
    QFETCH(int, page);
    QFETCH(QStringList, next);
    QFETCH(QStringList, previous);
    WindowFixture f(page == 1);
    auto *memo = f.find<QTextEdit>(box);
    const QString text = memo->toPlainText();

    // The first of `names` that takes the focus by Tab, or a control inside it.
    auto landsOn = [&](const QStringList &names) {
        QWidget *focus = QApplication::focusWidget();
        for (const QString &name : names) {
            QWidget *stop =
                name == kPageTabs ? f.find<QTabWidget>(u"PageControl1"_s)->tabBar() : f.find(name);
            if (focus == stop || stop->isAncestorOf(focus))
                return true;
            if (stop->focusPolicy() & Qt::TabFocus)
                return false;
        }
        return false;
    };
    auto focusName = [] {
        QWidget *focus = QApplication::focusWidget();
        return focus ? focus->objectName() : u"nothing"_s;
    };

    // Tab, as a keyboard sends it to the focused control.
    memo->setFocus(Qt::TabFocusReason);
    QTRY_COMPARE(QApplication::focusWidget(), memo);
    memo->moveCursor(QTextCursor::End);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QTRY_VERIFY2(landsOn(next), qPrintable(u"Tab went to "_s + focusName()));
    QCOMPARE(memo->toPlainText(), text);

    // Shift+Tab, which X11 and Wayland deliver as Backtab.
    memo->setFocus(Qt::TabFocusReason);
    QTRY_COMPARE(QApplication::focusWidget(), memo);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    QTRY_VERIFY2(landsOn(previous), qPrintable(u"Shift+Tab went to "_s + focusName()));
    QCOMPARE(memo->toPlainText(), text);
    QVERIFY(!memo->document()->isModified());
}

QTEST_MAIN(TestTextBoxes)
#include "tst_textboxes.moc"
