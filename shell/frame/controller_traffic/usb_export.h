#pragma once

// The USB-disk export of the screen selected in the program tree, as the item toolbar's export
// button and the operate menu's command start it once their own checks have passed: the
// please-wait window shows while the image compiles, the areas and borders the image left out
// are logged as a send logs them, and the export dialog (CUsbExportDialog) runs modally on the
// program's drive service, prompts and Smart settings.

class CommandFrame;

void RunExportToUDisk(CommandFrame& frame);
