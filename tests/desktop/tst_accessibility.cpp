// SPDX-FileCopyrightText: 2026 The Kveldor Puzzle developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Checks the names screen readers get through Qt's accessibility interface: palette items and
// filled cells by their item text, buttons by their caption, fields by the label beside them.
#include "../window/windowfixture.h"
#include "catalogue.h"

#include <QAccessible>
#include <QGroupBox>
#include <QTest>

using kveldor::testing::WindowFixture;

namespace {

QString accessibleName(QWidget *widget)
{
    QAccessibleInterface *face = QAccessible::queryAccessibleInterface(widget);
    return face ? face->text(QAccessible::Name) : QStringLiteral("<no accessible interface>");
}

} // namespace

class TestAccessibility : public QObject
{
    Q_OBJECT

private slots:
    void controlIsNamed_data();
    void controlIsNamed();
    void cellTakesTheNameOfThePlacedItemUntilReset();
};

void TestAccessibility::controlIsNamed_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("name");
    for (int slot = kveldor::kFirstSlot; slot <= kveldor::kLastSlot; ++slot) {
        const QString control = QStringLiteral("Image%1").arg(slot, 2, 10, QLatin1Char('0'));
        QTest::newRow(qPrintable(control)) << control << kveldor::itemText(slot);
    }
    QTest::newRow("btnExit") << "btnExit" << QStringLiteral(u"Закрыть");
    QTest::newRow("btnClose") << "btnClose" << QStringLiteral(u"Закрыть");
    QTest::newRow("btnClean") << "btnClean" << QStringLiteral(u"Сброс");
    QTest::newRow("Edit_Family") << "Edit_Family" << QStringLiteral(u"Фамилия:");
    QTest::newRow("Edit_School") << "Edit_School" << QStringLiteral(u"Школа:");
    QTest::newRow("Edit1") << "Edit1" << QStringLiteral(u"Класс:");
    QTest::newRow("Memo5") << "Memo5" << QStringLiteral(u"Подсказки");
}

void TestAccessibility::controlIsNamed()
{
    QFETCH(QString, control);
    QFETCH(QString, name);
    WindowFixture f;
    QCOMPARE(accessibleName(f.find(control)), name);
}

void TestAccessibility::cellTakesTheNameOfThePlacedItemUntilReset()
{
    // An empty cell has no name of its own; Qt then reads the board's caption for it.
    WindowFixture f;
    const QString board = f.find<QGroupBox>(QStringLiteral("GroupBox2"))->title();
    QCOMPARE(accessibleName(f.cell(30)), board);
    // WHEN "Белый дом" (slot 1) goes onto cell 30, THEN the cell is read out as the item, and
    // the other cells are not;
    f.place(1, 30);
    QCOMPARE(accessibleName(f.cell(30)), kveldor::itemText(1));
    QCOMPARE(accessibleName(f.cell(26)), board);
    // WHEN the attempt is reset, THEN the cell is empty again and the item keeps its name.
    QTest::mouseClick(f.find(QStringLiteral("btnClean")), Qt::LeftButton);
    QCOMPARE(accessibleName(f.cell(30)), board);
    QCOMPARE(accessibleName(f.item(1)), kveldor::itemText(1));
}

QTEST_MAIN(TestAccessibility)
#include "tst_accessibility.moc"
