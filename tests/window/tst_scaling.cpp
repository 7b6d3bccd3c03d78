// SPDX-FileCopyrightText: 2026 The Kveldor Puzzle developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The window at a screen scale factor: CTest runs this test at QT_SCALE_FACTOR=1 and at 2 (and
// tst_layout at 2 as well, for every component's place and size in logical pixels). At either
// scale the whole window is drawn at the scale, every control stays inside its parent, and no
// text is cut: not the designed texts, and not the longest status texts a player can see.
#include "catalogue.h"
#include "oracle.h"
#include "components.h"
#include "windowfixture.h"

#include <QGroupBox>
#include <QPushButton>
#include <QStyleOptionButton>
#include <QTabBar>
#include <QTextEdit>

using namespace kveldor;
using namespace kveldor::testing;
using namespace Qt::Literals::StringLiterals;

class TestScaling : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void windowIsDrawnWholeAtTheScale();
    void controlStaysInsideItsParent_data();
    void controlStaysInsideItsParent();
    void textIsNotCut_data();
    void textIsNotCut();
    void pageCaptionsAreNotCut();

private:
    WindowFixture *m_fixture = nullptr;
    double m_scale = 1;
};

void TestScaling::initTestCase()
{
    m_scale = qEnvironmentVariable("QT_SCALE_FACTOR", u"1"_s).toDouble();
    // GIVEN a wrong verdict after an attempt that ended late in the evening: the status lines
    // hold the longest texts they show.
    m_fixture = new WindowFixture;
    m_fixture->clock.now = timeOfDay(23, 59, 59);
    for (int cell = 26; cell <= 50; ++cell) {
        const int slot = slotOfText(oracle::solution()[(cell == 50 ? 26 : cell == 26 ? 50 : cell) - kFirstCell]);
        m_fixture->window->Image26DragDrop(m_fixture->cell(cell), m_fixture->item(slot));
    }
    QVERIFY(m_fixture->shown(u"lblAnswer"_s));
    QVERIFY(m_fixture->shown(u"imgKveldor"_s));
    // Without the scale in force this would compare 1x with 1x and prove nothing.
    QCOMPARE(m_fixture->window->devicePixelRatio(), m_scale);
}

void TestScaling::cleanupTestCase()
{
    delete m_fixture;
}

void TestScaling::windowIsDrawnWholeAtTheScale()
{
    const QPixmap drawn = m_fixture->window->grab();
    QCOMPARE(drawn.devicePixelRatio(), m_scale);
    QCOMPARE(drawn.size(), QSize(TfKveldor::kClientWidth, TfKveldor::kClientHeight) * m_scale);
    QCOMPARE(drawn.deviceIndependentSize(),
             QSizeF(TfKveldor::kClientWidth, TfKveldor::kClientHeight));
}

void TestScaling::controlStaysInsideItsParent_data()
{
    QTest::addColumn<QString>("name");
    for (const PageDescription *page : {&conditionsPage(), &solutionPage()}) {
        for (const Component &c : page->components)
            QTest::newRow(qPrintable(c.name)) << c.name;
    }
}

void TestScaling::controlStaysInsideItsParent()
{
    QFETCH(QString, name);
    QWidget *widget = m_fixture->find(name);
    QVERIFY2(widget->parentWidget()->rect().contains(widget->geometry()),
             qPrintable(u"%1 at %2, %3, %4 x %5 in a parent of %6 x %7"_s.arg(name)
                            .arg(widget->x())
                            .arg(widget->y())
                            .arg(widget->width())
                            .arg(widget->height())
                            .arg(widget->parentWidget()->width())
                            .arg(widget->parentWidget()->height())));
}

void TestScaling::textIsNotCut_data()
{
    QTest::addColumn<QString>("name");
    for (const PageDescription *page : {&conditionsPage(), &solutionPage()}) {
        for (const Component &c : page->components) {
            if (c.kind != Kind::Picture && c.kind != Kind::Edit)
                QTest::newRow(qPrintable(c.name)) << c.name;
        }
    }
}

void TestScaling::textIsNotCut()
{
    QFETCH(QString, name);
    QWidget *widget = m_fixture->find(name);
    QSize needed;
    QSize room = widget->size();
    if (auto *label = qobject_cast<QLabel *>(widget)) {
        needed = label->wordWrap() ? QSize(label->width(), label->heightForWidth(label->width()))
                                   : label->sizeHint();
    } else if (auto *memo = qobject_cast<QTextEdit *>(widget)) {
        // Every line, wrapped at the box's width, within the box: there are no scroll bars.
        needed = memo->document()->size().toSize();
        room = memo->viewport()->size();
    } else if (auto *button = qobject_cast<QPushButton *>(widget)) {
        QStyleOptionButton option;
        option.initFrom(button);
        room = button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button)
                   .size();
        needed = QSize(button->fontMetrics().horizontalAdvance(button->text()),
                       button->fontMetrics().height());
    } else if (auto *group = qobject_cast<QGroupBox *>(widget)) {
        needed = QSize(group->fontMetrics().horizontalAdvance(group->title()),
                       group->fontMetrics().height());
    } else {
        QFAIL(qPrintable(name + u" has text of an unexpected kind"_s));
    }
    QVERIFY2(needed.width() <= room.width() && needed.height() <= room.height(),
             qPrintable(u"%1 needs %2 x %3 and has %4 x %5"_s.arg(name)
                            .arg(needed.width())
                            .arg(needed.height())
                            .arg(room.width())
                            .arg(room.height())));
}

void TestScaling::pageCaptionsAreNotCut()
{
    const QTabBar *tabs = m_fixture->find<QTabWidget>(u"PageControl1"_s)->tabBar();
    for (int i = 0; i < tabs->count(); ++i) {
        QVERIFY2(tabs->fontMetrics().horizontalAdvance(tabs->tabText(i)) < tabs->tabRect(i).width(),
                 qPrintable(tabs->tabText(i)));
        QVERIFY(tabs->rect().contains(tabs->tabRect(i)));
    }
}

QTEST_MAIN(TestScaling)
#include "tst_scaling.moc"
