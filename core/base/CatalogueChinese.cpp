#include "base/Language.h"

// The lesson's texts in Chinese, each after its Japanese key.
namespace {
const TCatalogueEntry Entries[] = {
    {"", ""},
};
} // namespace

extern const TCatalogue ChineseCatalogue{Entries, int(sizeof Entries / sizeof Entries[0])};
