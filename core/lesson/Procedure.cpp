#include "lesson/Procedure.h"

#include "base/Language.h"

#include <algorithm>
#include <array>

std::string StepText(int step)
{
    static const std::array<const char *, 5> Lines{
        "(1) 長さ 2πa の水平線を描いて 2n 等分する",
        "(2) 両端 x[0]，x[2n] を中心として，半径 a の半円を描いて，n 等分する",
        "(3) P[k] を通る水平線を描く（k=0,…,2n）",
        "(4) 中心 x[k]，半径 a の円と水平線 P[k] の交点を求める（k=0,…,2n）",
        "(5) 交点を結ぶ",
    };
    if (step < 1 || step > 5)
        return {};
    return Tr(Lines[step - 1]);
}

int DisplayColumns(const std::string &text)
{
    int columns = 0;
    for (std::size_t i = 0; i < text.size();) {
        const unsigned char lead = static_cast<unsigned char>(text[i]);
        const int length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        unsigned code = length == 1 ? lead : lead & (0x3F >> (length - 1));
        for (int k = 1; k < length && i + k < text.size(); ++k)
            code = (code << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        i += length;
        // Latin, with its accents, is half-width; Greek, the general
        // punctuation (…), the arrows and mathematical signs, the box
        // drawing, CJK and the full-width forms are full-width.
        const bool wide = (code >= 0x0370 && code < 0x0400) || code >= 0x2010;
        columns += wide ? 2 : 1;
    }
    return columns;
}

std::vector<std::string> ProcedureBoxLines()
{
    constexpr int WrittenInside = 68;
    int inside = WrittenInside;
    for (int step = 1; step <= 5; ++step)
        inside = std::max(inside, DisplayColumns(StepText(step)));
    inside += inside % 2;
    std::string border;
    for (int i = 0; i < inside / 2; ++i)
        border += "─";
    auto framed = [&](const std::string &line) {
        return "│" + line + std::string(std::size_t(inside - DisplayColumns(line)), ' ') + "│";
    };
    std::vector<std::string> lines{"┌" + border + "┐"};
    for (int step = 1; step <= 5; ++step) {
        if (step > 1)
            lines.push_back(framed({}));
        lines.push_back(framed(StepText(step)));
    }
    lines.push_back("└" + border + "┘");
    lines.push_back({});
    return lines;
}
