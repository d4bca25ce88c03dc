// Start-up time and peak memory of the program against a bare Qt window,
// run alternately under one X display (Xvfb with openbox), then under one
// Wayland display (weston's headless back end).
#include "XSession.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

#include <functional>

#include <algorithm>
#include <cstdio>
#include <ctime>

namespace {

struct Sample {
    double startupMs;
    double peakMb;
};

// CLOCK_MONOTONIC is shared by all processes of the machine, so a start time taken here can be set
// against a paint time that a child took from the same clock.
long long monotonicNs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return now.tv_sec * 1000000000LL + now.tv_nsec;
}

// Runs a program to its end under the given environment: (exit code, output).
QPair<int, QByteArray> runUnder(const QProcessEnvironment &env, const QString &program)
{
    QProcess process;
    process.setProcessEnvironment(env);
    // Runs in the child before the program is loaded: the kernel then sends it SIGTERM if the
    // driver dies, so no window outlives an interrupted benchmark.
    process.setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGTERM); });
    process.start(program, {});
    // False after 30 seconds, and also when the program could not be started. Either way the
    // caller gets -1 with no output.
    if (!process.waitForFinished(30000)) {
        process.kill();
        process.waitForFinished();
        return {-1, {}};
    }
    // After a crash the exit code means nothing, so it is replaced by -1, which measure() rejects
    // like any non-zero code.
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1, process.readAllStandardOutput()};
}

bool measure(const std::function<QPair<int, QByteArray>(const QString &)> &run, const QString &program, Sample &sample)
{
    // Taken before the launch, so creating the process and loading its libraries count as start-up
    // time.
    const long long started = monotonicNs();
    const auto [code, output] = run(program);
    const QByteArray line = output.trimmed();
    long long paintNs = 0;
    long hwmKb = 0;
    // Both numbers must be read from the program's output. On failure the sample is left as it
    // was.
    if (code != 0 || std::sscanf(line.constData(), "paint_ns=%lld hwm_kb=%ld", &paintNs, &hwmKb) != 2)
        return false;
    // Nanoseconds become milliseconds and KiB become MiB: a paint 350000000 ns after the start
    // gives 350.0, and 51200 KiB gives 50.0.
    sample = {(paintNs - started) / 1e6, hwmKb / 1024.0};
    return true;
}

// Takes a copy because it sorts. An odd count gives the middle value, {5, 1, 3} giving 3; an even
// count gives the mean of the middle two, {4, 1, 3, 2} giving 2.5; an empty list gives 0.
double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n == 0 ? 0 : n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}


struct Table {
    std::vector<double> lessonMs, lessonMb, bareMs, bareMb;
};

// Runs both programs alternately; false when one fails.
bool measureBoth(const std::function<QPair<int, QByteArray>(const QString &)> &run, const QString &lesson,
                 const QString &bare, int runs, Table &t)
{
    // Taking turns spreads slow changes in the machine's load or caches over both programs instead
    // of charging them to one.
    for (int i = 0; i < runs; ++i) {
        Sample sample{};
        if (!measure(run, lesson, sample)) {
            std::fprintf(stderr, "startup_lesson failed\n");
            return false;
        }
        t.lessonMs.push_back(sample.startupMs);
        t.lessonMb.push_back(sample.peakMb);
        if (!measure(run, bare, sample)) {
            std::fprintf(stderr, "startup_bare failed\n");
            return false;
        }
        t.bareMs.push_back(sample.startupMs);
        t.bareMb.push_back(sample.peakMb);
    }
    return true;
}

// weston's headless back end on its own socket in a private runtime
// directory; null when it does not come up.
std::unique_ptr<QProcess> startWeston(const QString &runtime, QProcessEnvironment &env)
{
    // Filled for the caller too: once the function succeeds, env is what the measured programs
    // must run under. DISPLAY is removed so that nothing falls back to an X server.
    env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
    env.remove(QStringLiteral("DISPLAY"));
    auto weston = std::make_unique<QProcess>();
    weston->setProcessEnvironment(env);
    weston->setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGTERM); });
    weston->setStandardOutputFile(QProcess::nullDevice());
    weston->setStandardErrorFile(QProcess::nullDevice());
    weston->start(QStringLiteral("weston"), {QStringLiteral("--backend=headless-backend.so"), QStringLiteral("--use-pixman"),
                                             QStringLiteral("--debug"), QStringLiteral("--socket=cycloid-bench"),
                                             QStringLiteral("--width=1920"), QStringLiteral("--height=1080")});
    // The socket file appearing is the sign that clients can connect, awaited for up to 15
    // seconds. On failure the QProcess is destroyed with the pointer, which kills a weston still
    // running.
    if (!XSession::waitFor([&] { return QFile::exists(runtime + QStringLiteral("/cycloid-bench")); }, 15000))
        return nullptr;
    // Added only after weston has started with its own copy of the environment, so these two
    // settings reach the clients and not the compositor.
    env.insert(QStringLiteral("WAYLAND_DISPLAY"), QStringLiteral("cycloid-bench"));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("wayland"));
    return weston;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    // Text that is not a number reads as 0 and is raised to 1, so at least one round is run;
    // without an argument there are 9.
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 9;
    const QString dir = QCoreApplication::applicationDirPath();
    const QString lesson = dir + QStringLiteral("/startup_lesson");
    const QString bare = dir + QStringLiteral("/startup_bare");

    Table x11, wayland;
    {
        // The block ends the X session's lifetime before weston starts, so the two displays do not
        // compete during the measurements.
        XSession x;
        if (!x.start(QSize(1920, 1080))) {
            std::fprintf(stderr, "Xvfb with openbox did not come up\n");
            return 1;
        }
        if (!measureBoth([&x](const QString &program) { return x.run(program, {}, 30000); }, lesson, bare, runs, x11))
            return 1;
    }
    {
        QTemporaryDir runtime(QDir::tempPath() + QStringLiteral("/cycloid-xdg-XXXXXX"));
        // Owner-only access (0700), as the XDG rules require of a runtime directory.
        QFile::setPermissions(runtime.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QProcessEnvironment env;
        // Declared after the directory, so on an early return weston is destroyed first and the
        // directory with its socket is removed afterwards.
        std::unique_ptr<QProcess> weston = startWeston(runtime.path(), env);
        if (!weston) {
            std::fprintf(stderr, "weston did not come up\n");
            return 1;
        }
        if (!measureBoth([&env](const QString &program) { return runUnder(env, program); }, lesson, bare, runs, wayland))
            return 1;
        weston->terminate();
        weston->waitForFinished(3000);
    }

    std::printf("\nStart-up to the first complete maximised paint, medians of %d alternating runs\n", runs);
    std::printf("%-16s %12s %14s %14s %14s\n", "", "X11 ms", "X11 RSS MiB", "Wayland ms", "Wayland RSS MiB");
    std::printf("%-16s %12.1f %14.1f %14.1f %14.1f\n", "cycloid-lesson", median(x11.lessonMs), median(x11.lessonMb),
                median(wayland.lessonMs), median(wayland.lessonMb));
    std::printf("%-16s %12.1f %14.1f %14.1f %14.1f\n", "bare Qt window", median(x11.bareMs), median(x11.bareMb),
                median(wayland.bareMs), median(wayland.bareMb));
    // Lesson over bare window, so 2.00 means twice the floor. Every list holds at least one sample
    // here, because a failed run has already returned 1.
    std::printf("%-16s %12.2f %14.2f %14.2f %14.2f\n", "ratio", median(x11.lessonMs) / median(x11.bareMs),
                median(x11.lessonMb) / median(x11.bareMb), median(wayland.lessonMs) / median(wayland.bareMs),
                median(wayland.lessonMb) / median(wayland.bareMb));
    return 0;
}
