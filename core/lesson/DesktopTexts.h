#pragma once

#include <string>

// The desktop's own texts, in the current language: its file dialogs'
// titles and filters, why a picture, plot, record or printout was not
// saved, and what a screen reader is told of the procedure box. The
// texts are here, with the lesson's others, so that one catalogue
// translates them all; the desktop fills in what it knows (a path, the
// system's error number).

// The save dialog's title "画像を保存" and its filters "PNG 画像 (*.png)",
// "SVG 画像 (*.svg)".
std::string SavePictureDialogTitle();
std::string PngFilterText();
std::string SvgFilterText();

// A name refused before anything is written, with the path as shown:
// a control character in the file's name, a double quote in the path, a
// suffix that is neither .png nor .svg.
enum class TRefusedName { ControlCharacter, DoubleQuote, NotPngOrSvg };
std::string RefusedNameText(TRefusedName why, const std::string &shownPath);

// Why a save failed (each the reason of SaveFailedText): the PNG encoder
// failed; a record named other than .png.
std::string PngNotMadeText();
std::string RecordNotPngText();
// The printer would not start ("印刷を始められませんでした").
std::string PrintNotStartedText();

// Why the system refused to write a file, by what it said: the desktop
// reads its error number into one of these; Other also names the number.
enum class TFileProblem {
    NoFolder, FileInPath, FolderOfThatName, ReadOnly, DiskFull, QuotaExceeded, FileTooLarge, NoPermission,
    NameTooLong, LinkLoop, TooManyOpen, NoMemory, DiskError, InUse, BadName, NoTemporary, AcrossDisks,
    NoDevice, NetworkUnreachable, TryAgain, Other
};
std::string FileProblemText(TFileProblem problem, int error);

// The procedure box as a screen reader reads it: the current line's
// description "現在の手順", the box's "現在の手順 " followed by that line,
// and before any step is drawn "まだどの手順も描かれていません".
std::string CurrentStepText();
std::string CurrentStepLineText(const std::string &line);
std::string NoStepDrawnText();
