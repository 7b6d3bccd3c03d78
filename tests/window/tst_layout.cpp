// SPDX-FileCopyrightText: 2026 The Kveldor Puzzle developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Layout conformance: every component of both pages is built with its designed name, class,
// place, font, colour, text and visibility, compared with a table of the design's own values,
// and the designed rules of the pages hold.
#include "picturebox.h"
#include "windowfixture.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>

using namespace kveldor;
using namespace kveldor::testing;
using namespace Qt::Literals::StringLiterals;

namespace {

enum class Control { Label, Memo, Edit, Button, GroupBox, Picture };

enum Look : unsigned {
    Plain = 0,
    Bold = 1u << 0,
    Underline = 1u << 1,
    Centred = 1u << 2,    // text centred horizontally
    WordWrap = 1u << 3,   // a label or box that wraps its text at its width
    SelfSizing = 1u << 4, // a label that takes the size of its text
    Hidden = 1u << 5,     // not visible at start
    NoBorder = 1u << 6,   // a text box without a frame
    FlatBorder = 1u << 7, // a text box with a flat single-line frame
};

// Where a text box's background comes from.
enum class Background { Theme, MenuBar, InactiveCaptionText };

// The theme's own text colour: the design names none.
constexpr QRgb kTheme = 0;
constexpr QRgb kRed = qRgb(255, 0, 0);
constexpr QRgb kNavy = qRgb(0, 0, 128);
constexpr QRgb kBlue = qRgb(0, 0, 255);
constexpr QRgb kMaroon = qRgb(128, 0, 0);
constexpr QRgb kAqua = qRgb(0, 255, 255);

constexpr const char *kTimes = "Times New Roman";
constexpr const char *kSans = "MS Sans Serif";

// Whether a font carries the designed family: that family itself, or, only where it is not
// installed (not among the families Qt matches by name), its metric stand-in.
bool carriesDesignedFamily(const QFont &font, const char *designed)
{
    const QString family = QString::fromLatin1(designed);
    if (font.family() == family)
        return true;
    const char *standIn = qstrcmp(designed, kTimes) == 0  ? "Liberation Serif"
                          : qstrcmp(designed, kSans) == 0 ? "Liberation Sans"
                                                          : nullptr;
    return standIn && font.family() == QLatin1String(standIn) &&
           !QFontDatabase::families().contains(family, Qt::CaseInsensitive);
}

// One component as designed. Positions are in the parent's pixels; a null family is the window
// font, MS Sans Serif 11.
struct Designed
{
    QString name;
    Control control;
    QString parent;
    QRect geometry;
    const char *family;
    int pixelHeight;
    unsigned look;
    QRgb colour;
    QString text; // caption, title or text; a text box's lines joined with '\n'
    Background background = Background::Theme;
    QString toolTip = {};
};

// The tables keep their rows' layout.
// clang-format off

// The palette slots' item texts, Image01 to Image25, row by row.
const QString kItemTexts[25] = {
    u"Белый дом"_s,         u"Голубой дом"_s,     u"Жёлтый дом"_s,     u"Зелёный дом"_s,
    u"Красный дом"_s,       u"Англичанин Дарнвуд"_s, u"Датчанин Вельбю"_s, u"Немец Гренцель"_s,
    u"Норвежец Тьёрдаль"_s, u"Швед Линдквар"_s,   u"Конь"_s,           u"Кошка"_s,
    u"Петух"_s,             u"Рыба"_s,            u"Собака"_s,         u"Вода"_s,
    u"Кофе"_s,              u"Молоко"_s,          u"Пиво"_s,           u"Чай"_s,
    u"Dunhill"_s,           u"Rothmans"_s,        u"Pall Mall"_s,      u"Marlboro"_s,
    u"Winfield"_s,
};

// Palette and board share one grid of 50 x 50 pictures.
constexpr int kGridLefts[5] = {8, 64, 120, 176, 232};
constexpr int kGridTops[5] = {24, 80, 136, 192, 248};

std::vector<Designed> designedConditionsPage()
{
    const QString page = u"TabSheet1"_s;
    return {
        {u"Image1"_s, Control::Picture, page, {0, 0, 201, 193}, nullptr, 0, Plain, kTheme, {}},
        {u"Label2"_s, Control::Label, page, {280, 16, 414, 55}, kTimes, 48, Bold | Centred, kAqua,
         u"Задача Квелдора"_s},
        {u"Label3"_s, Control::Label, page, {282, 17, 414, 55}, kTimes, 48, Bold | Centred, kNavy,
         u"Задача Квелдора"_s},
        {u"Memo1"_s, Control::Memo, page, {224, 120, 561, 57}, kTimes, 19,
         Bold | Centred | WordWrap | NoBorder, kNavy,
         u"Л.Квелдор придумал эту задачку в прошлом веке и полагал, \n"
         u"что 98% жителей Земли будут не в состоянии ее решить."_s,
         Background::MenuBar},
        {u"Memo2"_s, Control::Memo, page, {56, 208, 793, 105}, kSans, 13,
         Bold | WordWrap | NoBorder, kNavy,
         u"1. Есть 5 домов разного цвета.\n"
         u"2. В каждом доме живет по одному человеку отличной друг от друга национальности.\n"
         u"3. Каждый жилец пьет только один определенный напиток, курит определенную марку "
         u"сигарет \n"
         u"    и держит определенное животное.\n"
         u"4. Никто из 5 человек не пьет одинаковые с другими напитки, не курит одинаковые "
         u"сигареты \n"
         u"    и не держит одинаковое животное."_s,
         Background::MenuBar},
        {u"Label1"_s, Control::Label, page, {304, 312, 94, 22}, kTimes, 19, Bold | Underline, kRed,
         u"Подсказки"_s},
        {u"Memo3"_s, Control::Memo, page, {16, 345, 401, 161}, kTimes, 16,
         Bold | WordWrap | NoBorder, kRed,
         u"1. Англичанин живет в красном доме.\n"
         u"2. Швед держит собаку.\n"
         u"3. Датчанин пьет чай.\n"
         u"4. Зеленый дом стоит слева от белого.\n"
         u"5. Жилец зеленого дома пьет кофе.\n"
         u"6. Человек, который курит Pall Mall, держит птицу. \n"
         u"7. Жилец из среднего дома пьет молоко.\n"
         u"8. Жилец из желтого дома курит Dunhill. "_s,
         Background::MenuBar},
        {u"Memo4"_s, Control::Memo, page, {424, 344, 409, 201}, kTimes, 16,
         Bold | WordWrap | NoBorder, kRed,
         u"  9. Норвежец живет в первом доме.\n"
         u"10. Курильщик Marlboro живет около того, кто \n"
         u"      держит кошку.\n"
         u"11. Человек, который содержит лошадь, живет около \n"
         u"      того, кто курит Dunhill.\n"
         u"12. Курильщик сигарет Winfield пьет пиво. \n"
         u"13. Норвежец живет около голубого дома.\n"
         u"14. Немец курит Rothmans.\n"
         u"15. Курильщик Marlboro живет по соседству с \n"
         u"      человеком, который пьет воду. "_s,
         Background::MenuBar},
        {u"btnExit"_s, Control::Button, page, {20, 510, 73, 25}, kSans, 13, Bold, kTheme,
         u"Закрыть"_s},
    };
}

std::vector<Designed> designedSolutionPage()
{
    const QString page = u"TabSheet2"_s;
    const QString palette = u"GroupBox1"_s;
    const QString board = u"GroupBox2"_s;
    std::vector<Designed> rows = {
        {u"Label8"_s, Control::Label, page, {96, 11, 397, 22}, kTimes, 19,
         Bold | Centred | WordWrap | SelfSizing, kRed,
         u"Расставьте все 25 объектов по своим местам."_s},
        {u"Label4"_s, Control::Label, page, {616, 16, 220, 90}, kTimes, 13,
         Bold | WordWrap | SelfSizing, kNavy,
         u"Выберите нужную картинку, нажмите клавишу <Alt> на клавиатуре и левую кнопку мыши, "
         u"неотпуская их перетащите картинку на свободное поле справа и отпустите клавишу <Alt> "
         u"и левую кнопку мыши."_s},
        {u"Label7"_s, Control::Label, page, {680, 112, 76, 19}, kTimes, 16,
         Bold | Underline | SelfSizing, kBlue, u"Подсказки"_s},
        {u"Memo5"_s, Control::Memo, page, {616, 136, 233, 313}, nullptr, 0, WordWrap | FlatBorder,
         kTheme,
         u"  1. Англичанин живет в красном доме.\n"
         u"  2. Швед держит собаку.\n"
         u"  3. Датчанин пьет чай.\n"
         u"  4. Зеленый дом стоит слева от белого.\n"
         u"  5. Жилец зеленого дома пьет кофе.\n"
         u"  6. Человек, который курит Pall Mall, \n"
         u"      держит птицу. \n"
         u"  7. Жилец из среднего дома пьет \n"
         u"     молоко.\n"
         u"  8. Жилец из желтого дома курит Dunhill. \n"
         u"  9. Норвежец живет в первом доме.\n"
         u"10. Курильщик Marlboro живет около \n"
         u"      того, кто  держит кошку.\n"
         u"11. Человек, который содержит лошадь, \n"
         u"      живет около того, кто курит Dunhill.\n"
         u"12. Курильщик сигарет Winfield пьет \n"
         u"      пиво. \n"
         u"13. Норвежец живет около голубого \n"
         u"      дома.\n"
         u"14. Немец курит Rothmans.\n"
         u"15. Курильщик Marlboro живет по \n"
         u"      соседству с человеком, который\n"
         u"      пьет воду. "_s,
         Background::InactiveCaptionText},
        {u"Label5"_s, Control::Label, page, {32, 352, 549, 48}, kTimes, 21,
         Bold | Underline | Centred | WordWrap | SelfSizing, kRed,
         u"Внимание! Каждую картинку можно переместить только ОДИН раз"_s},
        {u"Label6"_s, Control::Label, page, {88, 408, 454, 15}, kTimes, 13,
         Bold | WordWrap | SelfSizing, kRed,
         u"За правильный ответ даётся 100 баллов. За каждую ошибку вычитается 1 балл."_s},
        {u"lblFamily"_s, Control::Label, page, {16, 432, 59, 15}, kTimes, 13, Bold | SelfSizing,
         kNavy, u"Фамилия:"_s},
        {u"Edit_Family"_s, Control::Edit, page, {88, 432, 201, 21}, nullptr, 0, Plain, kTheme, {}},
        {u"lbl_School"_s, Control::Label, page, {304, 432, 44, 15}, kTimes, 13, Bold | SelfSizing,
         kNavy, u"Школа:"_s},
        {u"Edit_School"_s, Control::Edit, page, {352, 432, 57, 21}, nullptr, 0, Plain, kTheme, {}},
        {u"lblKlass"_s, Control::Label, page, {456, 432, 38, 15}, kTimes, 13, Bold | SelfSizing,
         kNavy, u"Класс:"_s},
        {u"Edit1"_s, Control::Edit, page, {496, 432, 49, 21}, nullptr, 0, Plain, kTheme, {}},
        {u"lblStartTime"_s, Control::Label, page, {16, 464, 70, 15}, kTimes, 13, Bold | SelfSizing,
         kNavy, u"lblStartTime"_s},
        {u"lblFinishTime"_s, Control::Label, page, {16, 488, 77, 15}, kTimes, 13,
         Bold | SelfSizing | Hidden, kNavy, u"lblFinishTime"_s},
        {u"lblPopytka"_s, Control::Label, page, {616, 488, 233, 16}, kSans, 13, Bold | SelfSizing,
         kMaroon, u"Количество попыток:"_s},
        {u"lblTotalTime"_s, Control::Label, page, {613, 512, 102, 16}, kSans, 13,
         Bold | SelfSizing, kMaroon, u"Общее время:"_s},
        {u"btnClose"_s, Control::Button, page, {20, 510, 73, 25}, kSans, 13, Bold, kTheme,
         u"Закрыть"_s},
        {u"btnClean"_s, Control::Button, page, {108, 510, 73, 25}, kSans, 13, Bold, kTheme,
         u"Сброс"_s},
        {palette, Control::GroupBox, page, {16, 40, 289, 305}, nullptr, 0, Plain, kTheme,
         u" Выбери нужную картинку и перетащи "_s},
        {board, Control::GroupBox, page, {320, 40, 289, 305}, nullptr, 0, Plain, kTheme,
         u"  Вставь картинку в нужное поле: "_s},
        {u"Image51"_s, Control::Picture, palette, {143, 36, 50, 50}, nullptr, 0, Hidden, kTheme,
         {}},
        {u"imgKveldor"_s, Control::Picture, palette, {112, 36, 81, 105}, nullptr, 0, Hidden,
         kTheme, {}},
        {u"lblAnswer"_s, Control::Label, palette, {2, 283, 285, 20}, kSans, 16,
         Bold | Centred | Hidden, kMaroon, u"lblAnswer"_s},
        {u"lblErrors"_s, Control::Label, palette, {2, 263, 285, 20}, kSans, 16,
         Bold | Centred | Hidden, kMaroon, u"Сумма набранных очков"_s},
    };
    for (int slot = 1; slot <= 25; ++slot) {
        const int row = (slot - 1) / 5, column = (slot - 1) % 5;
        rows.push_back({u"Image%1"_s.arg(slot, 2, 10, QLatin1Char('0')), Control::Picture, palette,
                        {kGridLefts[column], kGridTops[row], 50, 50}, nullptr, 0, Plain, kTheme,
                        {}, Background::Theme, kItemTexts[slot - 1]});
    }
    for (int cell = 26; cell <= 50; ++cell) {
        const int row = (cell - 26) / 5, column = (cell - 26) % 5;
        // Two cells stand one pixel left of the grid.
        const int left = kGridLefts[column] - (cell == 41 || cell == 45 ? 1 : 0);
        rows.push_back({u"Image%1"_s.arg(cell), Control::Picture, board,
                        {left, kGridTops[row], 50, 50}, nullptr, 0, Plain, kTheme, {}});
    }
    return rows;
}

// clang-format on

const std::vector<Designed> &allComponents()
{
    static const std::vector<Designed> rows = [] {
        std::vector<Designed> all = designedConditionsPage();
        for (Designed &row : designedSolutionPage())
            all.push_back(std::move(row));
        return all;
    }();
    return rows;
}

// The palette role a control's text colour is drawn with.
QPalette::ColorRole textRole(Control control)
{
    switch (control) {
    case Control::Memo:
    case Control::Edit:
        return QPalette::Text;
    case Control::Button:
        return QPalette::ButtonText;
    default:
        return QPalette::WindowText;
    }
}

} // namespace

Q_DECLARE_METATYPE(const Designed *)

class TestLayout : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void componentIsBuiltAsDesigned_data();
    void componentIsBuiltAsDesigned();
    void everyBuiltComponentIsDesigned();
    void windowAsDesigned();
    void resultLinesSitAtTheBottomOfThePalette();
    void headingIsDrawnTwiceNavyOverAqua();
    void missingFontsHaveMetricStandIns_data();
    void missingFontsHaveMetricStandIns();
    void tabOrderOfEachPage_data();
    void tabOrderOfEachPage();
    void pictureSizes();
    void memoTextsHaveNoScrollBars();

private:
    void checkSelfSizedLabel(QLabel *label, const Designed &d);

    WindowFixture *m_fixture = nullptr;
    // A window whose solution page is built but which was never shown: the work has not started.
    AttemptState m_neverShownState;
    std::unique_ptr<TfKveldor> m_neverShown;
};

void TestLayout::initTestCase()
{
    m_fixture = new WindowFixture(false);
    m_neverShown = std::make_unique<TfKveldor>(m_neverShownState);
    m_neverShown->buildSolutionPage();
}

void TestLayout::cleanupTestCase()
{
    m_neverShown.reset();
    delete m_fixture;
}

void TestLayout::componentIsBuiltAsDesigned_data()
{
    QTest::addColumn<const Designed *>("designed");
    for (const Designed &row : allComponents())
        QTest::newRow(qPrintable(row.name)) << &row;
}

void TestLayout::componentIsBuiltAsDesigned()
{
    QFETCH(const Designed *, designed);
    const Designed &d = *designed;
    QWidget *widget = m_fixture->find(d.name);

    QCOMPARE(widget->parentWidget()->objectName(), d.parent);
    QCOMPARE(widget->pos(), d.geometry.topLeft());
    QCOMPARE(widget->isHidden(), bool(d.look & Hidden));
    if (!(d.look & SelfSizing))
        QCOMPARE(widget->size(), d.geometry.size());

    if (d.control != Control::Picture) {
        const QFont font = widget->font();
        QVERIFY2(carriesDesignedFamily(font, d.family ? d.family : kSans),
                 qPrintable(font.family()));
        QCOMPARE(font.pixelSize(), d.family ? d.pixelHeight : 11);
        QCOMPARE(font.bold(), bool(d.look & Bold));
        QCOMPARE(font.underline(), bool(d.look & Underline));
        // A colour the design names is that exact colour; otherwise the theme's own stays.
        const QPalette::ColorRole role = textRole(d.control);
        const QColor theme = QApplication::palette(widget).color(role);
        QCOMPARE(widget->palette().color(role),
                 d.colour == kTheme ? theme : QColor::fromRgb(d.colour));
    }

    switch (d.control) {
    case Control::Label: {
        auto *label = qobject_cast<QLabel *>(widget);
        QVERIFY(label);
        QCOMPARE(label->wordWrap(), bool(d.look & WordWrap));
        QCOMPARE(label->alignment() & Qt::AlignHorizontal_Mask,
                 d.look & Centred ? Qt::AlignHCenter : Qt::AlignLeft);
        QVERIFY(!label->autoFillBackground()); // transparent
        if (d.look & SelfSizing)
            checkSelfSizedLabel(label, d);
        // The start lines replace two design-time texts as the window is shown; the window
        // that was never shown still has them.
        if (d.name == u"lblStartTime" || d.name == u"lblPopytka")
            QCOMPARE(m_neverShown->findChild<QLabel *>(d.name)->text(), d.text);
        else
            QCOMPARE(label->text(), d.text);
        break;
    }
    case Control::Memo: {
        auto *memo = qobject_cast<QTextEdit *>(widget);
        QVERIFY(memo);
        QCOMPARE(memo->toPlainText(), d.text);
        QVERIFY(!memo->isReadOnly());
        QCOMPARE(memo->lineWrapMode(), QTextEdit::WidgetWidth);
        QCOMPARE(bool(memo->document()->defaultTextOption().alignment() & Qt::AlignHCenter),
                 bool(d.look & Centred));
        if (d.look & NoBorder) {
            QCOMPARE(memo->frameShape(), QFrame::NoFrame);
        } else {
            QCOMPARE(memo->frameShape(), QFrame::Box);
            QCOMPARE(memo->frameShadow(), QFrame::Plain);
            QCOMPARE(memo->lineWidth(), 1);
        }
        // Qt has no roles for these two system colours; they are taken from the page's palette:
        // the menu bar's is the window background, an inactive caption's text a shade darker.
        const QColor window = widget->parentWidget()->palette().color(QPalette::Window);
        const QColor background = d.background == Background::MenuBar ? window
                                  : d.background == Background::InactiveCaptionText
                                      ? window.darker(110)
                                      : QApplication::palette(memo).color(QPalette::Base);
        QCOMPARE(memo->palette().color(QPalette::Base), background);
        break;
    }
    case Control::Edit:
        QVERIFY(qobject_cast<QLineEdit *>(widget));
        QCOMPARE(static_cast<QLineEdit *>(widget)->text(), d.text);
        break;
    case Control::Button:
        QVERIFY(qobject_cast<QPushButton *>(widget));
        QCOMPARE(static_cast<QPushButton *>(widget)->text(), d.text);
        break;
    case Control::GroupBox:
        QVERIFY(qobject_cast<QGroupBox *>(widget));
        QCOMPARE(static_cast<QGroupBox *>(widget)->title(), d.text);
        break;
    case Control::Picture:
        QVERIFY(qobject_cast<PictureBox *>(widget));
        QCOMPARE(widget->toolTip(), d.toolTip);
        QVERIFY(!static_cast<PictureBox *>(widget)->picture().isNull());
        break;
    }
}

void TestLayout::checkSelfSizedLabel(QLabel *label, const Designed &d)
{
    // The stand-in fonts are a pixel or two taller or shorter a line than the designed ones and
    // a little wider or narrower: the label keeps its designed lines (height within 2 px); a
    // wrapping one keeps its designed width within 10 % (the widening that keeps the designed
    // line breaks, or a narrower widest line); a single line is as wide as its text.
    const QString where = u"%1 built %2 x %3, designed %4 x %5"_s.arg(d.name)
                              .arg(label->width())
                              .arg(label->height())
                              .arg(d.geometry.width())
                              .arg(d.geometry.height());
    QVERIFY2(qAbs(label->height() - d.geometry.height()) <= 2, qPrintable(where));
    if (label->wordWrap()) {
        QVERIFY2(qAbs(label->width() - d.geometry.width()) * 10 <= d.geometry.width(),
                 qPrintable(where));
        QVERIFY2(label->heightForWidth(label->width()) <= label->height(), qPrintable(where));
    } else {
        const int line = QFontMetrics(label->font()).horizontalAdvance(label->text());
        QVERIFY2(qAbs(label->width() - line) <= 1, qPrintable(where));
    }
}

void TestLayout::everyBuiltComponentIsDesigned()
{
    // Nothing more and nothing less: each named control of the two pages has a row.
    QSet<QString> designed;
    for (const Designed &row : allComponents())
        designed.insert(row.name);
    QSet<QString> built;
    for (const QString &page : {u"TabSheet1"_s, u"TabSheet2"_s}) {
        for (QWidget *widget : m_fixture->find(page)->findChildren<QWidget *>()) {
            if (!widget->objectName().isEmpty() && !widget->objectName().startsWith(u"qt_"))
                built.insert(widget->objectName());
        }
    }
    QCOMPARE(built, designed);
    QCOMPARE(designed.size(), 83);
}

void TestLayout::windowAsDesigned()
{
    TfKveldor *window = m_fixture->window.get();
    QCOMPARE(window->objectName(), u"fKveldor"_s);
    QCOMPARE(window->windowTitle(), u"Задача Квелдора"_s);
    // The client area of the designed 870 x 606 outer size, fixed; the frame is the desktop's.
    QCOMPARE(window->size(), QSize(862, 572));
    QCOMPARE(window->minimumSize(), QSize(862, 572)); // it cannot be resized
    QCOMPARE(window->maximumSize(), QSize(862, 572));
    QCOMPARE(window->pos(), QPoint(71, 32));
    const Qt::WindowFlags flags = window->windowFlags();
    QVERIFY(flags & Qt::WindowCloseButtonHint);
    QVERIFY(!(flags & Qt::WindowMinimizeButtonHint));
    QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
    QVERIFY2(carriesDesignedFamily(window->font(), kSans), qPrintable(window->font().family()));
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
}

void TestLayout::resultLinesSitAtTheBottomOfThePalette()
{
    // The verdict line is the lowest of the group, inside its 2-pixel edge; the score line lies
    // directly above it.
    const QRect answer = m_fixture->find(u"lblAnswer"_s)->geometry();
    const QRect errors = m_fixture->find(u"lblErrors"_s)->geometry();
    QCOMPARE(answer.bottom() + 2, m_fixture->find(u"GroupBox1"_s)->height() - 1);
    QCOMPARE(errors.bottom() + 1, answer.top());
    QCOMPARE(errors.left(), answer.left());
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
    const QString requested = m_fixture->find(component)->font().family();
    // The face drawn is the family the widget asks for (the designed one where it is
    // installed) or the designed family's stand-in.
    QVERIFY2(info.family() == requested || info.family() == standIn, qPrintable(info.family()));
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
