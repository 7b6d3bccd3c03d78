// SPDX-FileCopyrightText: 2026 The Kveldor Puzzle developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The announcer's line. Orca speaks a notification the moment it shows, and leaves out its role
// name when it lies in a status bar; a changed name or description it does not speak, as Qt's
// bridge sends the object with such a change, not the text. So each message hides the line, gives
// it the new text and shows it again.
#include "announcer.h"

#include "hostpage.h"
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

void Announcer::picked(const QString &itemText, const QString &replacedText)
{
    if (!replacedText.isEmpty())
        say(putBackText(replacedText));
    say(pickText(itemText));
}

void Announcer::putBack(const QString &itemText)
{
    say(putBackText(itemText));
}

void Announcer::placed(int cell, const QString &itemText, const QString &coveredText)
{
    say(placementText(cell, itemText, coveredText));
}

void Announcer::result(const QStringList &lines)
{
    say(asSentences(lines));
}

void Announcer::reset(const QString &attemptsLine)
{
    say(resetText(attemptsLine));
}

void Announcer::cue(const QString &text)
{
    say(text, false);
}

void Announcer::say(const QString &text, bool move)
{
    if (m_pending.isEmpty())
        QTimer::singleShot(0, this, &Announcer::flush);
    m_pending << text;
    m_pendingMove = m_pendingMove || move;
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
    m_line->hide();
    m_line->setText(message);
    m_line->show();
    // A web page's screen reader sees no canvas: the page speaks the message from a live region.
    hostpage::announce(message);
}

} // namespace kveldor
