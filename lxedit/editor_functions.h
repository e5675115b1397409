#pragma once

// The editor library's table and the state behind it: what the plug-ins reach through
// EditorGetFunctions. Everything here runs on the user-interface thread.

struct EditorFunctions;

EditorFunctions* editorFunctionTable();
