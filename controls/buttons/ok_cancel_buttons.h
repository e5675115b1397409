#pragma once

// The OK and Cancel buttons of a dialog, labelled from the language table: OK calls the
// dialog's accept(), Cancel its reject().

#include <QDialogButtonBox>

class QDialog;

QDialogButtonBox* createOkCancelButtons(QDialog* dialog);
