#include "lesson/DesktopTexts.h"

#include "base/Language.h"

#include <array>

std::string SavePictureDialogTitle()
{
    return Tr("画像を保存");
}

std::string PngFilterText()
{
    return Tr("PNG 画像 (*.png)");
}

std::string SvgFilterText()
{
    return Tr("SVG 画像 (*.svg)");
}

std::string RefusedNameText(TRefusedName why, const std::string &shownPath)
{
    switch (why) {
    case TRefusedName::ControlCharacter:
        return Fill(Tr("「{1}」には保存できません: ファイル名に改行やタブなどの制御文字は使えません"), {shownPath});
    case TRefusedName::DoubleQuote:
        return Fill(Tr("「{1}」には保存できません: ファイル名やフォルダー名に二重引用符（\"）は使えません"), {shownPath});
    case TRefusedName::NotPngOrSvg:
        break;
    }
    return Fill(Tr("「{1}」には保存できません: ファイル名の拡張子を .png か .svg にしてください"), {shownPath});
}

std::string PngNotMadeText()
{
    return Tr("PNG 画像を作れませんでした");
}

std::string RecordNotPngText()
{
    return Tr("記録は PNG 画像で保存します。ファイル名の拡張子を .png にしてください");
}

std::string PrintNotStartedText()
{
    return Tr("印刷を始められませんでした");
}

std::string FileProblemText(TFileProblem problem, int error)
{
    // In the order of the enum, Other last.
    static const std::array<const char *, 21> texts = {
        "フォルダーが見つかりません",
        "保存先の途中にフォルダーではなくファイルがあります",
        "同じ名前のフォルダーがあります",
        "読み取り専用のファイルシステムです",
        "ディスクの空きが足りません",
        "ディスクの使用量の上限を超えます",
        "ファイルが大きすぎます",
        "書き込む権限がありません",
        "ファイル名が長すぎます",
        "シンボリックリンクがループしています",
        "開いているファイルが多すぎます",
        "メモリーが足りません",
        "ディスクの読み書きでエラーが起きました",
        "ファイルが使用中です",
        "このファイル名は使えません",
        "一時ファイルを作れませんでした",
        "別のディスクをまたいで置き換えられません",
        "保存先の装置がありません",
        "ネットワーク上の保存先に届きません",
        "保存先が今は応じません。しばらくしてからもう一度試してください",
        "システムのエラーです（エラー番号 {1}）",
    };
    static_assert(texts.size() == static_cast<std::size_t>(TFileProblem::Other) + 1);
    const auto index = static_cast<std::size_t>(problem);
    return Fill(Tr(texts[index < texts.size() ? index : texts.size() - 1]), {std::to_string(error)});
}

std::string CurrentStepText()
{
    return Tr("現在の手順");
}

std::string CurrentStepLineText(const std::string &line)
{
    return Fill(Tr("現在の手順 {1}"), {line});
}

std::string NoStepDrawnText()
{
    return Tr("まだどの手順も描かれていません");
}
