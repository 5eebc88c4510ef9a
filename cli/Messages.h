#pragma once

// zonecode's words in the user's language: its help, its messages and the
// words of its reports go through _() (gettext's convention, as coreutils
// writes it) and come from a catalogue compiled by msgfmt from cli/po/*.po,
// installed beside the program; English, the words as written, when the
// language has no catalogue. Data that scripts read (the listing, the
// tables' columns) is not translated.
//
// On Linux glibc's gettext reads the catalogue (Messages_posix.cpp); on
// Windows, which has no gettext, MessageCatalogue.h does (Messages_windows.cpp).
// Both choose the language by the same rules (CatalogueLanguage).

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>

// Marks a message for xgettext (cli/po/make-pot) and translates it.
#define _(english) Translated(english)
// Marks a message that is translated later, where it is used (a table of
// words): N_("character") stays English until _() is applied to it.
#define N_(english) english

// Chooses the language and finds its catalogue; before the first message.
// Without a call every message stays English.
void SetUpMessages();

// The translation of a message, or the message itself.
const char *Translated(const char *english);

// The translation of a message that has a plural, for the number n, as
// gettext's ngettext: singular for 1 and plural otherwise in English, the one
// form of Chinese for any n. Both are written with %s for the number:
// Format(TranslatedPlural("%s finding", "%s findings", n), {"3"}).
const char *TranslatedPlural(const char *singular, const char *plural, std::uint64_t n);

// The message with its %s filled in from values, in order, or %1$s, %2$s by
// number where a translation puts them in another order (printf's forms, which
// msgfmt --check holds a translation to); %% is a %.
std::string Format(std::string_view message, std::initializer_list<std::string_view> values);

// The catalogue's language for the user's settings ("zh_CN"), or "" for
// English. environment gives a variable's value, nullptr when it is not set.
// As gettext: the first set of LC_ALL, LC_MESSAGES and LANG is the locale
// (on Windows, when none is, systemLanguage: the user's interface language as
// WindowsLanguageName gives it); where it is not C or POSIX, LANGUAGE, a list
// such as "zh_TW:zh_CN:en", goes before it. The first language of the list,
// then of the locale, that has a catalogue or is English decides. Chinese in
// Simplified characters (zh, zh_CN, zh_SG, zh_Hans, with any .codeset or
// @modifier) has the catalogue zh_CN; Chinese in Traditional characters
// (zh_TW, zh_HK, zh_MO, zh_Hant) has none.
std::string_view CatalogueLanguage(const std::function<const char *(const char *)> &environment,
                                   std::string_view systemLanguage = {});

// A Windows language identifier (GetUserDefaultUILanguage) as a locale name:
// "zh_CN" for Chinese in Simplified characters (China, Singapore), "zh_TW"
// for the Traditional, "en" for anything else.
std::string_view WindowsLanguageName(unsigned short languageId) noexcept;
