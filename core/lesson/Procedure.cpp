#include "lesson/Procedure.h"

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
    return Lines[step - 1];
}
