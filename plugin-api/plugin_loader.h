#pragma once

// Loads a plug-in library by its file name from the plug-in folder. The names the program knows
// its plug-ins by ("Scribelet.dll") name the file Scribelet.so here.

#include <QLibrary>
#include <QString>

#include <memory>

class PluginLibrary
{
public:
    // Loads `fileName` from `folder`, checks its fingerprint and resolves its table's entry
    // (GetFunctions; EditorGetFunctions for the editor library). False, with the reason in
    // errorString(), when the file does not load, lacks an entry or was built against other
    // records; the library is then unloaded again.
    bool load(const QString& folder, const QString& fileName, const char* entry = "GetFunctions");
    bool isLoaded() const { return m_getFunctions != nullptr; }
    void unload();

    // The table that the entry returns; T is ItemPluginFunctions, BorderPluginFunctions or
    // EditorFunctions.
    template<class T>
    T* functions() const
    {
        using Entry = T* (*)();
        return m_getFunctions ? reinterpret_cast<Entry>(m_getFunctions)() : nullptr;
    }
    QString errorString() const { return m_error; }
    QString filePath() const { return m_library ? m_library->fileName() : QString(); }

    // "Scribelet.dll" -> "Scribelet.so"
    static QString libraryFileName(const QString& fileName);

private:
    std::unique_ptr<QLibrary> m_library;
    QFunctionPointer m_getFunctions = nullptr;
    QString m_error;
};
