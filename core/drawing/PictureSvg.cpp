#include "drawing/PictureSvg.h"

#include "base/Language.h"

std::string PictureSvgTitle()
{
    return Tr("サイクロイド（によく似た曲線）");
}

std::string PictureSvgDescription(const TConstruction &c, int step)
{
    return Fill(Tr("n = {1}, 手順 {2}"), {std::to_string(c.N), std::to_string(step)});
}
