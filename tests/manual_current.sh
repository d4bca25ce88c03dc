#!/usr/bin/env bash
# The manual pages, English and Japanese, as man shows them: each names every
# key and menu entry, save, copy, print and the exit status, and man (with
# the warnings lintian asks for) has nothing to say about either.
# Usage: manual_current.sh ENGLISH.1 JAPANESE.1
set -uo pipefail
english="$1"
japanese="$2"
failed=0

# Everything both pages name, as the program shows it.
common=(cycloid-lesson 1 50 12 開始 次 終了 PageDown PageUp Home End Ctrl+S Ctrl+P Space Esc
        画像をコピー 画像を保存… 印刷… 手順ごとに印刷 次の手順 前の手順 最初の手順 最後の手順
        自動再生 全体を表示 本当のサイクロイドを重ねる 円を転がす cycloid-n12-step5.png
        cycloid-n12-step5.pdf PNG SVG PDF QT_QPA_PLATFORM Ctrl+Plus Ctrl+Minus Ctrl+0 Ctrl+C Shift+F10 F1
        文字の大きさ ラベルを間引く キー操作 色覚に配慮した配色)
english_only=("EXIT STATUS" KEYS Right Left "Print to file" clipboard "whole number")
japanese_only=(終了ステータス キー → ← ファイルに出力 クリップボード 整数)

check() {
    local page="$1"
    shift
    local text warnings
    warnings=$(LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z "$page" 2>&1 >/dev/null)
    if [[ -n "$warnings" ]]; then
        echo "FAIL: man warns about $page:"
        echo "$warnings"
        failed=1
    fi
    # The page as read, in lines too long to wrap.
    local shown
    shown=$(LC_ALL=C.UTF-8 MANWIDTH=1000 man -E UTF-8 -l "$page" 2>/dev/null | LC_ALL=C.UTF-8 col -b)
    text=$(tr -s ' \n' '  ' <<<"$shown")
    local word
    for word in "$@"; do
        if ! grep -qF -- "$word" <<<"$text"; then
            echo "FAIL: $page does not mention \"$word\""
            failed=1
        fi
    done
    # The single-letter keys stand alone as an entry's tag.
    local key
    for key in P F C R L; do
        if ! grep -qE "^ +$key( |$)" <<<"$shown"; then
            echo "FAIL: $page has no entry for the key $key"
            failed=1
        fi
    done
}

check "$english" "${common[@]}" "${english_only[@]}"
check "$japanese" "${common[@]}" "${japanese_only[@]}"
[[ $failed -eq 0 ]] && echo "both manual pages current"
exit $failed
