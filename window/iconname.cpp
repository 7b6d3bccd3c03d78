// SPDX-FileCopyrightText: 2026 The Kveldor Puzzle developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The icon name through Qt, and on X11 also as the ICCCM property Qt leaves unset.
#include "iconname.h"

#include <QGuiApplication>
#include <QWidget>

#ifdef KVELDOR_HAVE_XCB
#include <xcb/xcb.h>
#endif

namespace kveldor {

void setIconName(QWidget *window, const QString &name)
{
    window->setWindowIconText(name);
#ifdef KVELDOR_HAVE_XCB
    // Only the xcb platform: the offscreen one answers to the X11 interface too, without an
    // xcb connection.
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (QGuiApplication::platformName() != QLatin1String("xcb") || !x11 || !x11->connection())
        return;
    // WM_ICON_NAME is of type STRING: Latin-1 text.
    const QByteArray text = name.toLatin1();
    xcb_change_property(x11->connection(), XCB_PROP_MODE_REPLACE, xcb_window_t(window->winId()),
                        XCB_ATOM_WM_ICON_NAME, XCB_ATOM_STRING, 8, uint32_t(text.size()),
                        text.constData());
#endif
}

} // namespace kveldor
