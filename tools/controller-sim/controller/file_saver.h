#pragma once

// Writes the files a simulated controller receives on a thread of its own, so that the controller
// answers the next request at once while megabytes go to the disk. Files are written in the order
// they were handed over; destroying the saver waits until every one is written.

#include "platform/atomic_file.h"

#include <QByteArray>
#include <QString>

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

class FileSaver
{
public:
    // Runs on the saver's thread once the file is written or has failed.
    using Done = std::function<void(const FileWriteResult& written)>;

    FileSaver() = default;
    ~FileSaver();
    FileSaver(const FileSaver&) = delete;
    FileSaver& operator=(const FileSaver&) = delete;

    // Writes `bytes` to `path` atomically.
    void save(QString path, QByteArray bytes, Done done);

private:
    struct Job
    {
        QString path;
        QByteArray bytes;
        Done done;
    };

    void run();

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<Job> m_jobs;
    bool m_stopping = false;
    std::thread m_thread; // started by the first file
};
