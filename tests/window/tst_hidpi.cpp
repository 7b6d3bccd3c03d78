// SPDX-FileCopyrightText: 2026 The Kveldor Puzzle developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Run with QT_SCALE_FACTOR=2: every picture is the 2x one, shown pixel for pixel, while every
// control keeps its designed size in logical pixels.
#include "../window/windowfixture.h"
#include "components.h"
#include "picturebox.h"
#include "pictures.h"

#include <QTest>

using kveldor::testing::WindowFixture;

namespace {

const QImage &oneX(const kveldor::Component &c)
{
    namespace pictures = kveldor::pictures;
    switch (c.picture) {
    case kveldor::PictureSource::Item:
        return pictures::item(c.pictureSlot, 1);
    case kveldor::PictureSource::Portrait:
        return pictures::portrait(1);
    case kveldor::PictureSource::Grimace:
        return pictures::grimace(1);
    default:
        return pictures::blank(1);
    }
}

QImage rgb(const QImage &image)
{
    return image.convertToFormat(QImage::Format_RGB32);
}

} // namespace

class TestHiDpi : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void pictureIsTwoXAtItsDesignedSize_data();
    void pictureIsTwoXAtItsDesignedSize();
    void placedItemShowsTheTwoXPicturePixelForPixel();
};

void TestHiDpi::initTestCase()
{
    // Without the scale factor this test would check 1x against 1x and prove nothing.
    QCOMPARE(qApp->devicePixelRatio(), 2.0);
}

void TestHiDpi::pictureIsTwoXAtItsDesignedSize_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QSize>("designed");
    QTest::addColumn<QSize>("picture"); // the 1x picture's size
    for (const kveldor::PageDescription *page :
         {&kveldor::conditionsPage(), &kveldor::solutionPage()})
        for (const kveldor::Component &c : page->components)
            if (c.kind == kveldor::Kind::Picture)
                QTest::newRow(qPrintable(c.name))
                    << c.name << QSize(c.width, c.height) << oneX(c).size();
}

void TestHiDpi::pictureIsTwoXAtItsDesignedSize()
{
    QFETCH(QString, control);
    QFETCH(QSize, designed);
    QFETCH(QSize, picture);
    WindowFixture f;
    auto *box = f.find<kveldor::PictureBox>(control);
    QCOMPARE(box->picture().devicePixelRatio(), 2.0);
    QCOMPARE(box->picture().size(), picture * 2);
    QCOMPARE(box->picture().deviceIndependentSize(), QSizeF(picture));
    QCOMPARE(box->size(), designed);
    QCOMPARE(f.window->size(),
             QSize(kveldor::TfKveldor::kClientWidth, kveldor::TfKveldor::kClientHeight));
}

void TestHiDpi::placedItemShowsTheTwoXPicturePixelForPixel()
{
    // GIVEN a 2x screen, WHEN "Рыба" (slot 14) is placed on cell 40,
    WindowFixture f;
    f.place(14, 40);
    // THEN the cell, drawn as the screen draws it, is the 2x picture itself: nothing scaled.
    const QPixmap drawn = f.cell(40)->grab();
    QCOMPARE(drawn.devicePixelRatio(), 2.0);
    QCOMPARE(rgb(drawn.toImage()), rgb(kveldor::pictures::item(14, 2)));
}

QTEST_MAIN(TestHiDpi)
#include "tst_hidpi.moc"
