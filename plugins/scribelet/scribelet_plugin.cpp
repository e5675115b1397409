// The text item plug-in's table (in progress).
