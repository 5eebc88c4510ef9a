#pragma once

#include <QStringView>

// Every built-in text of the program that is not part of the stored layout.
// The hosts are reserved example domains until real ones are chosen.
namespace BuiltInTexts {

inline constexpr QStringView ApplicationTitle = u"Torvelund";
inline constexpr QStringView SoftId = u"Palomerin";

// Links are http://<host>/?qq=<SoftId><version>.
inline constexpr QStringView QuerySiteHost = u"zelvo.example.com";
inline constexpr QStringView MakerSiteHost = u"torvelund.example.com";

// The banner under the pages spells this out, one character per tick.
inline constexpr QStringView BannerText = u"Zelvo";

// The About page.
inline constexpr QStringView MakerSiteName = u"托维隆软件";
inline constexpr QStringView MakerSiteAddress = u"https://torvelund.example.com/";
inline constexpr QStringView ContactEmail = u"support@torvelund.example.com";

} // namespace BuiltInTexts
