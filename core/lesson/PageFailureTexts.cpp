#include "lesson/PageFailureTexts.h"

namespace {

std::vector<std::pair<std::string, std::string>> texts()
{
    const std::string embedder = "この教材を埋め込んでいるページ（学習サイトなど）";
    const std::string noImage = "図を PNG 画像にできませんでした（図が大きすぎるか、ブラウザーのメモリーが足りません）";
    const std::string usePng = "「画像を保存 (PNG)」で保存してください";
    return {
        {"noCanvas", "図を描けませんでした: このブラウザーでは図を描く機能 (canvas) が使えません"
                     "（無効にされているか、ブラウザーのメモリーが足りません）"},
        {"downloadsForbidden",
         embedder + "が、枠の中からのダウンロードを許可していません。教材を単独で（新しいタブなどで）開いて保存してください"},
        {"noImage", noImage},
        // No canvas to make a PNG of: only the SVG, which the module writes, can be had.
        {"noCanvasImage", "このブラウザーでは図を描く機能 (canvas) が使えないため、PNG 画像を作れません"
                          "（無効にされているか、ブラウザーのメモリーが足りません）。「SVG で保存」で保存してください"},
        {"noFile", "ブラウザーが保存するファイルを用意できませんでした（ブラウザーのメモリーが足りない可能性があります）"},
        // What else the browser refused, by the error's name.
        {"refused", "ブラウザーが処理できませんでした（{error}）"},
        // Framed by a page of another origin, the page cannot tell whether
        // the frame lets the download through.
        {"downloadStarted", "「{name}」をダウンロードします。保存されないときは、" + embedder +
                                "がダウンロードを許可していません。教材を単独で開いて保存してください"},
        {"printForbidden", "印刷できませんでした: " + embedder +
                               "が、枠の中からの印刷を許可していません。教材を単独で（新しいタブなどで）開いて印刷してください"},
        // リンクをコピー in a frame whose page keeps the clipboard from it:
        // the address bar shows the framing page, so the link is shown to copy.
        {"linkCopyForbidden", "リンクをコピーできませんでした: " + embedder +
                                  "が、枠の中からのクリップボードへのコピーを許可していません。下の選択してあるリンクをコピーしてください"},
        // Not framed, with no clipboard the page may write to: the link to
        // copy from the address bar ({link}).
        {"linkCopyUnavailable", "リンクをコピーできませんでした（このブラウザーではクリップボードに書き込めません）。"
                                "アドレス欄からコピーしてください：{link}"},
        // Why the lesson could not be kept for use offline (the page works on).
        {"offlineFailed", "オフラインで使えるようにできませんでした: {reason}。教材はこのまま使えますが、ネットワークがないと開けません"},
        {"offlineQuota", "ブラウザーの保存領域が足りません。ほかのサイトのデータを消すと保存できることがあります"},
        {"offlineRefused", "ブラウザーがオフライン用の仕組み（サービスワーカー）を許可していません（{name}）"},
        {"offlineNotStored", "教材のファイルを保存できませんでした（{name}）"},
        // Why a copy to the clipboard failed.
        {"copyFailed", "画像をコピーできませんでした: {reason}"},
        {"copyNoClipboard", "このブラウザーには画像をクリップボードにコピーする機能がありません。" + usePng},
        {"copyFramed", embedder + "が、枠の中からのクリップボードへのコピーを許可していません。" + usePng},
        {"copyNotAllowed", "このブラウザーでは画像のクリップボードへのコピーが許可されていません。" + usePng},
        {"copyRefused", "クリップボードに書き込めませんでした（{error}）。" + usePng},
    };
}

} // namespace

const std::vector<std::pair<std::string, std::string>> &PageFailureTexts()
{
    static const std::vector<std::pair<std::string, std::string>> all = texts();
    return all;
}

const std::string &PageFailureText(const std::string &name)
{
    static const std::string none;
    for (const auto &[key, text] : PageFailureTexts())
        if (key == name)
            return text;
    return none;
}
