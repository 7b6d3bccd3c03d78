// SPDX-FileCopyrightText: 2026 The Kveldor Puzzle developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The main window: builds both pages from their tables and runs the start, drop and reset steps.
#include "uKveldor.h"

#include "accessibility.h"
#include "announcer.h"
#include "components.h"
#include "eventmoves.h"
#include "iconname.h"
#include "picturebox.h"
#include "pictures.h"
#include "presenter.h"
#include "readerkeys.h"
#include "statuslines.h"
#include "taborder.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QTabWidget>
#include <QWindow>

#include <algorithm>

namespace kveldor {

namespace {

// The frame: title, system menu and the close box alone. On Windows a window of fixed size takes
// the thin dialog frame, so that its edges offer no resizing; X11 has no such frame and takes the
// fixed size from the window's equal size limits.
constexpr Qt::WindowFlags kFrame = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint
#ifdef Q_OS_WIN
                                   | Qt::MSWindowsFixedSizeDialogHint
#endif
    ;

// A page of the page control, painted in the light face the Fusion style gives a tab's body,
// whatever the style and never white: the Windows styles paint the body pure white, and the
// board's 25 empty white cells would vanish into it. Under Fusion this paints the very colour
// Fusion has just painted there (its tab frame colour, worked out from the button colour the same
// way: the same in Qt 6.4 and 6.8; tst_pagecolour draws Fusion's own tab widget for the page's
// palette and fails on a Qt whose Fusion paints it otherwise).
class Page : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *event) override
    {
        const QColor button = palette().button().color();
        QColor face = button.lighter(100 + qMax(1, (180 - qGray(button.rgb())) / 6));
        face.setHsv(face.hue(), int(face.saturation() * 0.75), face.value());
        QColor body = face.lighter(104);
        // A very light button colour (Windows' 240 and above) would come out white: the page
        // then takes the button colour itself.
        if (body.rgb() == qRgb(255, 255, 255))
            body = button;
        // The bottom row is left to the style: at a scale of 2 Fusion's frame line reaches
        // half a pixel into it, and there the frame, not the body, must show.
        QPainter(this).fillRect(event->rect() & rect().adjusted(0, 0, 0, -1), body);
    }
};

QString numbered(int number)
{
    return QStringLiteral("Image%1").arg(number, 2, 10, QLatin1Char('0'));
}

} // namespace

TfKveldor::TfKveldor(AttemptState &state, QWidget *parent)
    : QWidget(parent, kFrame),
      m_state(state),
      m_hand(state)
{
    accessibility::install();
    setObjectName(QStringLiteral("fKveldor"));
    // What each move changes, told to a screen reader (Announcer::of finds it).
    new Announcer(this);
    setWindowTitle(QStringLiteral(u"Задача Квелдора"));
    setWindowIcon(pictures::appIcon());
    setFont(windowFont());
    setFixedSize(kClientWidth, kClientHeight);
    move(kDesignedPosition);

    m_pages = new QTabWidget(this);
    m_pages->setObjectName(QStringLiteral("PageControl1"));
    m_pages->setGeometry(0, 0, kClientWidth, kClientHeight);
    // Each page is in the window before it is filled: moving a filled page into the window
    // would put its controls back into the Tab order they were created in.
    auto *conditions = new Page;
    m_pages->addTab(conditions, conditionsPage().caption);
    buildPage(conditionsPage(), conditions);
    accessibility::describeConditionsPage(conditions);
    // The solution page is filled when it is first opened, before it is drawn: the window
    // opens on the conditions page, and its 53 pictures and their fonts would only delay
    // the start.
    m_solution = new Page;
    m_solution->setObjectName(solutionPage().name);
    m_pages->addTab(m_solution, solutionPage().caption);
    m_pages->setCurrentIndex(0);

    m_presenter = std::make_unique<Presenter>(m_state, *Announcer::of(this));
    m_moves = std::make_unique<EventMoves>(
        this, [this](const QObject *object) { return slotOf(object); },
        [this](const QObject *object) { return cellOf(object); },
        [this](const QPoint &globalPos) { return cellAt(globalPos); },
        [this] { return m_hand.tracksPointer(); });
    // A pick does not outlive its page.
    connect(m_pages, &QTabWidget::currentChanged, this,
            [this] { play(Move::page(m_pages->currentWidget() == m_solution)); });
    connect(m_pages, &QTabWidget::currentChanged, this, &TfKveldor::buildSolutionPage);

    connect(component<QAbstractButton>(QStringLiteral("btnExit")), &QAbstractButton::clicked,
            this, &TfKveldor::btnCloseClick);

    // The items take a finger; the window takes every other one, so that a second finger
    // reaches the drag wherever it lands (and, ignored there, turns into mouse events as before).
    setAttribute(Qt::WA_AcceptTouchEvents);
    qApp->installEventFilter(this);
}

void TfKveldor::buildSolutionPage()
{
    if (m_solutionBuilt)
        return;
    m_solutionBuilt = true;
    buildPage(solutionPage(), m_solution);
    accessibility::describeSolutionPage(
        m_solution, {[this](int number) { return m_hand.nameOf(number); },
                     [this](int number) { pressPicture(number); }});
    connect(component<QAbstractButton>(QStringLiteral("btnClose")), &QAbstractButton::clicked,
            this, &TfKveldor::btnCloseClick);
    connect(component<QAbstractButton>(QStringLiteral("btnClean")), &QAbstractButton::clicked,
            this, &TfKveldor::btnCleanClick);
    Presenter::Page page;
    for (int slot = kFirstSlot; slot <= kLastSlot; ++slot) {
        page.items[slot] = component<PictureBox>(numbered(slot));
        page.items[slot]->setAttribute(Qt::WA_AcceptTouchEvents);
    }
    for (int cell = kFirstCell; cell <= kLastCell; ++cell)
        page.cells[cell] = component<PictureBox>(numbered(cell));
    page.blank = component<PictureBox>(QStringLiteral("Image51"));
    page.grimace = component(QStringLiteral("imgKveldor"));
    page.answer = component(QStringLiteral("lblAnswer"));
    page.score = component(QStringLiteral("lblErrors"));
    page.finish = component(QStringLiteral("lblFinishTime"));
    page.attempts = component(QStringLiteral("lblPopytka"));
    page.total = component(QStringLiteral("lblTotalTime"));
    page.reset = component(QStringLiteral("btnClean"));
    m_presenter->setPage(page);
    m_tabOrder = std::make_unique<TabOrder>(
        this, component(QStringLiteral("GroupBox1")), component(QStringLiteral("GroupBox2")),
        [this](Group group) { return m_hand.entry(group); },
        [this](Place place) -> QWidget * { return m_presenter->pictureAt(place); });
    if (m_workStarted)
        showStartLines();
}

bool TfKveldor::focusNextPrevChild(bool next)
{
    if (m_tabOrder && m_tabOrder->move(next))
        return true;
    return QWidget::focusNextPrevChild(next);
}

TfKveldor::~TfKveldor()
{
    // Before the pictures go: the filter would make moves of their last events.
    qApp->removeEventFilter(this);
    play(Move::cancel(Reason::WindowClosing));
}

int TfKveldor::slotOf(const QObject *object) const
{
    const auto &items = m_presenter->page().items;
    const auto found = std::find(items.begin() + kFirstSlot, items.end(), object);
    return object && found != items.end() ? int(found - items.begin()) : 0;
}

int TfKveldor::cellOf(const QObject *object) const
{
    const auto &cells = m_presenter->page().cells;
    const auto found = std::find(cells.begin() + kFirstCell, cells.end(), object);
    return object && found != cells.end() ? int(found - cells.begin()) : 0;
}

int TfKveldor::cellAt(const QPoint &globalPos) const
{
    if (!isVisible())
        return 0;
    // The cell must really be under the pointer: at that point of the screen our window, not
    // another program's over it. (A tooltip of ours lets the pointer through. Off every screen,
    // where only a window that overhangs its screen reaches, nothing else can be seen either.)
    if (QGuiApplication::screenAt(globalPos)) {
        const QWindow *top = QGuiApplication::topLevelAt(globalPos);
        if (top != windowHandle() && !(top && top->type() == Qt::ToolTip))
            return 0;
    }
    return cellOf(childAt(mapFromGlobal(globalPos)));
}

template <typename T> T *TfKveldor::component(const QString &name) const
{
    return findChild<T *>(name);
}

void TfKveldor::showEvent(QShowEvent *event)
{
    // The program's own title names its taskbar button; on X11 that is the icon name, which
    // some taskbars show, while the title bar keeps the Russian title.
    if (!m_iconNamed) {
        m_iconNamed = true;
        setIconName(this, QStringLiteral("Kveldor Puzzle"));
    }
    QWidget::showEvent(event);
    // A window started minimized is not yet seen: the work starts at its first restore.
    if (!m_workStarted && !(windowState() & Qt::WindowMinimized))
        FormShow();
}

void TfKveldor::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange && !m_workStarted && isVisible() &&
        !(windowState() & Qt::WindowMinimized))
        FormShow();
}

void TfKveldor::FormShow()
{
    if (m_workStarted)
        return;
    m_workStarted = true;
    m_state.StartWork();
    if (m_solutionBuilt)
        showStartLines();
}

void TfKveldor::showStartLines()
{
    setLabelText(component(QStringLiteral("lblPopytka")), attemptsLine(m_state.Attempts()));
    setLabelText(component(QStringLiteral("lblStartTime")), startLine(m_state.StartTime()));
}

void TfKveldor::closeEvent(QCloseEvent *event)
{
    play(Move::cancel(Reason::WindowClosing));
    QWidget::closeEvent(event);
}

void TfKveldor::btnCloseClick()
{
    close();
}

bool TfKveldor::eventFilter(QObject *watched, QEvent *event)
{
    // The screen reader's own keys go no further.
    if (isReadersKey(watched, event))
        return true;
    if (event->type() == QEvent::FocusIn && m_tabOrder && watched->isWidgetType())
        m_tabOrder->handOn(static_cast<QWidget *>(watched));
    // Wherever the focus is in the window, before a control makes anything else of the key.
    if (const int step = m_moves->pageStep(watched, event)) {
        turnPage(step);
        return true;
    }
    const std::optional<Move> move = m_moves->moveFor(watched, event);
    return move && play(*move);
}

void TfKveldor::turnPage(int step)
{
    const int count = m_pages->count();
    // The page control moves the focus from the page it hides to the one it shows; a focus on
    // the tabs stays there.
    m_pages->setCurrentIndex((m_pages->currentIndex() + step + count) % count);
    if (!QApplication::focusWidget())
        m_pages->setFocus(Qt::TabFocusReason);
}

bool TfKveldor::play(const Move &move)
{
    const Outcome outcome = m_hand.take(move);
    m_presenter->show(outcome);
    return outcome.takesInput;
}

Move TfKveldor::mousePress(const PictureBox *sender, Qt::MouseButton button,
                           Qt::KeyboardModifiers modifiers, const QPoint &globalPos) const
{
    return Move::press(Input::Mouse, slotOf(sender), globalPos,
                       button == Qt::LeftButton    ? Button::Primary
                       : button == Qt::RightButton ? Button::Secondary
                                                   : Button::Other,
                       modifiers & Qt::AltModifier);
}

void TfKveldor::pressPicture(int number)
{
    const Place place = isSlot(number) ? Place{Group::Palette, number - kFirstSlot}
                                       : Place{Group::Board, number - kFirstCell};
    // As Space on it: the picture takes the focus, then the key's move.
    if (PictureBox *picture = m_presenter->pictureAt(place)) {
        picture->setFocus(Qt::OtherFocusReason);
        play(Move::keyOn(place, Key::Select));
    }
}

bool TfKveldor::Image26DragOver(QWidget *sender, QWidget *source) const
{
    return m_hand.accepts(cellOf(sender), slotOf(source));
}

void TfKveldor::Image26DragDrop(QWidget *sender, QWidget *source)
{
    play(Move::drop(cellOf(sender), slotOf(source)));
}

void TfKveldor::btnCleanClick()
{
    play(Move::reset());
}

} // namespace kveldor
