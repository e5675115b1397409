#pragma once

// ProjectPrefetch: reads project files on a thread of its own, so that reading and parsing them
// overlaps what the user-interface thread does meanwhile (at start, the main window is built
// while the files of the last session are read). Only the attribute trees are read there, as
// XmlTreeStore::Load reads them; screens, programs and areas are still made by the document on
// the user-interface thread.
//
// A file that changed after it was read (the start writes files of its own) is not taken: it is
// read again when it is opened. The trees belong to the prefetch until taken. The destructor stops
// reading after the file in hand, waits for the thread and frees what was not taken. The thread
// has one job and no queue: it reads the files in order and ends.

#include "platform/small_file.h"

#include <QString>
#include <QStringList>

#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

class AttributeNode;

class ProjectPrefetch
{
public:
    // Starts reading `paths` in order. Without a thread nothing is read, and take() gives null.
    explicit ProjectPrefetch(const QStringList& paths);
    ~ProjectPrefetch();
    ProjectPrefetch(const ProjectPrefetch&) = delete;
    ProjectPrefetch& operator=(const ProjectPrefetch&) = delete;

    // The holder node (level 0) that Load filled from `path`, waiting until it is read; the
    // caller takes it over with everything below it, and `fault` tells why the file was not read
    // when it was not. Null when `path` is not one of the paths, its tree has been taken
    // already, or the file has changed since it was read.
    AttributeNode* take(const QString& path, FileReadFault& fault);

private:
    // What tells that a file is the one read: a change of its contents, or its replacement by
    // another file, changes at least one of these.
    struct FileState
    {
        unsigned long long device = 0;
        unsigned long long inode = 0;
        long long size = -1;
        long long modified_ns = 0;
        long long changed_ns = 0;

        bool operator==(const FileState&) const = default;
    };
    static FileState stateOf(const QString& path);

    struct File
    {
        QString path;
        FileState state{}; // before it was read
        AttributeNode* holder = nullptr;
        FileReadFault fault = FileReadFault::None;
        bool read = false;
        bool taken = false;
    };

    void readAll();

    std::mutex m_mutex;
    std::condition_variable m_fileRead;
    std::vector<File> m_files; // paths fixed at construction; the rest under m_mutex
    bool m_stop = false;
    std::thread m_thread;
};
