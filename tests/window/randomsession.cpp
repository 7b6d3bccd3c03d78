// SPDX-FileCopyrightText: 2026 The Kveldor Puzzle developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The random interaction run: choosing actions, performing them through the synthetic hand,
// keeping the reference models in step, and comparing the page with them.
#include "randomsession.h"

#include "catalogue.h"
#include "hand.h"
#include "picturebox.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolTip>

#include <algorithm>
#include <cmath>
#include <functional>

using namespace Qt::Literals::StringLiterals;

namespace kveldor::testing {

namespace {
// Plays a random session on the real window and keeps two reference models beside it: m_drag for
// the gesture under way and m_game for the page. step() advances the clock and runs one weighted
// action. The action sends input to the window and tells the models what that input should do.
// differences() then compares the window with the models, and restPointer() checks tooltips and
// what lies under the pointer. An action that changes only one side makes later comparisons fail.
// Times are fractions of a day, so this constant is one millisecond.
constexpr double kMsecond = 1.0 / (24 * 60 * 60 * 1000);
// typeIntoField() uses the index into this list for m_fields and for the offset from
// Focus::Field0, so the order must stay the same in all three.
const char *const kFieldNames[] = {"Edit_Family", "Edit_School", "Edit1"};
} // namespace

namespace {
// The offscreen platform cannot raise a window and says so each time a tooltip shows; the rests
// show thousands. Every other message goes on as before.
QtMessageHandler g_previousHandler = nullptr;
// Only a message with exactly this text is dropped. qInstallMessageHandler() returns the handler
// it replaces, or Qt's default one, so there is a function to pass the others to.
void quietAboutRaising(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (message != u"This plugin does not support raise()")
        g_previousHandler(type, context, message);
}
} // namespace

RandomSession::RandomSession(quint32 seed) : m_rng(seed)
{
    // The handler is global to the process, so the destructor puts the previous one back.
    g_previousHandler = qInstallMessageHandler(quietAboutRaising);
    m_other.setWindowTitle(u"another window"_s);
    m_other.setGeometry(300, 650, 200, 100);
    m_other.show();
    if (!QTest::qWaitForWindowExposed(&m_other))
        qFatal("the other window was not exposed");

    // Any time of day, so that runs cross midnight at different points.
    m_clock.now = uniform(0, 24 * 60 * 60 * 1000 - 1) * kMsecond;
    // The clock is set before this and only step() moves it later, so the window and the game
    // model start at the same time of day.
    m_window = std::make_unique<TfKveldor>(m_state);
    m_window->show();
    if (!QTest::qWaitForWindowExposed(m_window.get()))
        qFatal("the window was not exposed");
    // The other window was shown first and may be the active one. Keyboard input and the
    // deactivation steps need this window to be active at the start.
    m_window->activateWindow();
    if (!QTest::qWaitForWindowActive(m_window.get()))
        qFatal("the window did not become active");
    m_game.emplace(m_clock.now);

    m_pages = m_window->findChild<QTabWidget *>(u"PageControl1"_s);
    // Page 1 holds the palette, the cells and the results. Page 0 holds the conditions.
    m_pages->setCurrentIndex(1);
    for (int slot = 1; slot <= 25; ++slot) {
        // Item names are padded to two digits, Image01 to Image25. Cell numbers start at 26 and
        // need no padding.
        m_items[slot] = m_window->findChild<PictureBox *>(u"Image%1"_s.arg(slot, 2, 10, QLatin1Char('0')));
        // The keys are taken before anything is dropped, so they stand for the original pictures
        // when differences() looks at the cells.
        m_itemPicture[slot] = m_items[slot]->picture().cacheKey();
    }
    for (int cell = 26; cell <= 50; ++cell)
        m_cells[cell] = m_window->findChild<PictureBox *>(u"Image%1"_s.arg(cell));
    // Image51 is never shown. It only supplies the picture that an empty cell displays.
    m_blankPicture = m_window->findChild<PictureBox *>(u"Image51"_s)->picture().cacheKey();

    // The touch screen and the pen belong to this object and are deleted in its destructor.
    m_touchScreen = QTest::createTouchDevice();
    m_pen = new QPointingDevice(u"random pen"_s, 4343, QInputDevice::DeviceType::Stylus,
                                QPointingDevice::PointerType::Pen,
                                QInputDevice::Capability::Position |
                                    QInputDevice::Capability::Pressure,
                                1, 2);
    qApp->installEventFilter(&m_doubleClicks);
    m_hand = std::make_unique<SyntheticHand>(m_window->windowHandle());
    // The pointer starts outside the window, so no item or cell is under it before the first step.
    m_hand->moveTo(QPoint(-20, -20));
    newAttempt();
}

// Buttons and keys still held are let go while the window still exists, and the filter leaves qApp
// before the object it points to goes. The two input devices are deleted last, after the last
// input has been sent.
RandomSession::~RandomSession()
{
    qInstallMessageHandler(g_previousHandler);
    m_hand->releaseAll();
    qApp->removeEventFilter(&m_doubleClicks);
    delete m_pen;
    delete m_touchScreen;
}

// Draws how well the next attempt is played. Of ten rolls, 0 to 2 give random cells, 3 to 5 mostly
// right ones and 6 to 9 a full solution, so both verdicts come up.
void RandomSession::newAttempt()
{
    const int roll = uniform(0, 9);
    m_aim = roll < 3 ? Aim::Random : roll < 6 ? Aim::Mostly : Aim::Solve;
}

// Returns the slot of the item at a window position, or 0 for none. Visibility comes from the
// model, not from the widgets, so an item that the window wrongly hides or shows turns up as a
// difference instead of steering the session.
int RandomSession::itemAt(QPoint pos) const
{
    if (m_page != 1)
        return 0;
    for (int slot = 1; slot <= 25; ++slot) {
        if (m_game->page().itemShown[slot] && itemRect(slot).contains(pos))
            return slot;
    }
    return 0;
}

// Returns the cell at a window position, or 0. Cells stay visible whatever they hold, so only the
// page has to be checked.
int RandomSession::cellAt(QPoint pos) const
{
    if (m_page != 1)
        return 0;
    for (int cell = 26; cell <= 50; ++cell) {
        if (cellRect(cell).contains(pos))
            return cell;
    }
    return 0;
}

// Names the control at a position if it is one that can vanish while a mouse button is down: a
// palette item, the verdict, the score or the grimace. Any other place gives an empty name, for
// which press() finds no item.
QString RandomSession::hideableAt(QPoint pos) const
{
    if (const int slot = itemAt(pos))
        return m_items[slot]->objectName();
    if (m_page != 1)
        return {};
    const ExpectedPage &page = m_game->page();
    const std::pair<const char *, bool> results[] = {{"lblAnswer", page.verdictShown},
                                                     {"lblErrors", page.scoreShown},
                                                     {"imgKveldor", page.grimaceShown}};
    for (const auto &[name, shown] : results) {
        if (shown && rectOf(QString::fromLatin1(name)).contains(pos))
            return QString::fromLatin1(name);
    }
    return {};
}

// Must be told of each control that a drop or a reset hides while the mouse may be held. If that
// control took the first press, Qt drops its grab, and press() must look for the receiver of the
// next button afresh.
void RandomSession::hidden(const QString &name)
{
    if (!m_grabber.isEmpty() && m_grabber == name)
        m_grabLost = true;
}

int RandomSession::shownItems() const
{
    int count = 0;
    // Adding a bool counts 1 for an item in sight and 0 for a hidden one.
    for (int slot = 1; slot <= 25; ++slot)
        count += m_game->page().itemShown[slot];
    return count;
}

QString RandomSession::describe(QPoint pos) const
{
    QString place = u"(%1, %2)"_s.arg(pos.x()).arg(pos.y());
    if (const int slot = itemAt(pos))
        return place + u" on Image%1"_s.arg(slot, 2, 10, QLatin1Char('0'));
    if (const int cell = cellAt(pos))
        return place + u" on Image%1"_s.arg(cell);
    if (!m_window->rect().contains(pos))
        return place + u" outside the window"_s;
    // The nearest control with a name of ours (a clue box's viewport is Memo5's).
    QWidget *under = m_window->childAt(pos);
    while (under && (under->objectName().isEmpty() || under->objectName().startsWith(u"qt_")))
        under = under->parentWidget();
    return under ? place + u" over "_s + under->objectName() : place;
}

// Picks a point on one of the four edges, either on the last pixel inside or on the first one
// outside. For a rect with left 10 and width 5, right() is 14, so x is 9 or 10 on the left side
// and 14 or 15 on the right.
QPoint RandomSession::pointNear(const QRect &rect)
{
    const int x = uniform(rect.left(), rect.right());
    const int y = uniform(rect.top(), rect.bottom());
    switch (uniform(0, 3)) {
    case 0:
        return {rect.left() + uniform(-1, 0), y};
    case 1:
        return {rect.right() + uniform(0, 1), y};
    case 2:
        return {x, rect.top() + uniform(-1, 0)};
    default:
        return {x, rect.bottom() + uniform(0, 1)};
    }
}

QPoint RandomSession::anywhere()
{
    return pointIn(m_window->rect().adjusted(-30, -30, 30, 30));
}

// Goes at least one pixel past an edge, so the point is never inside the window.
QPoint RandomSession::outside()
{
    const QRect r = m_window->rect();
    switch (uniform(0, 3)) {
    case 0:
        return {r.left() - uniform(1, 40), uniform(r.top(), r.bottom())};
    case 1:
        return {r.right() + uniform(1, 40), uniform(r.top(), r.bottom())};
    case 2:
        return {uniform(r.left(), r.right()), r.top() - uniform(1, 40)};
    default:
        return {uniform(r.left(), r.right()), r.bottom() + uniform(1, 40)};
    }
}

QPoint RandomSession::somewhereHarmless()
{
    static const QStringList solutionLabels = {
        u"Label8"_s, u"Label4"_s, u"Label7"_s, u"Label5"_s, u"Label6"_s, u"lblFamily"_s,
        u"lbl_School"_s, u"lblKlass"_s, u"lblStartTime"_s, u"lblPopytka"_s, u"lblTotalTime"_s};
    static const QStringList conditionsPlaces = {u"Image1"_s, u"Label1"_s, u"Label3"_s};
    if (m_page == 0)
        return chance(0.2) ? outside() : pointIn(rectOf(conditionsPlaces[uniform(0, 2)]));
    switch (uniform(0, 9)) {
    case 0:
    case 1:
    case 2:
    case 3: {
        // Without this check the loop below would never end once all items are placed.
        if (shownItems() == 0)
            return pointIn(rectOf(u"GroupBox1"_s));
        int slot = 0;
        // Draws again until the slot is one in sight, which gives each shown item the same chance.
        // The other loops of this form need at least one shown item too, and step() offers their
        // actions only then.
        while (!m_game->page().itemShown[slot = uniform(1, 25)]) {
        }
        return pointIn(itemRect(slot));
    }
    case 4:
        return pointIn(rectOf(u"GroupBox1"_s).adjusted(0, 15, 0, 0));
    case 5:
    case 6:
        return pointIn(rectOf(u"GroupBox2"_s).adjusted(0, 15, 0, 0));
    case 7:
        return pointIn(rectOf(solutionLabels[uniform(0, int(solutionLabels.size()) - 1)]));
    default:
        return outside();
    }
}

// Chooses where a pointer with a button down goes next. Out of 100 rolls, 45 aim at the intended
// cell, 10 stay close to the pointer, 10 go outside, and the rest are spread over controls, other
// cells and anywhere. With no intended cell (0), the first 45 rolls fall through to the next
// branch and make a small move round the pointer.
QPoint RandomSession::dragTarget()
{
    const int roll = uniform(0, 99);
    QPoint target;
    // One time in ten the aim is the border of the cell, which tests that the window and
    // cellRect() agree on its last pixel.
    if (roll < 45 && m_intendedCell)
        target = chance(0.9) ? pointIn(cellRect(m_intendedCell)) : pointNear(cellRect(m_intendedCell));
    else if (roll < 52) // around the pointer: below the threshold while it is still armed
        target = m_hand->pos() + QPoint(uniform(-4, 4), uniform(-4, 4));
    else if (roll < 55) // just at the threshold
        target = m_hand->pos() + (chance(0.5) ? QPoint(uniform(0, 1) ? 5 : -5, 0)
                                              : QPoint(0, uniform(0, 1) ? 5 : -5));
    else if (roll < 65)
        target = somewhereHarmless();
    else if (roll < 70)
        target = pointIn(rectOf(uniform(0, 1) ? u"btnClean"_s : u"Memo5"_s));
    else if (roll < 75)
        target = pointIn(rectOf(QString::fromLatin1(kFieldNames[uniform(0, 2)])));
    else if (roll < 85)
        target = outside();
    else if (roll < 92)
        target = pointIn(cellRect(uniform(26, 50)));
    else
        target = anywhere();
    // A solver never lets go over a wrong cell, so its attempts can end right.
    const int cell = cellAt(target);
    // This runs after the choice above, so it also catches the wrong cells reached through the
    // border, "any cell" and "anywhere" branches.
    if (m_aim == Aim::Solve && cell && cell != m_intendedCell)
        target = pointIn(rectOf(u"GroupBox1"_s));
    return target;
}

// Sends a key event only when the state changes, so callers can ask for the state they need
// without a second press or release of Alt.
void RandomSession::setAlt(bool alt)
{
    if (alt && !m_hand->alt())
        m_hand->pressAlt();
    else if (!alt && m_hand->alt())
        m_hand->releaseAlt();
}

// Tells the model that the gesture ends without a drop. It sends nothing to the window: the caller
// has to produce the matching event itself. The call is harmless when idle and then counts no
// cancelled gesture.
void RandomSession::lostTheMouse()
{
    if (m_drag.state() != ReferenceDrag::State::Idle)
        ++m_cancels;
    m_drag.lostTheMouse();
}

// The hand takes window coordinates, while the drag model measures in global ones. Both have to
// hear of each move, or the model would miss the moment when an armed press becomes a drag.
QString RandomSession::moveTo(QPoint pos)
{
    m_hand->moveTo(pos);
    m_drag.move(m_hand->globalPos());
    return u"move to "_s + describe(pos);
}

// Presses a button in the window and in the model. Alt and the position are set first, because the
// press takes both from the hand. Any gesture this arms gets an intended cell, which later moves
// aim at.
QString RandomSession::press(QPoint pos, Qt::MouseButton button, bool alt)
{
    setAlt(alt);
    moveTo(pos);
    // The first button pressed gives the implicit grab to the control under the pointer; a
    // press with another button already down goes to that same control, unless it was hidden
    // meanwhile: then to the control under the pointer.
    if (m_hand->buttons() == Qt::NoButton) {
        m_grabber = hideableAt(pos);
        m_grabLost = false;
    }
    // With the left button held on Image03, a right press elsewhere still goes to Image03. If a
    // drop has hidden Image03 in between, the control now under the pointer gets the press.
    const QString receiverName = m_grabLost ? hideableAt(pos) : m_grabber;
    int receiver = 0;
    for (int slot = 1; slot <= 25; ++slot) {
        // Only an item in sight starts a drag: not one on the other page.
        if (m_items[slot]->objectName() == receiverName && m_page == 1 &&
            m_game->page().itemShown[slot])
            receiver = slot;
    }
    const auto before = m_drag.state();
    m_drag.press(receiver, button, alt, m_hand->globalPos());
    // A press near the last one on an item, soon after it: Qt makes it a double click.
    const bool quick = (pos - m_lastItemPress).manhattanLength() <= 2;
    // Counts candidates only. Whether Qt really makes a double click of them is counted apart by
    // m_doubleClicks, and statistics() prints both numbers.
    if (quick)
        ++m_quickPresses;
    // Only presses on an item are remembered, so a press elsewhere in between does not move the
    // reference point.
    if (itemAt(pos))
        m_lastItemPress = pos;
    m_hand->press(button, quick);
    // Only the change to Armed starts a new gesture. A further button pressed during an armed one
    // must not choose a new target cell.
    if (before != ReferenceDrag::State::Armed && m_drag.state() == ReferenceDrag::State::Armed) {
        ++m_drags;
        const int source = m_drag.source();
        // The right cell is chosen for every item when solving and for nine in ten when the aim is
        // Mostly. Otherwise any of the 25 cells may come up, the right one included.
        const bool aimRight = m_aim == Aim::Solve || (m_aim == Aim::Mostly && chance(0.9));
        m_intendedCell = aimRight ? ReferenceGame::answerCell(source) : uniform(26, 50);
    }
    // Indexed by the value of the Qt button: left is 1, right is 2 and middle is 4, so entries 0
    // and 3 stay empty.
    static const char *const names[] = {"", "left", "right", "", "middle"};
    return u"press %1%2 at "_s.arg(QString::fromLatin1(names[int(button)]),
                                   alt ? u" with Alt"_s : QString()) +
           describe(pos);
}

// Lets a button go in the model and in the window. The model decides whether this release is a
// drop and returns the slot of the item. The game model then records the placement, and hidden()
// notes that the item has left the palette, since another button may still be down.
QString RandomSession::release(Qt::MouseButton button)
{
    const int cell = cellAt(m_hand->pos());
    const std::optional<int> dropped = m_drag.release(button, cell);
    m_hand->release(button);
    static const char *const names[] = {"", "left", "right", "", "middle"};
    QString what = u"release %1 at "_s.arg(QString::fromLatin1(names[int(button)])) +
                   describe(m_hand->pos());
    if (dropped) {
        m_game->drop(*dropped, cell, m_clock.now);
        hidden(m_items[*dropped]->objectName());
        ++m_drops;
        what += u", dropping Image%1"_s.arg(*dropped, 2, 10, QLatin1Char('0'));
        // The 25th placement brings the verdict, so the next attempt gets a new aim.
        if (m_game->placements() == 25)
            newAttempt();
    }
    return what;
}

// Picks an item by focus and key. The focus is set directly on the item, so m_focus becomes
// Unknown: the keyboard actions that need a field or the reset button in focus must not be offered
// after this.
QString RandomSession::keyboardPick()
{
    int slot = 0;
    while (!m_game->page().itemShown[slot = uniform(1, 25)]) {
    }
    m_items[slot]->setFocus(Qt::OtherFocusReason);
    m_focus = Focus::Unknown;
    static const Qt::Key keys[] = {Qt::Key_Space, Qt::Key_Return, Qt::Key_Enter};
    m_hand->tap(keys[uniform(0, 2)]);
    // Read before the model changes, so a key pressed on an item while another one is in hand does
    // not count as a new pick.
    if (m_drag.state() == ReferenceDrag::State::Idle)
        ++m_keyboardPicks;
    m_drag.pick(slot);
    // Acts on what the model says came of the key, since a pick need not end with this item in
    // hand. A target cell is chosen only if it did.
    if (m_drag.state() == ReferenceDrag::State::Holding && m_drag.source() == slot) {
        const bool aimRight = m_aim == Aim::Solve || (m_aim == Aim::Mostly && chance(0.9));
        m_intendedCell = aimRight ? ReferenceGame::answerCell(slot) : uniform(26, 50);
    }
    return u"Space on Image%1"_s.arg(slot, 2, 10, QLatin1Char('0'));
}

// Presses a key on a cell, usually the intended one if there is one. step() offers this with an
// empty hand too: put() then returns nothing and the page is expected to stay as it was.
QString RandomSession::keyboardPut()
{
    const int cell = m_intendedCell && chance(0.8) ? m_intendedCell : uniform(26, 50);
    m_cells[cell]->setFocus(Qt::OtherFocusReason);
    m_focus = Focus::Unknown;
    m_hand->tap(chance(0.5) ? Qt::Key_Space : Qt::Key_Return);
    QString what = u"Space on Image%1"_s.arg(cell);
    if (const std::optional<int> slot = m_drag.put(cell)) {
        m_game->drop(*slot, cell, m_clock.now);
        hidden(m_items[*slot]->objectName());
        ++m_drops;
        what += u", putting Image%1 there"_s.arg(*slot, 2, 10, QLatin1Char('0'));
        if (m_game->placements() == 25)
            newAttempt();
    }
    return what;
}

// Sends a pen event straight to the widget that took the press, wherever the pen is now, as a grab
// would. The position is converted to that widget's own coordinates, so it may lie far outside it.
// The left button counts as held until the release.
void RandomSession::sendPen(QEvent::Type type, QWidget *grabbed, QPoint pos, Qt::MouseButton button)
{
    const QPointF global = m_window->mapToGlobal(QPointF(pos));
    const Qt::MouseButtons held = type == QEvent::TabletRelease ? Qt::NoButton
                                                                : Qt::MouseButtons(Qt::LeftButton);
    QTabletEvent event(type, m_pen, grabbed->mapFromGlobal(global), global, 0.5, 0, 0, 0, 0, 0,
                       Qt::NoModifier, button, held);
    QApplication::sendEvent(grabbed, &event);
}

// Plays a whole finger gesture within one step: press, up to three moves, then lift. A finger
// needs no Alt to drag, so the model is told that Alt is down although it is not. The mouse
// pointer stays where it was.
QString RandomSession::fingerGesture()
{
    int slot = 0;
    while (!m_game->page().itemShown[slot = uniform(1, 25)]) {
    }
    QPoint at = pointIn(itemRect(slot));
    // The sequence is sent when the temporary object goes at the end of the statement, so each
    // such statement is one touch event.
    QTest::touchEvent(m_window.get(), m_touchScreen).press(0, at);
    m_drag.press(slot, Qt::LeftButton, true, m_window->mapToGlobal(at));
    const bool aimRight = m_aim == Aim::Solve || (m_aim == Aim::Mostly && chance(0.9));
    m_intendedCell = aimRight ? ReferenceGame::answerCell(slot) : uniform(26, 50);
    QString what = u"finger on Image%1"_s.arg(slot, 2, 10, QLatin1Char('0'));
    for (int moves = uniform(0, 3); moves > 0; --moves) {
        at = chance(0.6) ? pointIn(cellRect(m_intendedCell)) : pointIn(m_window->rect());
        QTest::touchEvent(m_window.get(), m_touchScreen).move(0, at);
        m_drag.move(m_window->mapToGlobal(at));
    }
    if (chance(0.1)) {
        // A second finger cancels; both are lifted where they are.
        QTest::touchEvent(m_window.get(), m_touchScreen).stationary(0).press(1, at);
        lostTheMouse();
        QTest::touchEvent(m_window.get(), m_touchScreen).release(0, at).release(1, at);
        return what + u", a second finger"_s;
    }
    QTest::touchEvent(m_window.get(), m_touchScreen).release(0, at);
    return what + liftedAt(at);
}

// Applies the lift of a finger or pen to the models, after the window has had its event. hidden()
// is not needed here: these gestures are only offered with no mouse button down, and the next
// mouse press sets the grab anew.
QString RandomSession::liftedAt(const QPoint &at)
{
    if (const std::optional<int> dropped = m_drag.release(Qt::LeftButton, cellAt(at))) {
        m_game->drop(*dropped, cellAt(at), m_clock.now);
        ++m_drops;
        if (m_game->placements() == 25)
            newAttempt();
        return u", lifted on Image%1, dropping it"_s.arg(cellAt(at));
    }
    return u", lifted at "_s + describe(at);
}

// The same gesture as with a finger, but all its events go to the item that was pressed. The model
// again hears Alt as down, because a pen starts a drag without it.
QString RandomSession::penGesture()
{
    int slot = 0;
    while (!m_game->page().itemShown[slot = uniform(1, 25)]) {
    }
    QPoint at = pointIn(itemRect(slot));
    QWidget *grabbed = m_items[slot];
    sendPen(QEvent::TabletPress, grabbed, at, Qt::LeftButton);
    m_drag.press(slot, Qt::LeftButton, true, m_window->mapToGlobal(at));
    const bool aimRight = m_aim == Aim::Solve || (m_aim == Aim::Mostly && chance(0.9));
    m_intendedCell = aimRight ? ReferenceGame::answerCell(slot) : uniform(26, 50);
    QString what = u"pen on Image%1"_s.arg(slot, 2, 10, QLatin1Char('0'));
    for (int moves = uniform(0, 3); moves > 0; --moves) {
        at = chance(0.6) ? pointIn(cellRect(m_intendedCell)) : pointIn(m_window->rect());
        sendPen(QEvent::TabletMove, grabbed, at, Qt::NoButton);
        m_drag.move(m_window->mapToGlobal(at));
    }
    sendPen(QEvent::TabletRelease, grabbed, at, Qt::LeftButton);
    return what + liftedAt(at);
}

// Only a plain Escape cancels the gesture. With Alt down the key is still sent, and the model
// expects the gesture to go on.
QString RandomSession::escape()
{
    const bool alt = m_hand->alt();
    if (!alt)
        lostTheMouse();
    m_hand->tap(Qt::Key_Escape);
    return alt ? u"Alt+Escape"_s : u"Escape"_s;
}

QString RandomSession::toggleAlt()
{
    setAlt(!m_hand->alt());
    return m_hand->alt() ? u"press Alt"_s : u"release Alt"_s;
}

// Switches to the other window for real and comes back. Each wait is needed, as activation arrives
// later through the event loop. The gesture is expected to be gone and not to resume on return.
QString RandomSession::deactivate()
{
    ++m_deactivations;
    m_other.activateWindow();
    if (!QTest::qWaitFor([this] { return QApplication::activeWindow() == &m_other; }))
        qFatal("the other window did not become active");
    lostTheMouse();
    m_window->activateWindow();
    if (!QTest::qWaitFor([this] { return QApplication::activeWindow() == m_window.get(); }))
        qFatal("the window did not become active again");
    return u"activate another window and come back"_s;
}

// Sends only the application events, so no window changes its state. The second event has to
// follow the first, or the application would go on as if inactive during the later steps.
QString RandomSession::deactivateApplication()
{
    ++m_deactivations;
    // What QApplication sends when none of its windows stays active.
    QEvent deactivate(QEvent::ApplicationDeactivate);
    QCoreApplication::sendEvent(qApp, &deactivate);
    lostTheMouse();
    QEvent activate(QEvent::ApplicationActivate);
    QCoreApplication::sendEvent(qApp, &activate);
    return u"application deactivated and activated"_s;
}

// Brings the models to the state after a reset, whether it came by mouse or by key. The window
// must already have had its input.
void RandomSession::resetGame()
{
    // This refers to the live model, so the calls to hidden() have to come before reset(), which
    // would clear the flags they depend on.
    const ExpectedPage &page = m_game->page();
    if (page.grimaceShown)
        hidden(u"imgKveldor"_s);
    if (page.verdictShown)
        hidden(u"lblAnswer"_s);
    if (page.scoreShown)
        hidden(u"lblErrors"_s);
    m_game->reset(m_clock.now);
    // «Сброс» empties the hand, whatever holds the item.
    lostTheMouse();
    ++m_resets;
    newAttempt();
}

// Goes through press() and release(), so a click also runs through the gesture model. The reset is
// applied after the release, because a button acts when it is let go. The focus is then on the
// button, which makes keyboardReset() possible.
QString RandomSession::clickReset()
{
    press(pointIn(rectOf(u"btnClean"_s)), Qt::LeftButton, m_hand->alt());
    release(Qt::LeftButton);
    resetGame();
    m_focus = Focus::Clean;
    return u"click Сброс"_s;
}

QString RandomSession::keyboardReset()
{
    m_hand->tap(Qt::Key_Space, u" "_s);
    resetGame();
    return u"Space on Сброс"_s;
}

// Clicks the tab of the page that is not current. The tab bar changes page on the press, so the
// model's page changes before the release. The gesture is ended there too: otherwise the release
// could count as a drop.
QString RandomSession::clickTab()
{
    const int other = 1 - m_page;
    // The tab's rect is in the coordinates of the tab bar, so the bar's own position in the window
    // is added below. The 2 pixel margin keeps the click off the border to the other tab.
    const QRect tab = m_pages->tabBar()->tabRect(other).adjusted(2, 2, -2, -2);
    press(rectIn(m_window.get(), m_pages->tabBar()).topLeft() + pointIn(tab), Qt::LeftButton,
          m_hand->alt());
    m_page = other;
    m_focus = Focus::Unknown;
    // A pick does not outlive its page.
    lostTheMouse();
    release(Qt::LeftButton);
    ++m_pageSwitches;
    return u"click the tab of page %1"_s.arg(other);
}

QString RandomSession::keyboardPageSwitch()
{
    // The key reaches the page control from the focused field; the palette and the dragged
    // item go out of sight with their page.
    m_hand->tap(Qt::Key_Tab, {}, Qt::ControlModifier);
    // step() offers this only on page 1, so with two pages the next one is page 0.
    m_page = 0;
    m_focus = Focus::Unknown;
    lostTheMouse();
    ++m_pageSwitches;
    return m_hand->alt() ? u"Ctrl+Alt+Tab"_s : u"Ctrl+Tab"_s;
}

// Clicks a field and types at its end, keeping m_fields equal to what it should show. Alt is let
// go for the click, since the keys after it would otherwise not be plain typing.
QString RandomSession::typeIntoField()
{
    const int field = uniform(0, 2);
    const QRect rect = rectOf(QString::fromLatin1(kFieldNames[field]));
    press(pointIn(rect.adjusted(2, 2, -2, -2)), Qt::LeftButton, false);
    release(Qt::LeftButton);
    m_focus = Focus(int(Focus::Field0) + field);
    // The click puts the cursor anywhere in the text. End makes typing append and Backspace remove
    // from the end, as the model does.
    m_hand->tap(Qt::Key_End);
    QString &text = m_fields[field];
    // Keeps the text short in long runs: up to 24 characters one to four more are added, so it
    // never passes 28 before eight are removed.
    if (text.size() > 24) {
        for (int i = 0; i < 8; ++i)
            m_hand->tap(Qt::Key_Backspace);
        text.chop(8);
        return u"click %1, End, 8 × Backspace"_s.arg(QString::fromLatin1(kFieldNames[field]));
    }
    static const QString letters = u"абвгдеёжзийклмнопрстуфхцчшщъыьэюяАБВЯ xyzXYZ019-."_s;
    QString typed;
    for (int i = uniform(1, 4); i > 0; --i)
        typed += letters.at(uniform(0, int(letters.size()) - 1));
    m_hand->type(typed);
    text += typed;
    return u"click %1, End, type \"%2\""_s.arg(QString::fromLatin1(kFieldNames[field]), typed);
}

QString RandomSession::step()
{
    // Up to two minutes pass per step. The remainder of 1.0 wraps past midnight: 23:59 plus two
    // minutes becomes 00:01.
    m_clock.now = std::fmod(m_clock.now + uniform(0, 120 * 1000) * kMsecond, 1.0);

    // Weighted choices among the actions that make sense now, tilted so that most attempts
    // reach their verdict: a hand that holds a dragged item over a cell mostly lets it go.
    // Each choice counts towards the input it uses.
    struct Choice
    {
        int weight;
        int *count;
        std::function<QString()> action;
    };
    std::vector<Choice> choices;
    int *counter = &m_mouseSteps;
    // Stores the value that counter has at the moment of the call. The pointer therefore has to be
    // set before the choices it is meant for and set back afterwards.
    auto add = [&choices, &counter](int weight, std::function<QString()> action) {
        choices.push_back({weight, counter, std::move(action)});
    };
    const bool solution = m_page == 1;
    const bool dragging = m_drag.state() == ReferenceDrag::State::Dragging;
    const bool holding = m_drag.state() == ReferenceDrag::State::Holding;
    const bool overCell = cellAt(m_hand->pos()) != 0;
    if (m_hand->buttons() == Qt::NoButton) {
        if (solution && shownItems() > 0) {
            // Nothing happens while the list is built. Only the chosen action runs, and it draws
            // its own random numbers then.
            add(240, [this] {
                // Now and then the item just pressed again, at once: a second try within the
                // double-click time and distance.
                const QPoint again = m_lastItemPress + QPoint(uniform(-1, 1), uniform(-1, 1));
                // The item pressed last may have been placed since or be on the other page, so the
                // point is used only if the model still has an item there.
                if (itemAt(again) && chance(0.3))
                    return press(again, Qt::LeftButton, true);
                int slot = 0;
                while (!m_game->page().itemShown[slot = uniform(1, 25)]) {
                }
                return press(pointIn(itemRect(slot)), Qt::LeftButton, true);
            });
        }
        add(24, [this] {
            const int b = uniform(0, 9);
            const Qt::MouseButton button =
                b < 5 ? Qt::LeftButton : b < 8 ? Qt::RightButton : Qt::MiddleButton;
            return press(somewhereHarmless(), button, chance(0.5));
        });
        add(16, [this] { return moveTo(chance(0.5) ? anywhere() : somewhereHarmless()); });
        // The keyboard, a finger and the pen, only with the mouse's buttons free: Alt would make
        // the keys the window's, and the mouse's grab would take the pen's presses.
        if (solution && !m_hand->alt()) {
            counter = &m_keyboardSteps;
            if (shownItems() > 0)
                add(holding ? 20 : 120, [this] { return keyboardPick(); });
            // With an item in hand this outweighs the other choices, so a pick mostly ends in a
            // cell. The weight of 8 keeps the key on a cell tested with an empty hand.
            add(holding ? 300 : 8, [this] { return keyboardPut(); });
            if (shownItems() > 0) {
                counter = &m_fingerSteps;
                add(90, [this] { return fingerGesture(); });
                counter = &m_penSteps;
                add(90, [this] { return penGesture(); });
            }
            counter = &m_mouseSteps;
        }
        // On the conditions page little else can be done, so the large weight soon brings the
        // session back to the solution.
        add(solution ? 4 : 160, [this] { return clickTab(); });
        if (solution) {
            // An attempt is mostly played to its verdict; the reset then follows soon.
            add(m_game->page().verdictShown ? 240 : 1, [this] { return clickReset(); });
            if (!m_hand->alt()) {
                counter = &m_keyboardSteps;
                add(12, [this] { return typeIntoField(); });
                counter = &m_mouseSteps;
            }
        }
    } else {
        // While a button is down the session only moves, presses or releases, besides the keyboard
        // and window events below.
        add(200, [this] { return moveTo(dragTarget()); });
        // Presses with a button already down land where no context menu or click can follow.
        if (m_hand->holds(Qt::LeftButton))
            add(dragging && overCell ? 160 : 40, [this] { return release(Qt::LeftButton); });
        else
            add(12, [this] { return press(somewhereHarmless(), Qt::LeftButton, chance(0.7)); });
        if (m_hand->holds(Qt::RightButton))
            add(dragging && overCell ? 48 : 24, [this] { return release(Qt::RightButton); });
        else
            add(8, [this] { return press(somewhereHarmless(), Qt::RightButton, m_hand->alt()); });
        if (m_hand->holds(Qt::MiddleButton))
            add(16, [this] { return release(Qt::MiddleButton); });
        else
            add(4, [this] { return press(somewhereHarmless(), Qt::MiddleButton, m_hand->alt()); });
    }
    counter = &m_keyboardSteps;
    // These choices are offered in every state, so the total weight is never zero and the roll
    // below has a valid range.
    add(holding ? 20 : 10, [this] { return escape(); });
    add(14, [this] { return toggleAlt(); });
    counter = &m_windowSteps;
    add(3, [this] { return deactivate(); });
    add(2, [this] { return deactivateApplication(); });
    counter = &m_keyboardSteps;
    // Space resets only while the button has the focus, and with Alt down the key would not reach
    // it as a plain Space.
    if (solution && m_focus == Focus::Clean && !m_hand->alt())
        add(1, [this] { return keyboardReset(); });
    if (solution && m_focus >= Focus::Field0 && m_focus <= Focus::Field2)
        add(3, [this] { return keyboardPageSwitch(); });

    int total = 0;
    for (const Choice &choice : choices)
        total += choice.weight;
    // Walks the list and takes each weight off the roll. With weights 200 and 40, rolls 0 to 199
    // take the first choice, and 200 to 239 become 0 to 39 and take the second. The roll is below
    // the total, so the loop always returns.
    int roll = uniform(0, total - 1);
    for (const Choice &choice : choices) {
        if (roll < choice.weight) {
            ++*choice.count;
            return choice.action();
        }
        roll -= choice.weight;
    }
    Q_UNREACHABLE();
}

// Compares everything the page shows with the models and returns one sentence per mismatch, or an
// empty list if they agree. It goes on after the first mismatch, so one run shows the full extent
// of an error.
QStringList RandomSession::differences() const
{
    QStringList found;
    auto expect = [&found](const QString &what, const auto &shown, const auto &expected) {
        if (shown != expected) {
            QString is;
            QString should;
            QDebug(&is).nospace() << shown;
            QDebug(&should).nospace() << expected;
            found << what + u" is "_s + is + u", expected "_s + should;
        }
    };
    const ExpectedPage &page = m_game->page();
    QWidget *solutionPage = widget(u"TabSheet2"_s);
    expect(u"the current page"_s, m_pages->currentIndex(), m_page);
    for (int slot = 1; slot <= 25; ++slot) {
        const QString name = m_items[slot]->objectName();
        // Asks whether the item would be visible if its page were. Plain isVisible() would be
        // false for all items while the conditions page is current.
        expect(name + u" shown"_s, m_items[slot]->isVisibleTo(solutionPage),
               page.itemShown[slot]);
        expect(name + u" marked taken"_s, m_items[slot]->isTaken(),
               m_drag.state() == ReferenceDrag::State::Holding && m_drag.source() == slot);
        expect(name + u" tooltip"_s, m_items[slot]->toolTip(), itemText(slot));
    }
    for (int cell = 26; cell <= 50; ++cell) {
        const QString name = m_cells[cell]->objectName();
        const int slot = page.cellSlot[cell];
        const qint64 key = m_cells[cell]->picture().cacheKey();
        // The cache key is compared first because it is cheap. Only if it differs are the pixels
        // compared, since an equal picture may be held in a different pixmap.
        const bool samePicture =
            key == (slot ? m_itemPicture[slot] : m_blankPicture) ||
            m_cells[cell]->picture().toImage() ==
                (slot ? m_items[slot] : m_window->findChild<PictureBox *>(u"Image51"_s))
                    ->picture()
                    .toImage();
        if (!samePicture) {
            found << u"%1 does not show the picture of %2"_s.arg(
                name, slot ? u"Image%1"_s.arg(slot, 2, 10, QLatin1Char('0')) : u"the blank"_s);
        }
        expect(name + u" tooltip"_s, m_cells[cell]->toolTip(),
               slot ? itemText(slot) : QString());
        expect(name + u" shown"_s, m_cells[cell]->isVisibleTo(solutionPage), true);
    }
    auto text = [this](const QString &name) {
        return m_window->findChild<QLabel *>(name)->text();
    };
    auto shown = [this, solutionPage](const QString &name) {
        return widget(name)->isVisibleTo(solutionPage);
    };
    expect(u"lblPopytka"_s, text(u"lblPopytka"_s), page.attempts);
    expect(u"lblStartTime"_s, text(u"lblStartTime"_s), page.start);
    expect(u"lblFinishTime"_s, text(u"lblFinishTime"_s), page.finish);
    expect(u"lblTotalTime"_s, text(u"lblTotalTime"_s), page.total);
    expect(u"lblErrors"_s, text(u"lblErrors"_s), page.score);
    expect(u"lblAnswer"_s, text(u"lblAnswer"_s), page.verdict);
    expect(u"lblFinishTime shown"_s, shown(u"lblFinishTime"_s), page.finishShown);
    expect(u"lblAnswer shown"_s, shown(u"lblAnswer"_s), page.verdictShown);
    expect(u"lblErrors shown"_s, shown(u"lblErrors"_s), page.scoreShown);
    expect(u"imgKveldor shown"_s, shown(u"imgKveldor"_s), page.grimaceShown);
    expect(u"Image51 shown"_s, shown(u"Image51"_s), false);
    for (int field = 0; field < 3; ++field) {
        const QString name = QString::fromLatin1(kFieldNames[field]);
        expect(name, m_window->findChild<QLineEdit *>(name)->text(), m_fields[field]);
    }
    // The gesture: idle, armed by a press or under way, and with which item.
    static const char *const states[] = {"idle", "armed", "dragging", "holding"};
    const Hand &drag = m_window->hand();
    const QString source =
        drag.item() ? u"Image%1"_s.arg(drag.item(), 2, 10, QLatin1Char('0')) : QString();
    const QString expectedSource =
        m_drag.state() == ReferenceDrag::State::Idle
            ? QString()
            : u"Image%1"_s.arg(m_drag.source(), 2, 10, QLatin1Char('0'));
    expect(u"the drag"_s, QString::fromLatin1(states[int(drag.phase())]) + u' ' + source,
           QString::fromLatin1(states[int(m_drag.state())]) + u' ' + expectedSource);
    // The pointer: the drag cursor over a cell, the no-drop cursor elsewhere, only while dragging.
    const QCursor *cursor = QGuiApplication::overrideCursor();
    // -1 stands for no override cursor and is no Qt cursor shape, so a cursor left over after a
    // drag is reported.
    const int shape = cursor ? int(cursor->shape()) : -1;
    int expectedShape = -1;
    if (m_drag.state() == ReferenceDrag::State::Dragging)
        expectedShape = cellAt(m_hand->pos()) ? Qt::DragMoveCursor : Qt::ForbiddenCursor;
    expect(u"the override cursor"_s, shape, expectedShape);
    return found;
}

// Rests the pointer where it is and returns what is wrong with the tooltip, the cursor or the
// widget under it. With a button down it checks nothing, because a grab would then decide who gets
// the move.
QStringList RandomSession::restPointer()
{
    if (m_hand->buttons() != Qt::NoButton)
        return {};
    ++m_rests;
    // The picture under the pointer, by the model: a shown item or a cell of the solution page.
    const QPoint at = m_hand->pos();
    // An item goes before a cell, and at most one picture is expected. Without either, no tooltip
    // timer may run.
    const int slot = itemAt(at);
    const int cell = slot ? 0 : cellAt(at);
    PictureBox *expected = slot ? m_items[slot] : cell ? m_cells[cell] : nullptr;
    const QString expectedName = expected ? expected->objectName() : u"none"_s;
    QString expectedText;
    if (slot)
        expectedText = itemText(slot);
    else if (cell && m_game->page().cellSlot[cell])
        expectedText = itemText(m_game->page().cellSlot[cell]);

    // A pixel aside and back, so that Qt delivers a move to where the pointer already is.
    struct FirstReceiver : QObject
    {
        // Stays null until the first widget sees the move. The window object sees the event before
        // that, but it is no widget and is passed over.
        QObject *widget = nullptr;
        bool eventFilter(QObject *watched, QEvent *event) override
        {
            // The first to see it; an ignored move then goes on to the parents.
            if (!widget && event->type() == QEvent::MouseMove && watched->isWidgetType())
                widget = watched;
            // Returning false lets the event go on, so watching does not change what the window
            // does.
            return false;
        }
    };
    // At the left edge the step goes to the right, so x never becomes negative. The filter is
    // installed only after this move, so it records the move back alone.
    moveTo(at + QPoint(at.x() > 0 ? -1 : 1, 0));
    FirstReceiver receiver;
    qApp->installEventFilter(&receiver);
    moveTo(at);
    qApp->removeEventFilter(&receiver);

    QStringList found;
    auto name = [](const QObject *object) {
        return object ? object->objectName().isEmpty() ? QString::fromLatin1(object->metaObject()->className())
                                                       : object->objectName()
                      : u"none"_s;
    };
    // Qt hands the move to the widget under the pointer, or to one that kept a grab.
    if (expected && receiver.widget != expected)
        found << u"the pointer's move went to %1, not to %2 under it"_s.arg(name(receiver.widget), expectedName);
    // The tooltip timer runs for the picture under the pointer and for no other.
    QStringList running;
    PictureBox *timed = nullptr;
    auto noteTimer = [&running, &timed](PictureBox *box) {
        // The arrays are indexed by slot and cell number, so entries without a picture are null
        // and must be skipped.
        if (box && box->findChild<QTimer *>(u"tooltipTimer"_s)->isActive()) {
            running << box->objectName();
            timed = box;
        }
    };
    std::for_each(m_items.begin(), m_items.end(), noteTimer);
    std::for_each(m_cells.begin(), m_cells.end(), noteTimer);
    if (running != (expected ? QStringList{expectedName} : QStringList{}))
        found << u"the tooltip timer runs for [%1] with the pointer on %2"_s.arg(running.join(u", "_s), expectedName);
    // What the tooltip says when the rest is over.
    if (timed) {
        QTimer *show = timed->findChild<QTimer *>(u"tooltipTimer"_s);
        // The timer is stopped and its signal sent by hand, so the tooltip appears at once and
        // thousands of rests need no real waiting.
        show->stop();
        QMetaObject::invokeMethod(show, "timeout");
        const QString shown = QToolTip::isVisible() ? QToolTip::text() : QString();
        if (timed == expected && shown != expectedText)
            found << u"the tooltip on %1 reads \"%2\", expected \"%3\""_s.arg(expectedName, shown, expectedText);
        if (!shown.isEmpty())
            ++(cell ? m_cellTooltips : m_itemTooltips);
        else
            ++m_restsWithoutTooltip;
        QTimer *hide = timed->findChild<QTimer *>(u"tooltipHideTimer"_s);
        // The time for hiding the tooltip is run out in the same way. A tooltip still up
        // afterwards is reported, as it could cover the next press.
        if (hide->isActive()) {
            hide->stop();
            QMetaObject::invokeMethod(hide, "timeout");
        }
        if (QToolTip::isVisible())
            found << u"the tooltip \"%1\" stays up after its time"_s.arg(QToolTip::text());
    } else {
        ++m_restsWithoutTooltip;
    }
    // The next press there lands on the picture, or at least in this window, under no other.
    const QPoint global = m_window->mapToGlobal(at);
    // Asks for the topmost widget of any window at that point, so a tooltip lying over the picture
    // is noticed as well.
    QWidget *underPointer = QApplication::widgetAt(global);
    if (expected && underPointer != expected)
        found << u"a press would land on %1, not on %2"_s.arg(name(underPointer), expectedName);
    if (m_window->rect().contains(at) && underPointer && underPointer->window() != m_window.get())
        found << u"a press would land on another window, %1"_s.arg(name(underPointer->window()));
    // The cursor: the ordinary arrow over a picture once no drag is under way.
    if (expected && m_drag.state() != ReferenceDrag::State::Dragging &&
        !QGuiApplication::overrideCursor() && underPointer &&
        underPointer->cursor().shape() != Qt::ArrowCursor)
        found << u"the cursor over %1 has shape %2"_s.arg(expectedName).arg(int(underPointer->cursor().shape()));
    return found;
}

// Describes the gesture according to the model, not the window.
QString RandomSession::gesture() const
{
    switch (m_drag.state()) {
    case ReferenceDrag::State::Idle:
        return u"idle"_s;
    case ReferenceDrag::State::Armed:
        return u"armed Image%1"_s.arg(m_drag.source(), 2, 10, QLatin1Char('0'));
    case ReferenceDrag::State::Holding:
        return u"holding Image%1"_s.arg(m_drag.source(), 2, 10, QLatin1Char('0'));
    case ReferenceDrag::State::Dragging:
        // Dragging is handled after the switch, so the function ends in a return on every path.
        break;
    }
    return u"dragging Image%1"_s.arg(m_drag.source(), 2, 10, QLatin1Char('0'));
}

QString RandomSession::statistics(int steps) const
{
    // The text is made of separate pieces because each arg() fills the lowest number left. Each
    // piece starts again at %1, so its calls must stay in the order of its numbers.
    return u"%1 steps: mouse %2 (%3 presses soon after one on the same item, of which Qt made "
           u"%4 double clicks), keyboard %5, finger %6, pen %7, window %8; "_s.arg(steps)
               .arg(m_mouseSteps)
               .arg(m_quickPresses)
               .arg(m_doubleClicks.count)
               .arg(m_keyboardSteps)
               .arg(m_fingerSteps)
               .arg(m_penSteps)
               .arg(m_windowSteps) +
           u"%1 drags armed, %2 keyboard picks, %3 drops, %4 right and %5 wrong verdicts, "
           u"%6 resets, %7 gestures cancelled, %8 deactivations, %9 page switches"_s.arg(m_drags)
               .arg(m_keyboardPicks)
               .arg(m_drops)
               .arg(m_game->rightVerdicts())
               .arg(m_game->wrongVerdicts())
               .arg(m_resets)
               .arg(m_cancels)
               .arg(m_deactivations)
               .arg(m_pageSwitches) +
           u"; %1 rests: the tooltip showed on %2 items and %3 cells, none on %4; each checked "
           u"the widget taking the pointer and the next press"_s.arg(m_rests)
               .arg(m_itemTooltips)
               .arg(m_cellTooltips)
               .arg(m_restsWithoutTooltip);
}

} // namespace kveldor::testing
