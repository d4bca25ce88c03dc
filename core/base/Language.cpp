#include "base/Language.h"

#include <map>

extern const TCatalogue EnglishCatalogue;
extern const TCatalogue PortugueseCatalogue;
extern const TCatalogue ChineseCatalogue;

namespace {

TLanguage current = TLanguage::Japanese;

using TIndex = std::map<std::string_view, const char *, std::less<>>;

// Each catalogue indexed once, when first looked in.
const TIndex &indexOf(TLanguage language)
{
    static TIndex indexes[LanguageCount];
    static bool built[LanguageCount] = {};
    const int i = int(language);
    if (!built[i]) {
        const TCatalogue catalogue = CatalogueOf(language);
        for (int k = 0; k < catalogue.Count; ++k)
            indexes[i].emplace(catalogue.Entries[k].Japanese, catalogue.Entries[k].Text);
        built[i] = true;
    }
    return indexes[i];
}

} // namespace

TLanguage CurrentLanguage()
{
    return current;
}

void SetCurrentLanguage(TLanguage language)
{
    current = language;
}

TCatalogue CatalogueOf(TLanguage language)
{
    switch (language) {
    case TLanguage::English: return EnglishCatalogue;
    case TLanguage::Portuguese: return PortugueseCatalogue;
    case TLanguage::Chinese: return ChineseCatalogue;
    default: return {nullptr, 0};
    }
}

std::string TrIn(TLanguage language, std::string_view japanese)
{
    if (language == TLanguage::Japanese)
        return std::string(japanese);
    const TIndex &index = indexOf(language);
    const auto found = index.find(japanese);
    return found == index.end() ? std::string(japanese) : std::string(found->second);
}

std::string Tr(std::string_view japanese)
{
    return TrIn(current, japanese);
}

std::string Fill(std::string_view pattern, std::initializer_list<std::string> values)
{
    std::string text;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const char c = pattern[i];
        if (c == '{' && i + 2 < pattern.size() && pattern[i + 2] == '}' && pattern[i + 1] >= '1'
            && pattern[i + 1] <= '9') {
            const std::size_t which = std::size_t(pattern[i + 1] - '1');
            if (which < values.size())
                text += *(values.begin() + which);
            i += 2;
            continue;
        }
        text += c;
    }
    return text;
}

const char *LanguageCode(TLanguage language)
{
    switch (language) {
    case TLanguage::English: return "en";
    case TLanguage::Portuguese: return "pt";
    case TLanguage::Chinese: return "zh";
    default: return "";
    }
}

bool LanguageOfCode(std::string_view code, TLanguage &language)
{
    for (TLanguage candidate : {TLanguage::English, TLanguage::Portuguese, TLanguage::Chinese})
        if (code == LanguageCode(candidate)) {
            language = candidate;
            return true;
        }
    return false;
}

const char *LanguageTag(TLanguage language)
{
    switch (language) {
    case TLanguage::English: return "en";
    case TLanguage::Portuguese: return "pt-BR";
    case TLanguage::Chinese: return "zh-Hans";
    default: return "ja";
    }
}

const char *LanguageName(TLanguage language)
{
    switch (language) {
    case TLanguage::English: return "English";
    case TLanguage::Portuguese: return "Português";
    case TLanguage::Chinese: return "中文（简体）";
    default: return "日本語";
    }
}
