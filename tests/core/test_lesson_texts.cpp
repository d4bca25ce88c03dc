// The texts every front end shows alike: print titles, the program's title,
// file names and what a screen reader is told after a command.
#include "CoreTesting.h"
#include "lesson/LessonLink.h"
#include "lesson/LessonTexts.h"
#include "lesson/PageFailureTexts.h"

#include <string>
#include <vector>

TEST_CASE("titlesAndNames")
{
    CHECK_EQ(PrintTitle(12, 5), std::string("サイクロイド（によく似た曲線）を描く方法の説明　ｎ＝12，手順 (1)〜(5)"));
    CHECK_EQ(PrintTitle(3, 2), std::string("サイクロイド（によく似た曲線）を描く方法の説明　ｎ＝3，手順 (1)〜(2)"));
    CHECK_EQ(PrintTitle(50, 1), std::string("サイクロイド（によく似た曲線）を描く方法の説明　ｎ＝50，手順 (1)"));
    CHECK_EQ(LessonTitle(), std::string("サイクロイドの作図"));
    CHECK_EQ(PictureBaseName(12, 5), std::string("cycloid-n12-step5"));
    CHECK_EQ(PictureBaseName(1, 1), std::string("cycloid-n1-step1"));
    CHECK_EQ(ConvergenceBaseName(12), std::string("cycloid-convergence-n12"));
    CHECK_EQ(ConvergenceBaseName(50), std::string("cycloid-convergence-n50"));
    CHECK_EQ(ConvergenceBaseName(0), std::string("cycloid-convergence"));
    CHECK_EQ(ConvergencePrintTitle(6), std::string("収束の様子　ｎ と最大のずれ（両対数）　ｎ＝6"));
    CHECK_EQ(ConvergencePrintTitle(0), std::string("収束の様子　ｎ と最大のずれ（両対数）"));
    CHECK_EQ(ConvergenceSvgTitle(), std::string("収束の様子"));
    CHECK_EQ(ConvergenceSvgDescription(12), std::string("ｎ＝1〜50 の最大のずれ（a を 1 として），両対数，ｎ＝12 に印"));
    CHECK_EQ(HandoutBaseName(12), std::string("cycloid-n12-handout"));
    CHECK_EQ(HandoutBaseName(50), std::string("cycloid-n50-handout"));
}

TEST_CASE("announcements")
{
    TLesson lesson;
    // Nothing drawn: the setting alone; a step command that changed nothing: silence.
    CHECK_EQ(Announcement(lesson, TCommand::Next, ChangeNone), std::string());
    lesson.SetLabelsThinned(true);
    CHECK_EQ(Announcement(lesson, TCommand::ThinLabels, ChangeLabels), std::string("ラベルを間引いて表示します"));
    lesson.SetLabelsThinned(false);
    lesson.Start("12");
    const struct {
        TCommand Command;
        unsigned Changes;
        int Step;
        const char *Expected;
    } rows[] = {
        {TCommand::Next, ChangeAdvanced | ChangeStep, 2,
         "手順 (2) 両端 x[0]，x[2n] を中心として，半径 a の半円を描いて，n 等分する"},
        {TCommand::Next, ChangeAdvanced | ChangeStep, 3, "手順 (3) P[k] を通る水平線を描く（k=0,…,2n）"},
        {TCommand::Next, ChangeAdvanced | ChangeStep, 4,
         "手順 (4) 中心 x[k]，半径 a の円と水平線 P[k] の交点を求める（k=0,…,2n）"},
        {TCommand::Last, ChangeStep | ChangePicture, 5, "手順 (5) 交点を結ぶ"},
        {TCommand::First, ChangeStep | ChangePicture, 1, "手順 (1) 長さ 2πa の水平線を描いて 2n 等分する"},
        {TCommand::Back, ChangeNone, 1, ""},
        // A procedure line clicked: its step's line, as the keys give it; the step shown clicked: silence.
        {TCommand::GoToStep, ChangeStep | ChangePicture, 3, "手順 (3) P[k] を通る水平線を描く（k=0,…,2n）"},
        {TCommand::GoToStep, ChangeNone, 3, ""},
        {TCommand::WholeView, ChangeMapping | ChangePicture, 1,
         "全体を表示します。手順 (1) 長さ 2πa の水平線を描いて 2n 等分する"},
        {TCommand::Larger, ChangeLabels | ChangePicture, 1,
         "文字の大きさ 16 ピクセル。手順 (1) 長さ 2πa の水平線を描いて 2n 等分する"},
        {TCommand::Copy, DoCopy, 1, ""},
    };
    for (const auto &row : rows) {
        lesson.GoTo(row.Step);
        if (row.Command == TCommand::WholeView)
            lesson.SetWholeView(true);
        if (row.Command == TCommand::Larger)
            lesson.SetLabelSize(16);
        CHECK_EQ(Announcement(lesson, row.Command, row.Changes), std::string(row.Expected));
    }
    // With the true cycloid laid over: its largest deviation, as the
    // caption gives it (n = 12: 0.00854 a, the distance from the polyline
    // to the curve worked out on its own in the page's curve test).
    lesson.GoTo(5);
    lesson.SetTrueCycloidShown(true);
    CHECK_EQ(Announcement(lesson, TCommand::TrueCycloid, ChangeOverlay | ChangePicture),
             std::string("本当のサイクロイドを重ねました。手順 (5) 交点を結ぶ。本当のサイクロイドとの最大のずれ 0.00854 a"));
    lesson.GoTo(3);
    CHECK_EQ(Announcement(lesson, TCommand::Back, ChangeStep | ChangePicture),
             std::string("手順 (3) P[k] を通る水平線を描く（k=0,…,2n）。本当のサイクロイドとの最大のずれ 0.00854 a"));
    lesson.GoTo(5);
    lesson.SetTrueCycloidShown(false);
    CHECK_EQ(Announcement(lesson, TCommand::TrueCycloid, ChangeOverlay | ChangePicture),
             std::string("本当のサイクロイドを外しました。手順 (5) 交点を結ぶ"));
}

// The range the box for n shows, and the help: each option it names is one
// the command line takes (a value given where the help shows one).
TEST_CASE("rangeAndHelp")
{
    CHECK_EQ(NRangeText(), std::string("1〜50"));
    CHECK_EQ(SaveFailedText("/tmp/a.png", "ディスクの空きが足りません"),
             std::string("「/tmp/a.png」に保存できませんでした: ディスクの空きが足りません"));
    const std::string help = OptionsHelp("cycloid-lesson");
    CHECK(help.rfind("使い方: cycloid-lesson [オプション…]\n", 0) == 0);
    const struct {
        const char *Named;  // as the help names it
        const char *Given;  // an option of that name the command line takes
    } rows[] = {
        {"--n=ｎ", "--n=6"},           {"--step=手順", "--step=3"}, {"--cycloid[=1|0]", "--cycloid=0"},
        {"--labels=大きさ", "--labels=20"}, {"--thin[=1|0]", "--thin"}, {"--whole[=1|0]", "--whole=1"},
        {"--why[=1|0]", "--why"},      {"--plot[=1|0]", "--plot=1"},
    };
    for (const auto &row : rows) {
        CHECK_MESSAGE(help.find(std::string("  ") + row.Named + " ") != std::string::npos, row.Named);
        // --step needs n.
        std::vector<std::string> options{row.Given};
        if (std::string(row.Given).rfind("--step", 0) == 0)
            options.push_back("--n=6");
        CHECK_MESSAGE(ParseLessonOptions(options).Note.empty(), row.Given);
    }
    CHECK(help.find("（1 から 50）") != std::string::npos);
    CHECK(help.find("（12，16，20，24，32 ピクセルのどれか）") != std::string::npos);
    CHECK(help.find("  --help ") != std::string::npos);
    CHECK(help.find("  --version ") != std::string::npos);
    CHECK_EQ(VersionText("cycloid-lesson", "1.0"), std::string("cycloid-lesson 1.0\n"));
}

// What the browser keeps the page from doing, by the names the page asks
// for; the blanks ({name}, {error}, {reason}, {link}) the page fills in.
TEST_CASE("pageFailureTexts")
{
    const std::string Embedder = "この教材を埋め込んでいるページ（学習サイトなど）";
    const std::string UsePng = "「画像を保存 (PNG)」で保存してください";
    const struct {
        const char *name;
        std::string text;
    } rows[] = {
        {"noCanvas", "図を描けませんでした: このブラウザーでは図を描く機能 (canvas) が使えません（無効にされているか、"
                     "ブラウザーのメモリーが足りません）"},
        {"downloadsForbidden", Embedder + "が、枠の中からのダウンロードを許可していません。"
                                          "教材を単独で（新しいタブなどで）開いて保存してください"},
        {"noImage", "図を PNG 画像にできませんでした（図が大きすぎるか、ブラウザーのメモリーが足りません）"},
        {"noCanvasImage", "このブラウザーでは図を描く機能 (canvas) が使えないため、PNG 画像を作れません（無効にされて"
                          "いるか、ブラウザーのメモリーが足りません）。「SVG で保存」で保存してください"},
        {"noFile", "ブラウザーが保存するファイルを用意できませんでした（ブラウザーのメモリーが足りない可能性があります）"},
        {"refused", "ブラウザーが処理できませんでした（{error}）"},
        {"downloadStarted", "「{name}」をダウンロードします。保存されないときは、" + Embedder +
                                "がダウンロードを許可していません。教材を単独で開いて保存してください"},
        {"printForbidden", "印刷できませんでした: " + Embedder +
                               "が、枠の中からの印刷を許可していません。教材を単独で（新しいタブなどで）開いて印刷してください"},
        {"linkCopyForbidden", "リンクをコピーできませんでした: " + Embedder +
                                  "が、枠の中からのクリップボードへのコピーを許可していません。"
                                  "下の選択してあるリンクをコピーしてください"},
        {"linkCopyUnavailable", "リンクをコピーできませんでした（このブラウザーではクリップボードに書き込めません）。"
                                "アドレス欄からコピーしてください：{link}"},
        {"offlineFailed", "オフラインで使えるようにできませんでした: {reason}。教材はこのまま使えますが、"
                          "ネットワークがないと開けません"},
        {"offlineQuota", "ブラウザーの保存領域が足りません。ほかのサイトのデータを消すと保存できることがあります"},
        {"offlineRefused", "ブラウザーがオフライン用の仕組み（サービスワーカー）を許可していません（{name}）"},
        {"offlineNotStored", "教材のファイルを保存できませんでした（{name}）"},
        {"copyFailed", "画像をコピーできませんでした: {reason}"},
        {"copyNoClipboard", "このブラウザーには画像をクリップボードにコピーする機能がありません。" + UsePng},
        {"copyFramed", Embedder + "が、枠の中からのクリップボードへのコピーを許可していません。" + UsePng},
        {"copyNotAllowed", "このブラウザーでは画像のクリップボードへのコピーが許可されていません。" + UsePng},
        {"copyRefused", "クリップボードに書き込めませんでした（{error}）。" + UsePng},
    };
    CHECK_EQ(PageFailureTexts().size(), std::size(rows));
    for (const auto &row : rows)
        CHECK_MESSAGE(PageFailureText(row.name) == row.text, row.name);
    CHECK_EQ(PageFailureText("unknown"), std::string());
}
