// SPDX-FileCopyrightText: 2026 The Kveldor Puzzle developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The announcer's line. Qt 6.8 and later hand each message itself to the reader as an
// announcement (AT-SPI's announcement signal, its text with it), which Orca 48 speaks at once.
// Before Qt 6.8 there is no such event: Orca 43 speaks a notification the moment it shows, and
// leaves out its role name when it lies in a status bar; a changed name or description it does not
// speak, as Qt's bridge sends the object with such a change, not the text. So there each message
// hides the line, gives it the new text and shows it again. (Orca 48 would not do with that: it
// says «уведомление» and the name it kept of the line, the message before.)
#include "announcer.h"

#include "accessibility.h"
#include "hostpage.h"
#include "pagereader.h"
#include "spokentexts.h"

#include <QAccessible>
#include <QTimer>

#include <utility>

namespace kveldor {

AnnouncementLine::AnnouncementLine(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("announcement"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    setGeometry(0, 0, 0, 0);
}

Announcer::Announcer(QWidget *window) : QObject(window)
{
    setObjectName(QStringLiteral("announcer"));
    // No size and nothing painted: the window looks the same with or without them.
    m_bar = new QWidget(window);
    m_bar->setObjectName(QStringLiteral("announcerBar"));
    m_bar->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_bar->setFocusPolicy(Qt::NoFocus);
    m_bar->setGeometry(0, 0, 0, 0);
    m_line = new AnnouncementLine(m_bar);
    m_line->hide(); // shown by the first message
}

Announcer *Announcer::of(const QWidget *widget)
{
    return widget ? widget->window()->findChild<Announcer *>(QStringLiteral("announcer"),
                                                             Qt::FindDirectChildrenOnly)
                  : nullptr;
}

void Announcer::say(const QStringList &words, bool cue)
{
    if (m_pending.isEmpty())
        QTimer::singleShot(0, this, &Announcer::flush);
    m_pending << words;
    m_pendingMove = m_pendingMove || !cue;
}

void Announcer::flush()
{
    const QString message = asSentences(m_pending);
    m_pending.clear();
    if (std::exchange(m_pendingMove, false)) {
        m_lastMove = message;
        // The status bar is named by it (no reader speaks that by itself, in Qt 6.4).
        QAccessibleEvent event(m_bar, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&event);
    }
    if (!message.isEmpty()) {
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
        // From the line, a notification: Orca 48 passes over a second event of a kind from one
        // program within 0.1 s, except from a notification (or the focus). The line stays
        // hidden, so that Orca has no notification to show besides.
        m_line->setText(message);
        QAccessibleAnnouncementEvent event(m_line, message);
        QAccessible::updateAccessibility(&event);
#else
        m_line->hide();
        m_line->setText(message);
        m_line->show();
#endif
    }
    // Then the rename the move made, held back until now.
    accessibility::tellHeldRename();
    // A web page's screen reader sees no canvas: the page speaks the message from a live region,
    // once its mirror of the window shows what the message says (the cell renamed, the picture
    // gone from the palette).
    pagereader::flush();
    hostpage::announce(message);
    // The focus the move made last: the page's reader hears it from the mirror, after the words.
    accessibility::tellHeldFocus();
}

} // namespace kveldor
