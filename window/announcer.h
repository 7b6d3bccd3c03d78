// SPDX-FileCopyrightText: 2026 The Kveldor Puzzle developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Tells a screen reader the words of each of the player's moves, the moment it is shown.
#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QWidget>

namespace kveldor {

// The line a screen reader is given to speak: a notification in a status bar, both empty of
// pixels (no size, nothing painted), so that only a reader knows of them.
class AnnouncementLine : public QWidget
{
    Q_OBJECT
public:
    explicit AnnouncementLine(QWidget *parent);
    const QString &text() const { return m_text; }
    // Sends no event of its own: the announcer tells the reader (see announcer.cpp).
    void setText(const QString &text) { m_text = text; }

private:
    QString m_text;
};

class Announcer : public QObject
{
    Q_OBJECT
public:
    // Puts its (invisible) line into `window`, which owns it.
    explicit Announcer(QWidget *window);

    // The announcer of the window `widget` lies in, or nullptr.
    static Announcer *of(const QWidget *widget);

    // The words of one outcome, in order (a cue: no move, the status bar keeps the last move).
    // Everything said while one input is handled is spoken as one message, in the order said,
    // once control returns to the event loop. Where the move took the focus a screen reader
    // hears from the focus itself, after the words (on the web page, from its mirror).
    void say(const QStringList &words, bool cue);

    // The last message handed to the reader, and the line that carries it.
    QString lastMessage() const { return m_line->text(); }
    AnnouncementLine *line() const { return m_line; }
    // What the status bar repeats: the message of the last move (with a verdict, the verdict
    // and its lines) until the next one; empty before the first.
    const QString &lastMove() const { return m_lastMove; }

private:
    void flush();

    QWidget *m_bar;
    AnnouncementLine *m_line;
    QStringList m_pending;
    bool m_pendingMove = false;
    QString m_lastMove;
};

} // namespace kveldor
