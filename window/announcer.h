// SPDX-FileCopyrightText: 2026 The Kveldor Puzzle developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Tells a screen reader what each of the player's moves changed, the moment it changes: the pick,
// the put-back, the drop, the reset and the result.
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

    // Each call states the facts of one move. Everything said while one input is handled is
    // spoken as one message, in the order said, once control returns to the event loop.

    // `itemText` picked up; `replacedText` is the item picked before and put back for it, if any.
    void picked(const QString &itemText, const QString &replacedText = {});
    // A picked item put back unplaced (Escape, «Сброс», the page left).
    void putBack(const QString &itemText);
    // `itemText` put on cell `cell` (26..50), where `coveredText` was (empty: the cell was empty).
    void placed(int cell, const QString &itemText, const QString &coveredText);
    // The lines the page shows with the verdict, in the order a sighted player reads them.
    void result(const QStringList &lines);
    // A reset; `attemptsLine` as the page then shows it.
    void reset(const QString &attemptsLine);

    // A short cue that is no move (an edge reached, nothing in hand, a row read out): spoken the
    // same way, while the status bar keeps the last move.
    void cue(const QString &text);

    // What the keyboard holds now (its item text, empty for nothing): the board's cells say it.
    void setInHand(const QString &itemText) { m_inHand = itemText; }
    const QString &inHand() const { return m_inHand; }

    // The last message handed to the reader, and the line that carries it.
    QString lastMessage() const { return m_line->text(); }
    AnnouncementLine *line() const { return m_line; }
    // What the status bar repeats: the message of the last move (with a verdict, the verdict
    // and its lines) until the next one; empty before the first.
    const QString &lastMove() const { return m_lastMove; }

private:
    void say(const QString &text, bool move = true);
    void flush();

    QWidget *m_bar;
    AnnouncementLine *m_line;
    QStringList m_pending;
    bool m_pendingMove = false;
    QString m_lastMove;
    QString m_inHand;
};

} // namespace kveldor
