// The program's icon, drawn at whatever size a window manager or task bar asks for. The same
// picture is installed as ulvmimo.svg for the desktop's menus.
#pragma once

#include <QIcon>

QIcon UlvMimoIcon();
