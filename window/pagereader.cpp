// SPDX-FileCopyrightText: 2027 The Kveldor Puzzle developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The window's accessible tree for the web page's mirror (packaging/web/page.js builds it), from
// the same interfaces the desktop's readers get: one source of the words. Changes of what is in
// the tree are sent as a whole tree, at most once per pass of the event loop (a page turn hides
// and shows dozens of controls) and at once before anything else is sent, so that the page never
// gets a name or a focus for a control it does not have yet.
#include "pagereader.h"

#include <QtGlobal>

#ifdef Q_OS_WASM
#include <QAccessible>
#include <QApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMetaEnum>
#include <QPointer>
#include <QRect>
#include <QTimer>
#include <QWidget>

#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <string>
#include <utility>
#endif

namespace kveldor::pagereader {

#ifdef Q_OS_WASM
namespace {

// The game's window: the one the page mirrors (a tooltip is a window of its own, not mirrored).
QWidget *mirroredWindow()
{
    static QPointer<QWidget> window;
    if (!window) {
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (w->objectName() == QLatin1String("fKveldor"))
                window = w;
        }
    }
    return window;
}

bool inMirroredWindow(QAccessibleInterface *iface)
{
    for (QAccessibleInterface *up = iface; up; up = up->parent()) {
        if (QObject *object = up->object(); object && object->isWidgetType())
            return static_cast<QWidget *>(object)->window() == mirroredWindow();
    }
    return false;
}

QJsonObject describe(QAccessibleInterface *iface, const QPoint &origin)
{
    const QAccessible::State state = iface->state();
    const QRect rect = iface->rect().translated(-origin);
    QJsonObject node{
        {QStringLiteral("id"), qint64(QAccessible::uniqueId(iface))},
        {QStringLiteral("role"),
         QString::fromLatin1(QMetaEnum::fromType<QAccessible::Role>().valueToKey(iface->role()))},
        {QStringLiteral("name"), iface->text(QAccessible::Name)},
        {QStringLiteral("description"), iface->text(QAccessible::Description)},
        {QStringLiteral("rect"),
         QJsonArray{rect.x(), rect.y(), rect.width(), rect.height()}},
        {QStringLiteral("invisible"), bool(state.invisible)},
        {QStringLiteral("focusable"), bool(state.focusable)},
        {QStringLiteral("focused"), bool(state.focused)},
        {QStringLiteral("selected"), bool(state.selected)},
        {QStringLiteral("readOnly"), bool(state.readOnly)},
    };
    // A text control's text, as a reader reads it from the field (the labels' texts are their
    // names).
    if (iface->role() == QAccessible::EditableText && !state.passwordEdit)
        node.insert(QStringLiteral("value"), iface->text(QAccessible::Value));
    return node;
}

QJsonObject tree(QAccessibleInterface *iface, const QPoint &origin)
{
    QJsonObject node = describe(iface, origin);
    QJsonArray children;
    // What a sighted player cannot see is not in the mirror: nor are its children.
    if (!iface->state().invisible) {
        for (int i = 0, n = iface->childCount(); i < n; ++i) {
            if (QAccessibleInterface *child = iface->child(i); child && child->isValid())
                children.append(tree(child, origin));
        }
    }
    node.insert(QStringLiteral("children"), children);
    return node;
}

QPoint clientOrigin()
{
    return mirroredWindow()->mapToGlobal(QPoint(0, 0));
}

void send(const QJsonObject &message)
{
    const QByteArray json = QJsonDocument(message).toJson(QJsonDocument::Compact);
    emscripten::val init = emscripten::val::object();
    init.set("detail", std::string(json.constData(), std::size_t(json.size())));
    const emscripten::val event =
        emscripten::val::global("CustomEvent").new_(std::string("kveldor-mirror"), init);
    emscripten::val::global("window").call<bool>("dispatchEvent", event);
}

bool treeChanged = false;

void sendTree()
{
    treeChanged = false;
    QWidget *window = mirroredWindow();
    QAccessibleInterface *root = window ? QAccessible::queryAccessibleInterface(window) : nullptr;
    if (!root)
        return;
    send({{QStringLiteral("type"), QStringLiteral("tree")},
          {QStringLiteral("root"), tree(root, clientOrigin())}});
}

void changeTree()
{
    if (std::exchange(treeChanged, true))
        return;
    QTimer::singleShot(0, qApp, [] {
        if (treeChanged)
            sendTree();
    });
}

bool changesTree(QAccessible::Event type)
{
    switch (type) {
    case QAccessible::ObjectCreated:
    case QAccessible::ObjectDestroyed:
    case QAccessible::ObjectShow:
    case QAccessible::ObjectHide:
    case QAccessible::ObjectReorder:
    case QAccessible::ParentChanged:
    case QAccessible::StateChanged:
    case QAccessible::LocationChanged:
        return true;
    default:
        return false;
    }
}

// What a control says of itself: its name, its description, a text control's text.
bool changesNode(QAccessible::Event type)
{
    switch (type) {
    case QAccessible::NameChanged:
    case QAccessible::DescriptionChanged:
    case QAccessible::ValueChanged:
    case QAccessible::TextInserted:
    case QAccessible::TextRemoved:
    case QAccessible::TextUpdated:
        return true;
    default:
        return false;
    }
}

// The control that has the keyboard within `iface` (a tab bar's current tab).
QAccessibleInterface *focusWithin(QAccessibleInterface *iface)
{
    for (int depth = 0; iface && depth < 8; ++depth) {
        QAccessibleInterface *inner = iface->focusChild();
        if (!inner || inner == iface)
            break;
        iface = inner;
    }
    return iface;
}

// A press by the page's reader on a mirrored control.
void press(unsigned int id)
{
    QAccessibleInterface *iface = QAccessible::accessibleInterface(id);
    QAccessibleActionInterface *actions =
        iface && iface->isValid() ? iface->actionInterface() : nullptr;
    if (!actions)
        return;
    const QStringList names = actions->actionNames();
    if (names.contains(QAccessibleActionInterface::pressAction()))
        actions->doAction(QAccessibleActionInterface::pressAction());
    else if (names.contains(QAccessibleActionInterface::setFocusAction()))
        actions->doAction(QAccessibleActionInterface::setFocusAction());
}

} // namespace

EMSCRIPTEN_BINDINGS(kveldor_pagereader)
{
    emscripten::function("kveldorPress", &press);
}
#endif

void follow(QAccessibleEvent *event)
{
#ifdef Q_OS_WASM
    if (!mirroredWindow())
        return;
    if (changesTree(event->type())) {
        // The interface of a control being destroyed is not asked for anything.
        changeTree();
        return;
    }
    const bool focus = event->type() == QAccessible::Focus;
    if (!focus && !changesNode(event->type()))
        return;
    QAccessibleInterface *iface = event->accessibleInterface();
    if (!iface || !iface->isValid() || !inMirroredWindow(iface))
        return;
    flush();
    if (focus) {
        iface = focusWithin(iface);
        // What a control says of itself may change with the focus, without an event: a grid's
        // picture describes its keys while it is the one the grid was entered at, a text box what
        // follows its caret's line. The control left and the one focused are sent anew first.
        static QAccessible::Id lastFocused = 0;
        const QAccessible::Id id = QAccessible::uniqueId(iface);
        QAccessibleInterface *left =
            lastFocused && lastFocused != id ? QAccessible::accessibleInterface(lastFocused)
                                             : nullptr;
        for (QAccessibleInterface *changed : {left, iface}) {
            if (changed && changed->isValid() && inMirroredWindow(changed))
                send({{QStringLiteral("type"), QStringLiteral("node")},
                      {QStringLiteral("node"), describe(changed, clientOrigin())}});
        }
        lastFocused = id;
        send({{QStringLiteral("type"), QStringLiteral("focus")},
              {QStringLiteral("id"), qint64(id)}});
    } else {
        send({{QStringLiteral("type"), QStringLiteral("node")},
              {QStringLiteral("node"), describe(iface, clientOrigin())}});
    }
#else
    Q_UNUSED(event);
#endif
}

void flush()
{
#ifdef Q_OS_WASM
    if (treeChanged)
        sendTree();
#endif
}

} // namespace kveldor::pagereader
