#pragma once

#include <QStringView>

// The texts the platform layer shows on its own, in the program's language.
namespace PlatformTexts {

// The caption's buttons and its system menu.
inline constexpr QStringView Minimize = u"最小化";
inline constexpr QStringView Close = u"关闭";
inline constexpr QStringView SystemMenu = u"系统菜单";

// The message of a failure that carries none of its own (it is no
// std::exception).
inline constexpr QStringView UnknownError = u"发生未知错误";

// A web address the desktop could not open; the address follows on a line of
// its own. Two short lines, so that the box is wide enough for the address
// instead of wrapping the lines and the address with them.
inline constexpr QStringView UrlNotOpened = u"系统无法打开这个网址。\n请复制网址，粘贴到浏览器的地址栏中打开：";

// Scroll bars, named by their direction as the system these layouts come
// from names the scroll bars of its own controls.
inline constexpr QStringView VerticalScrollBar = u"垂直";
inline constexpr QStringView HorizontalScrollBar = u"水平";

} // namespace PlatformTexts
