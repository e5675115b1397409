#pragma once

// What tells the fake item plug-ins apart: each is built from the same code under its own file
// name.

const char* fakePluginName();
