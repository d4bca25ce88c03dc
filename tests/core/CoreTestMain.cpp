// The runner of the core's tests: doctest's own, with its output made the
// same wherever a test runs. Natively and under Node (the tests built with
// em++) a run prints the same lines, which scripts/test compares: no
// version or help line, no colours (Emscripten's standard output counts as a
// terminal even when piped), file names without their folders. Options
// given on the command line still win (--help lists them).
#define DOCTEST_CONFIG_IMPLEMENT
#include <doctest/doctest.h>

int main(int argc, char **argv)
{
    doctest::Context context;
    context.setOption("no-version", true);
    context.setOption("no-intro", true);
    context.setOption("no-colors", true);
    context.setOption("no-path-filenames", true);
    context.applyCommandLine(argc, argv);
    return context.run();
}
