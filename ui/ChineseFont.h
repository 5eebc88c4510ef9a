#pragma once

// The font the code table draws its characters in: the one each system has
// for Simplified Chinese, whose GB 2312 symbols (︶ ︺, box drawing, ˉ ˇ ¨)
// are full-width glyphs sized for a CJK cell, where the window's Latin face
// would draw some half-width and off centre. The only per-system choice of
// the page, kept here.

#include <QFont>
#include <QStringList>

inline QFont ChineseFont(QFont font)
{
#ifdef Q_OS_WIN
    font.setFamilies({QStringLiteral("Microsoft YaHei"), QStringLiteral("SimSun")});
#else
    font.setFamilies({QStringLiteral("Noto Sans CJK SC")});
#endif
    return font;
}
