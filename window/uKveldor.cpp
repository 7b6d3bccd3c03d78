// SPDX-FileCopyrightText: 2026 The Kveldor Puzzle developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The main window: builds both pages from their tables and runs the start, drop and reset steps.
#include "uKveldor.h"

#include "accessibility.h"
#include "components.h"
#include "dragcontroller.h"
#include "keyboardplacement.h"
#include "picturebox.h"
#include "pictures.h"
#include "statuslines.h"

#include <QAbstractButton>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPointingDevice>
#include <QTabWidget>
#include <QTabletEvent>
#include <QTouchEvent>

namespace kveldor {

namespace {

// A page of the page control, painted in the light face the Fusion style gives a tab's body,
// whatever the style and never white: the Windows styles paint the body pure white, and the
// board's 25 empty white cells would vanish into it. Under Fusion this paints the very colour Fusion has just
// painted there (its tab frame colour, worked out from the button colour the same way).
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
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      m_state(state)
{
    accessibility::install();
    setObjectName(QStringLiteral("fKveldor"));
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
    connect(m_pages, &QTabWidget::currentChanged, this, &TfKveldor::buildSolutionPage);

    connect(component<QAbstractButton>(QStringLiteral("btnExit")), &QAbstractButton::clicked,
            this, &TfKveldor::btnCloseClick);

    m_drag = new DragController(
        this, [this](QWidget *target, QWidget *source) { return Image26DragOver(target, source); },
        [this](QWidget *target, QWidget *source) { Image26DragDrop(target, source); });
    // The items take a finger; the window takes every other one, so that a second finger
    // reaches the drag wherever it lands (and, ignored there, turns into mouse events as before).
    setAttribute(Qt::WA_AcceptTouchEvents);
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
        QWidget *item = component(numbered(slot));
        item->setAttribute(Qt::WA_AcceptTouchEvents);
        item->installEventFilter(this);
    }
    setUpKeyboardPlacement();
    if (m_workStarted)
        showStartLines();
}

void TfKveldor::setUpKeyboardPlacement()
{
    KeyboardPlacement::Grid items{};
    KeyboardPlacement::Grid cells{};
    for (int i = 0; i < kItemCount; ++i) {
        items[i] = component<PictureBox>(numbered(kFirstSlot + i));
        cells[i] = component<PictureBox>(numbered(kFirstCell + i));
    }
    // The keyboard ends in the mouse's own two steps: the cell accepts, then takes the item.
    m_keyboard = new KeyboardPlacement(
        this, component(QStringLiteral("GroupBox1")), items, component(QStringLiteral("GroupBox2")),
        cells, [this](QWidget *target, QWidget *source) { return Image26DragOver(target, source); },
        [this](QWidget *target, QWidget *source) { Image26DragDrop(target, source); });
    // The groups take the focus now: chain the designed order again with them in it.
    const std::vector<QString> &order = solutionPage().tabOrder;
    for (size_t i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(component(order[i - 1]), component(order[i]));
}

bool TfKveldor::focusNextPrevChild(bool next)
{
    if (m_keyboard && m_keyboard->moveAlongTabOrder(next))
        return true;
    return QWidget::focusNextPrevChild(next);
}

TfKveldor::~TfKveldor()
{
    // Before the pictures go: it watches their focus and would see them half destroyed.
    delete m_keyboard;
}

template <typename T> T *TfKveldor::component(const QString &name) const
{
    return findChild<T *>(name);
}

void TfKveldor::showEvent(QShowEvent *event)
{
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
    // Only the palette items are watched; the item's number is in its name.
    if (event->type() == QEvent::TouchBegin || event->type() == QEvent::TabletPress)
        return paletteItemTouched(static_cast<PictureBox *>(watched), event);
    // A press a platform or Qt made up from a finger or a pen is not the mouse: the finger's or
    // the pen's own gesture runs instead.
    if (event->type() == QEvent::MouseButtonPress &&
        DragController::isFromMouse(static_cast<QMouseEvent *>(event))) {
        auto *mouse = static_cast<QMouseEvent *>(event);
        const int slot = watched->objectName().mid(5, 2).toInt();
        (this->*pressHandler(slot))(static_cast<PictureBox *>(watched), mouse->button(),
                                    mouse->modifiers(), mouse->globalPosition().toPoint());
    }
    return QWidget::eventFilter(watched, event);
}

void TfKveldor::paletteItemPressed(PictureBox *sender, Qt::MouseButton button,
                                   Qt::KeyboardModifiers modifiers, const QPoint &globalPos)
{
    // Shift and Ctrl held as well make no difference. Only an item in sight can be taken:
    // while another button is still held since an earlier press on an item, Qt hands the press
    // to that item even after its page was switched away.
    if (button == Qt::LeftButton && (modifiers & Qt::AltModifier) && sender->isVisible())
        m_drag->arm(sender, globalPos);
}

bool TfKveldor::paletteItemTouched(PictureBox *sender, QEvent *event)
{
    if (!sender->isVisible())
        return false;
    if (event->type() == QEvent::TabletPress) {
        auto *pen = static_cast<QTabletEvent *>(event);
        if (pen->button() != Qt::LeftButton) // a barrel button alone is not the tip
            return false;
        m_drag->arm(sender, pen->globalPosition().toPoint(), DragController::Input::Pen);
        event->accept(); // taken, so that Qt makes up no mouse press from it
        return true;
    }
    auto *touch = static_cast<QTouchEvent *>(event);
    // One finger on a touch screen; a touchpad moves the pointer and is the mouse's business.
    if (touch->device()->type() != QInputDevice::DeviceType::TouchScreen ||
        touch->points().size() != 1)
        return false;
    const QEventPoint &finger = touch->points().constFirst();
    m_drag->arm(sender, finger.globalPosition().toPoint(), DragController::Input::Touch,
                finger.id());
    event->accept();
    return true;
}

bool TfKveldor::Image26DragOver(QWidget *sender, QWidget *source) const
{
    // Only the cells accept, and each accepts any picture but itself, a covered cell too.
    const QString name = sender->objectName();
    const bool isBoardCell = qobject_cast<PictureBox *>(sender) && name.startsWith(u"Image") &&
                             isCell(name.mid(5, 2).toInt()) && name.size() == 7;
    return isBoardCell && qobject_cast<PictureBox *>(source) && source != sender;
}

void TfKveldor::Image26DragDrop(QWidget *sender, QWidget *source)
{
    auto *cell = static_cast<PictureBox *>(sender);
    auto *item = static_cast<PictureBox *>(source);
    // The cell number is in the cell's name: characters 6 and 7 of "Image26" .. "Image50".
    const int cellNumber = cell->objectName().mid(5, 2).toInt();
    const QString text = item->toolTip();
    const PlacementResult result = m_state.RecordPlacement(cellNumber, text);
    if (!result.recorded)
        return;
    // The running score waits in the hidden label until the verdict shows it.
    setLabelText(component(QStringLiteral("lblErrors")), scoreLine(result.score));
    cell->setPicture(item->picture());
    cell->setToolTip(text);
    item->hide();
    if (result.verdict != Verdict::None)
        showVerdict(result.verdict);
}

void TfKveldor::showVerdict(Verdict verdict)
{
    component(QStringLiteral("imgKveldor"))->setVisible(verdict == Verdict::Wrong);
    auto *answer = component(QStringLiteral("lblAnswer"));
    setLabelText(answer, verdictLine(verdict));
    answer->show();
    accessibility::announceVerdict(answer);
    component(QStringLiteral("lblErrors"))->show();
    auto *finish = component(QStringLiteral("lblFinishTime"));
    setLabelText(finish, finishLine(m_state.FinishTime()));
    finish->show();
    setLabelText(component(QStringLiteral("lblPopytka")), attemptsLine(m_state.Attempts()));
    setLabelText(component(QStringLiteral("lblTotalTime")),
                 totalLine(m_state.StartTime(), m_state.FinishTime()));
}

void TfKveldor::btnCleanClick()
{
    // A pick does not outlive its attempt.
    if (m_keyboard)
        m_keyboard->clearPick();
    component(QStringLiteral("imgKveldor"))->hide();
    component(QStringLiteral("lblAnswer"))->hide();
    component(QStringLiteral("lblErrors"))->hide();
    // The line shows the count before the reset: the attempt it begins is not counted yet.
    setLabelText(component(QStringLiteral("lblPopytka")), attemptsLine(m_state.NextAttempt()));
    // The finish line keeps its visibility: hidden until the first verdict, visible after.
    setLabelText(component(QStringLiteral("lblFinishTime")), finishLine(m_state.FinishTime()));
    setLabelText(component(QStringLiteral("lblTotalTime")),
                 totalLine(m_state.StartTime(), m_state.FinishTime()));
    for (int slot = kFirstSlot; slot <= kLastSlot; ++slot) {
        QWidget *item = component(numbered(slot));
        item->show();
        item->setToolTip(itemText(slot));
    }
    const QPixmap blank = component<PictureBox>(QStringLiteral("Image51"))->picture();
    for (int cell = kFirstCell; cell <= kLastCell; ++cell) {
        auto *picture = component<PictureBox>(numbered(cell));
        picture->setPicture(blank);
        picture->setToolTip(QString());
    }
}

} // namespace kveldor
