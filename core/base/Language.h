#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

// The languages the lesson is shown in. Every text the program shows is
// written once, in Japanese, where it is used; Tr looks it up in the
// catalogue of the language chosen, keyed by that Japanese text (as
// gettext keys by the source text), and a text the catalogue lacks is
// shown in Japanese. A text made with numbers or names is one template
// with {1}, {2}... where they go, filled by Fill: word order is the
// language's. Japanese is the lesson as written and the one it opens in;
// only a choice (the menu, a link, an option) changes it, never a locale.
enum class TLanguage { Japanese, English, Portuguese, Chinese };
inline constexpr int LanguageCount = 4;

// The language every text is now looked up in.
TLanguage CurrentLanguage();
void SetCurrentLanguage(TLanguage language);

// The text in the current language: the catalogue's, or `japanese` itself.
std::string Tr(std::string_view japanese);
// The same in a given language.
std::string TrIn(TLanguage language, std::string_view japanese);
// A key marked for the catalogue where it is kept untranslated (a table's
// entry, translated where it is shown): the text itself.
#define N_(text) text

// The template with each {1}..{9} replaced by its value.
std::string Fill(std::string_view pattern, std::initializer_list<std::string> values);

// The link's and the option's value: "" (Japanese, no item), "en", "pt", "zh".
const char *LanguageCode(TLanguage language);
// The language of a link's value; false for none of ours ("ja" is not one:
// Japanese needs no item).
bool LanguageOfCode(std::string_view code, TLanguage &language);
// The page's <html lang>: "ja", "en", "pt-BR", "zh-Hans".
const char *LanguageTag(TLanguage language);
// The language's name in itself, as its menu entry shows it: "日本語",
// "English", "Português", "中文（简体）".
const char *LanguageName(TLanguage language);

// One catalogue: pairs of the Japanese text and its translation.
struct TCatalogueEntry {
    const char *Japanese;
    const char *Text;
};
struct TCatalogue {
    const TCatalogueEntry *Entries;
    int Count;
};
// The catalogue of a language other than Japanese (empty for Japanese).
TCatalogue CatalogueOf(TLanguage language);
