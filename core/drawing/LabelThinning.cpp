#include "drawing/LabelThinning.h"

#include "plot/PlotGeometry.h"
#include "plot/RecordingTarget.h"
#include "drawing/CycloidDrawing.h"
#include "drawing/StepDrawing.h"

#include <algorithm>

int NextLabelSize(int size, int direction)
{
    const auto at = std::find(LabelSizes.begin(), LabelSizes.end(), size);
    if (at == LabelSizes.end())
        return WrittenLabelSize;
    const int index = int(at - LabelSizes.begin());
    const int last = int(LabelSizes.size()) - 1;
    return LabelSizes[std::size_t(std::clamp(index + (direction > 0) - (direction < 0), 0, last))];
}

bool CellsOverlap(const TPixelRect &a, const TPixelRect &b)
{
    if (a.IsEmpty() || b.IsEmpty())
        return false;
    return a.Left <= b.Right() && b.Left <= a.Right() && a.Top <= b.Bottom() && b.Top <= a.Bottom();
}

bool CellsCloser(const TPixelRect &a, const TPixelRect &b, int apart)
{
    if (apart <= 0)
        return CellsOverlap(a, b);
    if (a.IsEmpty() || b.IsEmpty())
        return false;
    const TPixelRect grown{a.Left - apart, a.Top - apart, a.Width + 2 * apart, a.Height + 2 * apart};
    return CellsOverlap(grown, b);
}

std::vector<bool> ThinnedRow(const std::vector<TPixelRect> &cells, const std::vector<std::size_t> &always, int apart)
{
    const std::size_t count = cells.size();
    auto keptAt = [&](std::size_t step) {
        std::vector<bool> kept(count, false);
        for (std::size_t i = 0; i < count; i += step)
            kept[i] = true;
        for (std::size_t i : always)
            if (i < count)
                kept[i] = true;
        return kept;
    };
    auto clear = [&](const std::vector<bool> &kept) {
        for (std::size_t i = 0; i < count; ++i)
            for (std::size_t j = i + 1; kept[i] && j < count; ++j)
                if (kept[j] && CellsCloser(cells[i], cells[j], apart))
                    return false;
        return true;
    };
    for (std::size_t step = 1; step < count; ++step) {
        std::vector<bool> kept = keptAt(step);
        if (clear(kept))
            return kept;
    }
    return keptAt(std::max<std::size_t>(count, 1));
}

std::set<std::string> KeptLabels(const TConstruction &c, const TWorldMapping &mapping, const TTextMetrics &metrics,
                                 int apart)
{
    TPlacedRecording recorded(mapping, metrics);
    DrawConstructionUpTo(recorded, c, 5);
    DrawIntersectionNames(recorded, c);
    // Rows in the order they are drawn: the baseline's from x0 on; the
    // semicircles' from P0 and from P2n on, as the step draws them in turn;
    // the intersections' from Q0 on.
    std::vector<const TPlotOp *> rows[4];
    for (const TPlotOp &op : recorded.Ops()) {
        if (op.Kind != TPlotOp::Label || op.Text.empty())
            continue;
        const int row = op.Text[0] == 'x' ? 0 : op.Text[0] == 'Q' ? 3 : op.A < 0 ? 1 : 2;
        rows[row].push_back(&op);
    }
    std::set<std::string> kept;
    // For the rows taken together: each row's kept cells, those always
    // kept first.
    std::vector<std::pair<TPixelRect, std::string>> first, then;
    for (int row = 0; row < 4; ++row) {
        const std::vector<const TPlotOp *> &labels = rows[row];
        if (labels.empty())
            continue;
        std::vector<TPixelRect> cells;
        for (const TPlotOp *op : labels) {
            const TPixelSize extent = metrics.TextExtent(op->Text);
            const TPixelPoint topLeft = LabelTopLeft(mapping.WorldToPixel(op->A, op->B), extent, op->Dx, op->Dy);
            cells.push_back({topLeft.X, topLeft.Y, extent.Width, extent.Height});
        }
        const std::size_t last = labels.size() - 1;
        std::vector<std::size_t> always{0, last};
        if (row == 0 || row == 3)
            always.push_back(last / 2); // x[n], Q[n]
        const std::vector<bool> keep = ThinnedRow(cells, always, apart);
        for (std::size_t i = 0; i < labels.size(); ++i) {
            if (!keep[i])
                continue;
            kept.insert(labels[i]->Text);
            const bool isAlways = std::find(always.begin(), always.end(), i) != always.end();
            (isAlways ? first : then).emplace_back(cells[i], labels[i]->Text);
        }
    }
    if (apart <= 0)
        return kept;
    first.insert(first.end(), then.begin(), then.end());
    std::vector<TPixelRect> placed;
    kept.clear();
    for (const auto &label : first) {
        const bool clear = std::none_of(placed.begin(), placed.end(), [&](const TPixelRect &other) {
            return CellsCloser(other, label.first, apart);
        });
        if (clear) {
            placed.push_back(label.first);
            kept.insert(label.second);
        }
    }
    return kept;
}
