#pragma once

// The screen a first run starts with, so that a new user finds a screen to fill.

class CProjectDocument;
class CScreen;
class DeviceLists;

// Appends a new normal screen as the screen parameter wizard finishes one: the default
// parameters, the first medium its controller model offers, the port of a found controller of
// that model; then a first program, and a name and a project file of its own in the project
// folder, so that it can be saved. Returns the screen.
CScreen* AddFirstRunScreen(CProjectDocument& document, const DeviceLists& devices);
