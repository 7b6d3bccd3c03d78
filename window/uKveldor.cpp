// SPDX-FileCopyrightText: 2026 The Kveldor Puzzle developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The main window: builds both pages from their tables and runs the start, drop and reset steps.
#include "uKveldor.h"

#include "accessibility.h"
#include "announcer.h"
#include "components.h"
#include "hand.h"
#include "iconname.h"
#include "keyboardplacement.h"
#include "picturebox.h"
#include "pictures.h"
#include "readerkeys.h"
#include "statuslines.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QTabWidget>
#include <QWindow>

#include <algorithm>
#include <utility>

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
      m_state(state)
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

    m_hand = new Hand(
        this, m_state, [this](const QPoint &globalPos) { return cellAt(globalPos); },
        [this](const QObject *object) { return slotOf(object); });
    auto markTaken = [this](int slot, bool taken) {
        // Only the keyboard's pick is marked; a pointer's drag leaves the item as it is.
        if (PictureBox *item = m_items[slot]; item && item->isTaken() != taken) {
            item->setTaken(taken);
            accessibility::takenChanged(item);
        }
    };
    // The page first: whoever else listens (a screen reader's announcements) finds it up to date.
    connect(m_hand, &Hand::placed, this,
            [this, markTaken](int cell, int slot, int, const PlacementResult &result) {
                // Unmarked while still in sight, so that a screen reader hears it.
                markTaken(slot, false);
                showPlacement(cell, slot, result);
            });
    connect(m_hand, &Hand::picked, this, [this, markTaken](int slot) {
        if (m_hand->input() == Hand::Input::Keyboard)
            markTaken(slot, true);
    });
    connect(m_hand, &Hand::pickReplaced, this, [markTaken](int oldSlot, int newSlot) {
        markTaken(oldSlot, false);
        markTaken(newSlot, true);
    });
    connect(m_hand, &Hand::putBack, this, [markTaken](int slot) { markTaken(slot, false); });
    announceMoves();
    // A pick does not outlive its page.
    connect(m_pages, &QTabWidget::currentChanged, this,
            [this] { m_hand->cancel(Hand::Reason::PageChange); });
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
    accessibility::describeSolutionPage(m_solution);
    connect(component<QAbstractButton>(QStringLiteral("btnClose")), &QAbstractButton::clicked,
            this, &TfKveldor::btnCloseClick);
    connect(component<QAbstractButton>(QStringLiteral("btnClean")), &QAbstractButton::clicked,
            this, &TfKveldor::btnCleanClick);
    for (int slot = kFirstSlot; slot <= kLastSlot; ++slot) {
        m_items[slot] = component<PictureBox>(numbered(slot));
        m_items[slot]->setAttribute(Qt::WA_AcceptTouchEvents);
    }
    for (int cell = kFirstCell; cell <= kLastCell; ++cell)
        m_cells[cell] = component<PictureBox>(numbered(cell));
    setUpKeyboardPlacement();
    if (m_workStarted)
        showStartLines();
}

void TfKveldor::setUpKeyboardPlacement()
{
    KeyboardPlacement::Grid items{};
    KeyboardPlacement::Grid cells{};
    std::copy(m_items.begin() + kFirstSlot, m_items.end(), items.begin());
    std::copy(m_cells.begin() + kFirstCell, m_cells.end(), cells.begin());
    m_keyboard = new KeyboardPlacement(this, *m_hand, m_state,
                                       component(QStringLiteral("GroupBox1")), items,
                                       component(QStringLiteral("GroupBox2")), cells);
}

bool TfKveldor::focusNextPrevChild(bool next)
{
    if (m_keyboard && m_keyboard->moveAlongTabOrder(next))
        return true;
    return QWidget::focusNextPrevChild(next);
}

TfKveldor::~TfKveldor()
{
    // Before the pictures go: the filter would hand their last events to the keyboard's grids.
    qApp->removeEventFilter(this);
    m_hand->cancel(Hand::Reason::WindowClosing);
    delete m_keyboard;
    m_keyboard = nullptr;
}

int TfKveldor::slotOf(const QObject *object) const
{
    const auto found = std::find(m_items.begin() + kFirstSlot, m_items.end(), object);
    return object && found != m_items.end() ? int(found - m_items.begin()) : 0;
}

int TfKveldor::cellOf(const QObject *object) const
{
    const auto found = std::find(m_cells.begin() + kFirstCell, m_cells.end(), object);
    return object && found != m_cells.end() ? int(found - m_cells.begin()) : 0;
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
    m_hand->cancel(Hand::Reason::WindowClosing);
    QWidget::closeEvent(event);
}

void TfKveldor::btnCloseClick()
{
    close();
}

TfKveldor::PressHandler TfKveldor::pressHandler(int slot)
{
    static const PressHandler handlers[kItemCount] = {
        &TfKveldor::Image01MouseDown, &TfKveldor::Image02MouseDown, &TfKveldor::Image03MouseDown,
        &TfKveldor::Image04MouseDown, &TfKveldor::Image05MouseDown, &TfKveldor::Image06MouseDown,
        &TfKveldor::Image07MouseDown, &TfKveldor::Image08MouseDown, &TfKveldor::Image09MouseDown,
        &TfKveldor::Image10MouseDown, &TfKveldor::Image11MouseDown, &TfKveldor::Image12MouseDown,
        &TfKveldor::Image13MouseDown, &TfKveldor::Image14MouseDown, &TfKveldor::Image15MouseDown,
        &TfKveldor::Image16MouseDown, &TfKveldor::Image17MouseDown, &TfKveldor::Image18MouseDown,
        &TfKveldor::Image19MouseDown, &TfKveldor::Image20MouseDown, &TfKveldor::Image21MouseDown,
        &TfKveldor::Image22MouseDown, &TfKveldor::Image23MouseDown, &TfKveldor::Image24MouseDown,
        &TfKveldor::Image25MouseDown,
    };
    return handlers[slot - kFirstSlot];
}

bool TfKveldor::eventFilter(QObject *watched, QEvent *event)
{
    // The screen reader's own keys go no further.
    if (isReadersKey(watched, event))
        return true;
    // A press of the mouse on a palette item goes to the item's own handler. Qt delivers a
    // press within the double-click time and distance as a double click: it is a press all the
    // same. A press a platform or Qt made up from a finger or a pen is not the mouse: the
    // finger's or the pen's own gesture runs instead.
    if (event->type() == QEvent::MouseButtonPress ||
        event->type() == QEvent::MouseButtonDblClick) {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (const int slot = slotOf(watched); slot && Hand::isFromMouse(mouse))
            (this->*pressHandler(slot))(m_items[slot], mouse->button(), mouse->modifiers(),
                                        mouse->globalPosition().toPoint());
    }
    if (m_keyboard && m_keyboard->handle(watched, event))
        return true;
    return m_hand->handle(watched, event);
}

void TfKveldor::paletteItemPressed(PictureBox *sender, Qt::MouseButton button,
                                   Qt::KeyboardModifiers modifiers, const QPoint &globalPos)
{
    // Shift and Ctrl held as well make no difference. Only an item in sight can be taken:
    // while another button is still held since an earlier press on an item, Qt hands the press
    // to that item even after its page was switched away.
    if (button == Qt::LeftButton && (modifiers & Qt::AltModifier) &&
        m_pages->currentWidget() == m_solution)
        m_hand->arm(slotOf(sender), Hand::Input::Mouse, globalPos);
}

bool TfKveldor::Image26DragOver(QWidget *sender, QWidget *source) const
{
    return m_hand->mayPlace(cellOf(sender), slotOf(source));
}

void TfKveldor::Image26DragDrop(QWidget *sender, QWidget *source)
{
    m_hand->place(cellOf(sender), slotOf(source));
}

void TfKveldor::showItem(int slot)
{
    PictureBox *item = m_items[slot];
    item->setToolTip(itemText(slot));
    item->setVisible(!m_state.IsPlaced(slot));
}

void TfKveldor::showCell(int cell)
{
    PictureBox *picture = m_cells[cell];
    const int slot = m_state.ItemOn(cell);
    // An empty cell shows a copy of the blank that Image51 holds.
    picture->setPicture(slot ? m_items[slot]->picture()
                             : component<PictureBox>(QStringLiteral("Image51"))->picture());
    picture->setToolTip(itemText(slot));
}

void TfKveldor::showPlacement(int cell, int slot, const PlacementResult &result)
{
    // The running score waits in the hidden label until the verdict shows it.
    setLabelText(component(QStringLiteral("lblErrors")), scoreLine(result.score));
    showCell(cell);
    showItem(slot);
    if (result.verdict != Verdict::None)
        showVerdict(result.verdict);
}

void TfKveldor::showVerdict(Verdict verdict)
{
    component(QStringLiteral("imgKveldor"))->setVisible(verdict == Verdict::Wrong);
    auto *answer = component(QStringLiteral("lblAnswer"));
    setLabelText(answer, verdictLine(verdict));
    answer->show();
    component(QStringLiteral("lblErrors"))->show();
    auto *finish = component(QStringLiteral("lblFinishTime"));
    setLabelText(finish, finishLine(m_state.FinishTime()));
    finish->show();
    setLabelText(component(QStringLiteral("lblPopytka")), attemptsLine(m_state.Attempts()));
    setLabelText(component(QStringLiteral("lblTotalTime")),
                 totalLine(m_state.StartTime(), m_state.FinishTime()));
}

void TfKveldor::announceMoves()
{
    // Connected after the page's own slots: what is said is what the page already shows.
    auto *announcer = Announcer::of(this);
    // What the keyboard holds, kept for the announcer.
    auto tellHand = [this, announcer] {
        const QString held =
            m_hand->phase() == Hand::Phase::Holding ? itemText(m_hand->item()) : QString();
        if (held == announcer->inHand())
            return;
        announcer->setInHand(held);
    };
    connect(m_hand, &Hand::picked, announcer, tellHand);
    connect(m_hand, &Hand::pickReplaced, announcer, tellHand);
    connect(m_hand, &Hand::putBack, announcer, tellHand);
    connect(m_hand, &Hand::placed, announcer, tellHand);
    // A keyboard pick is told as it happens; a pointer's drag is heard by its drop, so that a
    // press, a 5-pixel move and a release do not become three messages.
    connect(m_hand, &Hand::picked, announcer, [this, announcer](int slot) {
        if (m_hand->input() != Hand::Input::Keyboard)
            return;
        m_announcedPick = slot;
        announcer->picked(itemText(slot));
    });
    connect(m_hand, &Hand::pickReplaced, announcer, [this, announcer](int oldSlot, int newSlot) {
        m_announcedPick = newSlot;
        announcer->picked(itemText(newSlot), itemText(oldSlot));
    });
    connect(m_hand, &Hand::putBack, announcer, [this, announcer](int slot, Hand::Reason reason) {
        const bool told = std::exchange(m_announcedPick, 0) == slot;
        // Taken over by a pointer, the item is heard again where that pointer puts it.
        if (told && reason != Hand::Reason::OtherItem)
            announcer->putBack(itemText(slot));
    });
    connect(m_hand, &Hand::placed, announcer,
            [this, announcer](int cell, int slot, int coveredSlot, const PlacementResult &result) {
                m_announcedPick = 0;
                announcer->placed(cell, itemText(slot), itemText(coveredSlot));
                if (result.verdict == Verdict::None)
                    return;
                // The lines the verdict brings up, in the order they are read on the page.
                announcer->result({verdictLine(result.verdict), scoreLine(result.score),
                                   attemptsLine(m_state.Attempts()),
                                   finishLine(m_state.FinishTime()),
                                   totalLine(m_state.StartTime(), m_state.FinishTime())});
            });
}

void TfKveldor::btnCleanClick()
{
    // A pick does not outlive its attempt.
    m_hand->cancel(Hand::Reason::Reset);
    component(QStringLiteral("imgKveldor"))->hide();
    component(QStringLiteral("lblAnswer"))->hide();
    component(QStringLiteral("lblErrors"))->hide();
    // The line shows the count before the reset: the attempt it begins is not counted yet.
    const QString attempts = attemptsLine(m_state.NextAttempt());
    setLabelText(component(QStringLiteral("lblPopytka")), attempts);
    // The finish line keeps its visibility: hidden until the first verdict, visible after.
    setLabelText(component(QStringLiteral("lblFinishTime")), finishLine(m_state.FinishTime()));
    setLabelText(component(QStringLiteral("lblTotalTime")),
                 totalLine(m_state.StartTime(), m_state.FinishTime()));
    // The palette full again with the catalogue's texts, the board blank.
    for (int slot = kFirstSlot; slot <= kLastSlot; ++slot)
        showItem(slot);
    for (int cell = kFirstCell; cell <= kLastCell; ++cell)
        showCell(cell);
    Announcer::of(this)->reset(attempts);
}

} // namespace kveldor
