#pragma once

class QWidget;

// The procedure text as screen readers get it: a list of the five step
// lines, without the frame around them or the spaces that pad them, the
// step drawn last selected and named as the current one. Installed once for
// the memo that shows the procedure; SetCurrentProcedureStep tells it (and
// the screen reader) which step is drawn now, 0 for none.
void MakeProcedureAccessible(QWidget *memo);
void SetCurrentProcedureStep(QWidget *memo, int step);
