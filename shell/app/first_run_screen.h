#pragma once

// The screen a first run starts with, so that a new user finds a screen to fill, and the
// finishing every new screen gets once its parameters are set.

class CKorbitDoc;
class CScreen;
class DeviceLists;

// Finishes a screen of the document whose parameters are set: the first medium its controller
// model offers, the port of a found controller of that model, a first program, and a name and a
// project file of its own in the project folder ("<screen>-<n>.lx3" with the smallest n whose
// file neither exists nor belongs to an open screen), so that it can be saved.
void FinishNewScreen(CKorbitDoc& document, CScreen& screen, const DeviceLists& devices);
// Appends a screen with the default parameters, finished as above. Returns the screen.
CScreen* AddFirstRunScreen(CKorbitDoc& document, const DeviceLists& devices);
