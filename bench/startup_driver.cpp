// Start-up time and peak memory of the program against a bare Qt window,
// run alternately under one X display (Xvfb with openbox).
#include "XSession.h"

#include <QCoreApplication>

#include <algorithm>
#include <cstdio>
#include <ctime>

namespace {

struct Sample {
    double startupMs;
    double peakMb;
};

long long monotonicNs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return now.tv_sec * 1000000000LL + now.tv_nsec;
}

bool measure(const XSession &x, const QString &program, Sample &sample)
{
    const long long started = monotonicNs();
    const auto [code, output] = x.run(program, {}, 30000);
    const QByteArray line = output.trimmed();
    long long paintNs = 0;
    long hwmKb = 0;
    if (code != 0 || std::sscanf(line.constData(), "paint_ns=%lld hwm_kb=%ld", &paintNs, &hwmKb) != 2)
        return false;
    sample = {(paintNs - started) / 1e6, hwmKb / 1024.0};
    return true;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n == 0 ? 0 : n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 9;
    const QString dir = QCoreApplication::applicationDirPath();
    const QString lesson = dir + QStringLiteral("/startup_lesson");
    const QString bare = dir + QStringLiteral("/startup_bare");

    XSession x;
    if (!x.start(QSize(1920, 1080))) {
        std::fprintf(stderr, "Xvfb with openbox did not come up\n");
        return 1;
    }
    std::vector<double> lessonMs, lessonMb, bareMs, bareMb;
    for (int i = 0; i < runs; ++i) {
        Sample sample{};
        if (!measure(x, lesson, sample)) {
            std::fprintf(stderr, "startup_lesson failed\n");
            return 1;
        }
        lessonMs.push_back(sample.startupMs);
        lessonMb.push_back(sample.peakMb);
        if (!measure(x, bare, sample)) {
            std::fprintf(stderr, "startup_bare failed\n");
            return 1;
        }
        bareMs.push_back(sample.startupMs);
        bareMb.push_back(sample.peakMb);
    }
    std::printf("\nStart-up to the first maximised paint, medians of %d alternating runs\n", runs);
    std::printf("%-16s %12s %14s\n", "", "start-up ms", "peak RSS MiB");
    std::printf("%-16s %12.1f %14.1f\n", "cycloid-lesson", median(lessonMs), median(lessonMb));
    std::printf("%-16s %12.1f %14.1f\n", "bare Qt window", median(bareMs), median(bareMb));
    std::printf("%-16s %12.2f %14.2f\n", "ratio", median(lessonMs) / median(bareMs), median(lessonMb) / median(bareMb));
    return 0;
}
