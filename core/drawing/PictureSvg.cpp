#include "drawing/PictureSvg.h"

std::string PictureSvgTitle()
{
    return "サイクロイド（によく似た曲線）";
}

std::string PictureSvgDescription(const TConstruction &c, int step)
{
    return "n = " + std::to_string(c.N) + ", 手順 " + std::to_string(step);
}
