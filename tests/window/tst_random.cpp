// SPDX-FileCopyrightText: 2026 The Kveldor Puzzle developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Random interaction against the reference model: for each seed, a fresh window takes a long run
// of seeded random synthetic events, every input interleaved (Alt-drags to anywhere, second
// presses within the double-click time, releases with either button, keyboard picks and puts,
// Escape with and without Alt wherever the focus is, finger and pen gestures, deactivation
// mid-drag, presses without Alt, moves below the threshold, resets, page switches, typing), and
// after every step all that the page shows, the hand included, is compared with ReferenceGame and
// ReferenceDrag. Between steps with no button held the pointer also comes to rest, as a player's
// does: the tooltip that shows must name the picture under it (or none show), and that picture
// must take the pointer's moves and the next press, with the ordinary cursor. A failure names its
// seed and step; the same seed and step count replay it exactly. Each seed's closing line gives
// its steps by input and what its rests showed.
//
// KVELDOR_RANDOM_SEEDS picks the seeds ("1-20", "7", "3,9,20-25"; default 1-20) and
// KVELDOR_RANDOM_STEPS the steps per seed (default 2000).
#include "hand.h"
#include "randomsession.h"

#include <deque>

using namespace kveldor;
using namespace kveldor::testing;
using namespace Qt::Literals::StringLiterals;

namespace {

QList<quint32> seedsFromEnvironment()
{
    const QString list = qEnvironmentVariable("KVELDOR_RANDOM_SEEDS", u"1-20"_s);
    QList<quint32> seeds;
    for (const QString &part : list.split(u',', Qt::SkipEmptyParts)) {
        const QStringList ends = part.trimmed().split(u'-');
        bool okFirst = false;
        bool okLast = true;
        const quint32 first = ends.value(0).toUInt(&okFirst);
        const quint32 last = ends.size() > 1 ? ends.value(1).toUInt(&okLast) : first;
        if (!okFirst || !okLast || ends.size() > 2 || last < first)
            qFatal("KVELDOR_RANDOM_SEEDS: cannot read \"%s\"", qPrintable(part));
        for (quint32 seed = first; seed <= last; ++seed)
            seeds << seed;
    }
    return seeds;
}

int stepsFromEnvironment()
{
    bool ok = false;
    const int steps = qEnvironmentVariableIntValue("KVELDOR_RANDOM_STEPS", &ok);
    return ok && steps > 0 ? steps : 2000;
}

} // namespace

class TestRandomInteraction : public QObject
{
    Q_OBJECT
private slots:
    void windowFollowsTheReferenceModel_data();
    void windowFollowsTheReferenceModel();
    // What the random runs found, kept as fixed cases.
    void pressHandedToAnItemOutOfSightStartsNoDrag();
};

void TestRandomInteraction::windowFollowsTheReferenceModel_data()
{
    QTest::addColumn<quint32>("seed");
    for (quint32 seed : seedsFromEnvironment())
        QTest::addRow("seed %u", seed) << seed;
}

void TestRandomInteraction::windowFollowsTheReferenceModel()
{
    QFETCH(quint32, seed);
    const int steps = stepsFromEnvironment();
    RandomSession session(seed);
    std::deque<QString> recent;
    for (int step = 1; step <= steps; ++step) {
        const QString action = session.step();
        recent.push_back(u"%1: %2 [%3]"_s.arg(step).arg(action, session.gesture()));
        if (recent.size() > 30)
            recent.pop_front();
        const QStringList differences = session.differences() + session.restPointer();
        if (!differences.isEmpty()) {
            QString report = u"seed %1, step %2: %3\nthe last steps:\n  "_s.arg(seed)
                                 .arg(step)
                                 .arg(differences.join(u"; "_s));
            report += QStringList(recent.begin(), recent.end()).join(u"\n  "_s);
            report += u"\nreplay: KVELDOR_RANDOM_SEEDS=%1 KVELDOR_RANDOM_STEPS=%2 tst_random"_s
                          .arg(seed)
                          .arg(step);
            QFAIL(qPrintable(report));
        }
    }
    qInfo("seed %u, %s", seed, qPrintable(session.statistics(steps)));
}

void TestRandomInteraction::pressHandedToAnItemOutOfSightStartsNoDrag()
{
    // GIVEN the right button held since a press on Image06, and the conditions page brought up
    // by Ctrl+Tab from the focused surname field
    WindowFixture f;
    QVERIFY(QTest::qWaitForWindowActive(f.window.get()));
    SyntheticHand hand(f.window->windowHandle());
    auto centreOf = [&f](const QString &name) {
        return rectIn(f.window.get(), f.find(name)).center();
    };
    hand.moveTo(centreOf(u"Edit_Family"_s));
    hand.click(Qt::LeftButton);
    hand.moveTo(centreOf(u"Image06"_s));
    hand.press(Qt::RightButton);
    hand.tap(Qt::Key_Tab, {}, Qt::ControlModifier);
    QCOMPARE(f.find<QTabWidget>(u"PageControl1"_s)->currentIndex(), 0);

    // WHEN Alt and the left button are pressed and the pointer moves well past the threshold
    hand.pressAlt();
    hand.press(Qt::LeftButton);
    hand.moveTo(hand.pos() + QPoint(30, 0));

    // THEN Qt handed the press to the unseen item, but no drag of it is under way
    QCOMPARE(f.window->hand().phase(), Hand::Phase::Empty);
    QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
    hand.releaseAll();
}

QTEST_MAIN(TestRandomInteraction)
#include "tst_random.moc"
