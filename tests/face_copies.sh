#!/usr/bin/env bash
# The desktop renders the core's view: none of the rules and texts it takes
# from the core (core/lesson/LessonView.h, LessonTexts.h) is written in the
# desktop's own sources again. Each pattern below is such a copy as it stood
# there; the check fails when one comes back. The page's sources
# (web/page) are checked alike.
# Usage: face_copies.sh SOURCE_ROOT
set -uo pipefail
root="$1"
status=0
check() { # pattern, what it is
    if grep -nE -- "$1" "$root"/app/*.cpp "$root"/app/*.h; then
        echo "the desktop has its own copy of $2: take it from the core's view" >&2
        status=1
    fi
}
check 'AutoPlayIntervalMs *= *[0-9]|setInterval\(1500\)' "auto-play's interval"
check 'setMaxLength\([0-9]' "the box for n's limit"
check 'toInt\(&ok\)' "reading n from the box"
check 'QStringLiteral\("(キー操作|キーとマウスの操作の一覧|キー|操作|閉じる|作図の手順|作図|なぜ？)"\)' "a caption or an accessible name"
check 'スライダーで変える' "the slider's name"
check 'に保存できませんでした' "the save-failure text"
check 'TChange::|m_render\(' "a decoder of the lesson's change flags"
check 'LabelPixels|(TLabelMetrics|LabelFont|SetLabelSize)\([0-9]' "a label size of its own (the plot's is the lesson's, ShownConvergence)"
check 'm_lesson->AutoPlayTick|\.GoTo\(|->GoTo\(' "a side door around the command table"
# Every text the desktop shows comes from the core, in the language shown:
# no string literal in its sources holds kana or kanji (comments aside).
if LC_ALL=C.UTF-8 grep -nP '^(?!\s*//)[^"]*("[^"]*"[^"]*)*"[^"]*[\x{3040}-\x{30ff}\x{4e00}-\x{9fff}]' \
    "$root"/app/*.cpp "$root"/app/*.h; then
    echo "the desktop writes a Japanese text of its own: take it from the core, where it is translated" >&2
    status=1
fi
# The page renders the same view: its sources write none of those rules
# and texts either.
check_page() { # pattern, what it is
    if grep -nE -- "$1" "$root"/web/page/*.html "$root"/web/page/*.js "$root"/web/page/lesson/*.js; then
        echo "the page has its own copy of $2: take it from the core's view" >&2
        status=1
    fi
}
check_page 'maxlength="[0-9]|maxLength *= *[0-9]' "the box for n's limit"
check_page 'AutoPlayIntervalMs *= *[0-9]|setInterval\([^)]*, *[0-9]+\)' "auto-play's interval"
check_page "=== *'(nup|ndown)'" "which commands read the box for n"
check_page '\.(autoPlayTick|stepAnnouncement)\(' "a side door around the command table"
check_page 'Number\(typed\)|\\d\+\$/\.test' "reading n from the box"
check_page '\.trueCycloid\b|changes\.Advanced|anewFlags' "what is drawn anew after a command"
check_page "runCommand\\('stop(autoplay|rolling)'\\)" "what a click anywhere gives"
if grep -Pzo "'Enter'[^}]*run\\('start'\\)" "$root"/web/page/lesson/*.js | tr '\0' '\n'; then
    echo "the page has its own copy of the command Enter in the box gives: take it from the core's view" >&2
    status=1
fi
check_page 'コピーしました|全画面表示にできませんでした|に保存できませんでした|から 50' "a text of the view's"
check_page 'aria-label="(作図|作図の手順|なぜ？|収束の様子[^"]*)"|>(キー操作|キー|操作|閉じる)<' \
    "an accessible name or a key-list caption"
check_page "run\\('stop(autoplay|rolling)'\\)" "what opening a link over the lesson gives"
check_page '枠の中から|ダウンロードします|オフラインで使えるように|PNG 画像|クリップボード(に|への)|処理できませんでした|書き込めません' \
    "a text of what the browser refused (the core's PageFailureTexts)"
exit $status
