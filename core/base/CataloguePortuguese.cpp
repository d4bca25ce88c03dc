#include "base/Language.h"

// The lesson's texts in Portuguese, each after its Japanese key.
namespace {
const TCatalogueEntry Entries[] = {
    {"", ""},
};
} // namespace

extern const TCatalogue PortugueseCatalogue{Entries, int(sizeof Entries / sizeof Entries[0])};
