# shellcheck shell=bash
# Where a learner clicks in the program's window, in pixels: x from the left
# edge of the client area (for 終了: back from its right edge), y down from
# the top of the button bar along its bottom. Sourced by scripts/screenshot;
# CMake hands the same numbers to the real-window tests as CONTROL_<NAME>.
BAR_HEIGHT=41         # the bar with the box for n and the buttons
MEMO_HEIGHT=219       # the procedure text, between the surface and the bar
START_X=208           # 開始: 166 + 42
START_Y=20            #       4 + 16
NEXT_X=324            # 次: 282 + 42
NEXT_Y=20             #     4 + 16
EDIT_N_X=90           # the box for n: 67 + 23
EDIT_N_Y=20           #                7 + 13
QUIT_FROM_RIGHT=59    # 終了: 1 + 114 - 24 - 32 back from the right edge
QUIT_Y=21             #       9 + 12
