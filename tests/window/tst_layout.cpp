// SPDX-FileCopyrightText: 2026 The Kveldor Puzzle developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Layout conformance: every component of both page tables is built with its designed name,
// kind, place, font, colour, text and visibility, and the designed rules of the pages hold.
#include "components.h"
#include "picturebox.h"
#include "windowfixture.h"

#include <QFontInfo>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>

using namespace kveldor;
using namespace kveldor::testing;
using namespace Qt::Literals::StringLiterals;

Q_DECLARE_METATYPE(const Component *)

class TestLayout : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void componentIsBuiltAsDesigned_data();
    void componentIsBuiltAsDesigned();
    void windowAsDesigned();
    void paletteAndBoardFollowTheGrid();
    void headingIsDrawnTwiceNavyOverAqua();
    void missingFontsHaveMetricStandIns_data();
    void missingFontsHaveMetricStandIns();
    void tabOrderOfEachPage_data();
    void tabOrderOfEachPage();
    void pictureSizes();
    void memoTextsHaveNoScrollBars();

private:
    WindowFixture *m_fixture = nullptr;
};

void TestLayout::initTestCase()
{
    m_fixture = new WindowFixture(false);
}

void TestLayout::cleanupTestCase()
{
    delete m_fixture;
}

void TestLayout::componentIsBuiltAsDesigned_data()
{
    QTest::addColumn<const Component *>("component");
    for (const PageDescription *page : {&conditionsPage(), &solutionPage()}) {
        for (const Component &c : page->components)
            QTest::newRow(qPrintable(c.name)) << &c;
    }
}

void TestLayout::componentIsBuiltAsDesigned()
{
    QFETCH(const Component *, component);
    const Component &c = *component;
    QWidget *widget = m_fixture->find(c.name);

    QCOMPARE(widget->parentWidget()->objectName(), c.parent);
    QCOMPARE(widget->pos(), QPoint(c.left, c.top));
    QCOMPARE(widget->isHidden(), bool(c.flags & Hidden));

    const QFont font = widget->font();
    const QFont designed = componentFont(c);
    QCOMPARE(font.family(), designed.family());
    QCOMPARE(font.pixelSize(), c.font.family ? c.font.pixelHeight : 11);
    QCOMPARE(font.bold(), bool(c.flags & Bold));
    QCOMPARE(font.underline(), bool(c.flags & Underline));
    if (c.colour != Colour::Default) {
        QCOMPARE(widget->palette().color(QPalette::WindowText),
                 resolveColour(c.colour, widget->palette()));
    }

    const bool selfSizing = (c.flags & AutoSize) && c.kind == Kind::Label;
    if (!selfSizing)
        QCOMPARE(widget->size(), QSize(c.width, c.height));

    switch (c.kind) {
    case Kind::Label: {
        auto *label = qobject_cast<QLabel *>(widget);
        QVERIFY(label);
        QCOMPARE(label->wordWrap(), bool(c.flags & WordWrap));
        QCOMPARE(bool(label->alignment() & Qt::AlignHCenter), bool(c.flags & Centred));
        QVERIFY(!label->autoFillBackground()); // transparent
        if (selfSizing) {
            // A label that sizes itself shows all of its text: nothing is cut off.
            const int needed = label->wordWrap() ? label->heightForWidth(label->width())
                                                 : label->sizeHint().height();
            QVERIFY2(needed <= label->height(), qPrintable(QString::number(needed)));
            if (!label->wordWrap())
                QVERIFY(label->sizeHint().width() <= label->width());
        }
        // The start line has replaced its design-time text once the window was shown.
        if (c.name != u"lblStartTime" && c.name != u"lblPopytka")
            QCOMPARE(label->text(), c.text);
        break;
    }
    case Kind::Memo: {
        auto *memo = qobject_cast<QTextEdit *>(widget);
        QVERIFY(memo);
        QCOMPARE(memo->toPlainText(), c.text);
        QVERIFY(!memo->isReadOnly());
        QCOMPARE(memo->lineWrapMode(), QTextEdit::WidgetWidth);
        QCOMPARE(memo->frameShape(), c.flags & NoBorder ? QFrame::NoFrame : QFrame::Box);
        QCOMPARE(memo->palette().color(QPalette::Base),
                 resolveColour(c.background, memo->palette()));
        break;
    }
    case Kind::Edit:
        QVERIFY(qobject_cast<QLineEdit *>(widget));
        QVERIFY(static_cast<QLineEdit *>(widget)->text().isEmpty());
        break;
    case Kind::Button:
        QVERIFY(qobject_cast<QPushButton *>(widget));
        QCOMPARE(static_cast<QPushButton *>(widget)->text(), c.text);
        break;
    case Kind::GroupBox:
        QVERIFY(qobject_cast<QGroupBox *>(widget));
        QCOMPARE(static_cast<QGroupBox *>(widget)->title(), c.text);
        break;
    case Kind::Picture:
        QVERIFY(qobject_cast<PictureBox *>(widget));
        QCOMPARE(widget->toolTip(), c.toolTip);
        QVERIFY(!static_cast<PictureBox *>(widget)->picture().isNull());
        break;
    }
}

void TestLayout::windowAsDesigned()
{
    TfKveldor *window = m_fixture->window.get();
    QCOMPARE(window->objectName(), u"fKveldor"_s);
    QCOMPARE(window->windowTitle(), u"Задача Квелдора"_s);
    QCOMPARE(window->size(), QSize(862, 572));
    QCOMPARE(window->minimumSize(), window->maximumSize()); // it cannot be resized
    const Qt::WindowFlags flags = window->windowFlags();
    QVERIFY(flags & Qt::WindowCloseButtonHint);
    QVERIFY(!(flags & Qt::WindowMinimizeButtonHint));
    QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
    QCOMPARE(window->font().family(), u"MS Sans Serif"_s);
    QCOMPARE(window->font().pixelSize(), 11);
    QVERIFY(!window->windowIcon().isNull());

    auto *pages = m_fixture->find<QTabWidget>(u"PageControl1"_s);
    QCOMPARE(pages->geometry(), QRect(0, 0, 862, 572));
    QCOMPARE(pages->count(), 2);
    QCOMPARE(pages->widget(0)->objectName(), u"TabSheet1"_s);
    QCOMPARE(pages->tabText(0), u"Условия задачи"_s);
    QCOMPARE(pages->widget(1)->objectName(), u"TabSheet2"_s);
    QCOMPARE(pages->tabText(1), u"Решение и результаты"_s);
    QCOMPARE(pages->currentIndex(), 0); // the window opens on the conditions

    // 83 components in the two tables, the page control and its two pages.
    QCOMPARE(conditionsPage().components.size() + solutionPage().components.size(), size_t(83));
}

void TestLayout::paletteAndBoardFollowTheGrid()
{
    const int columns[] = {8, 64, 120, 176, 232};
    const int rows[] = {24, 80, 136, 192, 248};
    for (int i = 0; i < 25; ++i) {
        QWidget *item = m_fixture->item(i + 1);
        QCOMPARE(item->parentWidget()->objectName(), u"GroupBox1"_s);
        QCOMPARE(item->geometry(), QRect(columns[i % 5], rows[i / 5], 50, 50));
        QWidget *cell = m_fixture->cell(26 + i);
        QCOMPARE(cell->parentWidget()->objectName(), u"GroupBox2"_s);
        const int left = (26 + i == 41 || 26 + i == 45) ? columns[i % 5] - 1 : columns[i % 5];
        QCOMPARE(cell->geometry(), QRect(left, rows[i / 5], 50, 50));
    }
    QCOMPARE(m_fixture->find(u"GroupBox1"_s)->geometry(), QRect(16, 40, 289, 305));
    QCOMPARE(m_fixture->find(u"GroupBox2"_s)->geometry(), QRect(320, 40, 289, 305));
    // The result lines sit at the bottom of the palette group, the verdict lowest.
    QCOMPARE(m_fixture->find(u"lblAnswer"_s)->geometry(), QRect(2, 283, 285, 20));
    QCOMPARE(m_fixture->find(u"lblErrors"_s)->geometry(), QRect(2, 263, 285, 20));
    QCOMPARE(m_fixture->find(u"lblAnswer"_s)->geometry().bottom() + 2,
             m_fixture->find(u"GroupBox1"_s)->height() - 1);
}

void TestLayout::headingIsDrawnTwiceNavyOverAqua()
{
    QWidget *aqua = m_fixture->find(u"Label2"_s);
    QWidget *navy = m_fixture->find(u"Label3"_s);
    QCOMPARE(navy->pos() - aqua->pos(), QPoint(2, 1));
    QCOMPARE(aqua->palette().color(QPalette::WindowText), QColor(0, 255, 255));
    QCOMPARE(navy->palette().color(QPalette::WindowText), QColor(0, 0, 128));
    const QObjectList siblings = navy->parentWidget()->children();
    QVERIFY(siblings.indexOf(navy) > siblings.indexOf(aqua)); // later child: drawn on top
}

void TestLayout::missingFontsHaveMetricStandIns_data()
{
    QTest::addColumn<QString>("component");
    QTest::addColumn<QString>("standIn");
    QTest::newRow("window font") << u"Edit_Family"_s << u"Liberation Sans"_s;
    QTest::newRow("MS Sans Serif 13") << u"lblPopytka"_s << u"Liberation Sans"_s;
    QTest::newRow("Times New Roman 48") << u"Label3"_s << u"Liberation Serif"_s;
    QTest::newRow("Times New Roman 13") << u"Label4"_s << u"Liberation Serif"_s;
}

void TestLayout::missingFontsHaveMetricStandIns()
{
    QFETCH(QString, component);
    QFETCH(QString, standIn);
    const QFontInfo info(m_fixture->find(component)->font());
    const QString designed = m_fixture->find(component)->font().family();
    // Either the designed font is installed or its stand-in is the one used.
    QVERIFY2(info.family() == designed || info.family() == standIn, qPrintable(info.family()));
}

void TestLayout::tabOrderOfEachPage_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<QStringList>("order");
    QTest::newRow("conditions") << u"TabSheet1"_s
                                << QStringList{u"btnExit"_s, u"Memo1"_s, u"Memo2"_s, u"Memo3"_s,
                                               u"Memo4"_s};
    QTest::newRow("solution") << u"TabSheet2"_s
                              << QStringList{u"GroupBox1"_s,   u"GroupBox2"_s,   u"btnClose"_s,
                                             u"Edit_Family"_s, u"Edit_School"_s, u"Edit1"_s,
                                             u"btnClean"_s,    u"Memo5"_s};
}

void TestLayout::tabOrderOfEachPage()
{
    QFETCH(QString, page);
    QFETCH(QStringList, order);
    // Tab visits the controls that take focus in the designed order; the rest of the designed
    // order (the group boxes) holds nothing that could take it.
    QStringList focusable;
    for (const QString &name : order) {
        QWidget *widget = m_fixture->find(name);
        QVERIFY(m_fixture->find(page)->isAncestorOf(widget));
        if (widget->focusPolicy() & Qt::TabFocus)
            focusable << name;
        for (QWidget *inside : widget->findChildren<QWidget *>())
            QVERIFY2(!(inside->focusPolicy() & Qt::TabFocus), qPrintable(inside->objectName()));
    }
    QVERIFY(focusable.size() >= 5);
    QWidget *first = m_fixture->find(focusable.first());
    QStringList walked{focusable.first()};
    for (QWidget *w = first->nextInFocusChain(); w != first; w = w->nextInFocusChain()) {
        if (w->focusPolicy() & Qt::TabFocus && m_fixture->find(page)->isAncestorOf(w) &&
            !w->objectName().startsWith(u"qt_"))
            walked << w->objectName();
    }
    QCOMPARE(walked, focusable);
}

void TestLayout::pictureSizes()
{
    // The portrait is cut by its control; the grimace is scaled down to 81 x 105. Sizes are in
    // logical pixels, so that the test holds on a 2x screen too.
    auto logicalSize = [this](const QString &name) {
        return m_fixture->find<PictureBox>(name)->picture().deviceIndependentSize().toSize();
    };
    QCOMPARE(logicalSize(u"Image1"_s), QSize(200, 195));
    QCOMPARE(m_fixture->find(u"Image1"_s)->size(), QSize(201, 193));
    QCOMPARE(logicalSize(u"imgKveldor"_s), QSize(96, 123));
    QCOMPARE(m_fixture->find(u"imgKveldor"_s)->size(), QSize(81, 105));
    QCOMPARE(logicalSize(u"Image51"_s), QSize(50, 50));
}

void TestLayout::memoTextsHaveNoScrollBars()
{
    for (const QString &name : {u"Memo1"_s, u"Memo2"_s, u"Memo3"_s, u"Memo4"_s, u"Memo5"_s}) {
        auto *memo = m_fixture->find<QTextEdit>(name);
        QCOMPARE(memo->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        QCOMPARE(memo->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    }
}

QTEST_MAIN(TestLayout)
#include "tst_layout.moc"
