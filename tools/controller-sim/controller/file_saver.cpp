#include "tools/controller-sim/controller/file_saver.h"

FileSaver::~FileSaver()
{
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_wake.notify_one();
    if (m_thread.joinable())
        m_thread.join();
}

void FileSaver::save(QString path, QByteArray bytes, Done done)
{
    {
        std::lock_guard lock(m_mutex);
        m_jobs.push_back(Job{std::move(path), std::move(bytes), std::move(done)});
        if (!m_thread.joinable())
            m_thread = std::thread([this] { run(); });
    }
    m_wake.notify_one();
}

void FileSaver::run()
{
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_wake.wait(lock, [this] { return m_stopping || !m_jobs.empty(); });
        if (m_jobs.empty())
            return; // stopping, and every file is written
        Job job = std::move(m_jobs.front());
        m_jobs.pop_front();
        lock.unlock();
        job.done(writeFileAtomically(job.path, job.bytes));
        lock.lock();
    }
}
