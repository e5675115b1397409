#pragma once

// Keeps the shared library that holds a piece of code loaded for as long as the pin lives. A thread
// that will call back into a plug-in pins the plug-in's library: when the program unloads the
// plug-in meanwhile, the code stays mapped until the thread lets go, and leaves with the last pin.
// The pin owns one reference of the dynamic loader to that library; the library itself belongs to
// whoever loaded it. An address in the program itself, which is never unloaded, or in no library
// pins nothing.

class LibraryPin
{
public:
    explicit LibraryPin(const void* codeAddress);
    ~LibraryPin();
    LibraryPin(const LibraryPin&) = delete;
    LibraryPin& operator=(const LibraryPin&) = delete;

    bool isPinning() const { return m_handle != nullptr; }
    // Gives the reference back now; the library leaves memory here when this was the last one.
    void release();

private:
    void* m_handle = nullptr;
};
