// SPDX-FileCopyrightText: 2026 The Kveldor Puzzle developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The main window: builds both pages from their tables and runs the start, drop and reset steps.
#include "uKveldor.h"

#include "components.h"
#include "dragcontroller.h"
#include "picturebox.h"
#include "pictures.h"
#include "statuslines.h"

#include <QAbstractButton>
#include <QLabel>
#include <QMouseEvent>
#include <QTabWidget>

namespace kveldor {

namespace {

// Where the designed fonts are missing, Liberation stands in: Liberation Serif has the metrics of
// Times New Roman; Liberation Sans has Arial's, the closest free match to MS Sans Serif.
void installFontStandIns()
{
    QFont::insertSubstitution(QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"));
    QFont::insertSubstitution(QStringLiteral("Times New Roman"),
                              QStringLiteral("Liberation Serif"));
}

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
    installFontStandIns();
    setObjectName(QStringLiteral("fKveldor"));
    setWindowTitle(QStringLiteral(u"Задача Квелдора"));
    setWindowIcon(pictures::appIcon());
    setFont(windowFont());
    setFixedSize(kClientWidth, kClientHeight);
    move(kDesignedPosition);

    m_pages = new QTabWidget(this);
    m_pages->setObjectName(QStringLiteral("PageControl1"));
    m_pages->setGeometry(0, 0, kClientWidth, kClientHeight);
    auto *conditions = new QWidget;
    buildPage(conditionsPage(), conditions);
    m_pages->addTab(conditions, conditionsPage().caption);
    // The solution page is filled once the first frame is on the screen (or at once when it
    // is opened before that): the window opens on the conditions page, and building the
    // palette and the board first would only delay it.
    m_solution = new QWidget;
    m_solution->setObjectName(solutionPage().name);
    m_pages->addTab(m_solution, solutionPage().caption);
    m_pages->setCurrentIndex(0);
    connect(m_pages, &QTabWidget::currentChanged, this, &TfKveldor::buildSolutionPage);

    connect(component<QAbstractButton>(QStringLiteral("btnExit")), &QAbstractButton::clicked,
            this, &TfKveldor::btnCloseClick);

    m_drag = new DragController(
        this, [this](QWidget *target, QWidget *source) { return Image26DragOver(target, source); },
        [this](QWidget *target, QWidget *source) { Image26DragDrop(target, source); });
}

void TfKveldor::buildSolutionPage()
{
    if (m_solutionBuilt)
        return;
    m_solutionBuilt = true;
    buildPage(solutionPage(), m_solution);
    connect(component<QAbstractButton>(QStringLiteral("btnClose")), &QAbstractButton::clicked,
            this, &TfKveldor::btnCloseClick);
    connect(component<QAbstractButton>(QStringLiteral("btnClean")), &QAbstractButton::clicked,
            this, &TfKveldor::btnCleanClick);
    for (int slot = kFirstSlot; slot <= kLastSlot; ++slot)
        component(numbered(slot))->installEventFilter(this);
    if (m_workStarted)
        showStartLines();
}

bool TfKveldor::event(QEvent *event)
{
    // After the first paint has returned, fill the solution page.
    if (event->type() == QEvent::Paint && !m_solutionBuilt && !m_solutionQueued) {
        m_solutionQueued = true;
        QMetaObject::invokeMethod(this, &TfKveldor::buildSolutionPage, Qt::QueuedConnection);
    }
    return QWidget::event(event);
}

TfKveldor::~TfKveldor() = default;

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
    if (event->type() == QEvent::MouseButtonPress) {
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
