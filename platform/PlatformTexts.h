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

} // namespace PlatformTexts
