#include "model/project/project_prefetch.h"

#include "model/tree/attribute_node.h"
#include "model/tree/xml_tree_store.h"

#include <QFile>

#include <system_error>
#include <utility>

#include <sys/stat.h>

namespace {

constexpr int kPrefetchHolderLevel = 0;

} // namespace

ProjectPrefetch::ProjectPrefetch(const QStringList& paths)
{
    for (const QString& path : paths)
        m_files.push_back({path});
    try {
        m_thread = std::thread([this] { readAll(); });
    } catch (const std::system_error&) {
        // Without a thread every file is read when it is opened, as without a prefetch.
        for (File& file : m_files)
            file.taken = true;
    }
}

ProjectPrefetch::~ProjectPrefetch()
{
    {
        std::lock_guard lock(m_mutex);
        m_stop = true;
    }
    if (m_thread.joinable())
        m_thread.join();
    for (File& file : m_files)
        DeleteNodeTree(file.holder);
}

void ProjectPrefetch::readAll()
{
    for (File& file : m_files) {
        {
            std::lock_guard lock(m_mutex);
            if (m_stop)
                return;
        }
        const FileState state = stateOf(file.path);
        auto* holder = new AttributeNode(0, kPrefetchHolderLevel);
        const FileReadFault fault = XmlTreeStore::LoadFile(file.path, holder);
        std::lock_guard lock(m_mutex);
        file.state = state;
        file.holder = holder;
        file.fault = fault;
        file.read = true;
        m_fileRead.notify_all();
    }
}

AttributeNode* ProjectPrefetch::take(const QString& path, FileReadFault& fault)
{
    std::unique_lock lock(m_mutex);
    for (File& file : m_files) {
        if (file.taken || file.path != path)
            continue;
        m_fileRead.wait(lock, [&] { return file.read; });
        file.taken = true;
        AttributeNode* holder = std::exchange(file.holder, nullptr);
        if (stateOf(path) == file.state) {
            fault = file.fault;
            return holder;
        }
        DeleteNodeTree(holder);
        return nullptr;
    }
    return nullptr;
}

ProjectPrefetch::FileState ProjectPrefetch::stateOf(const QString& path)
{
    struct stat status = {};
    if (::stat(QFile::encodeName(path).constData(), &status) != 0)
        return {};
    constexpr long long kNanosecondsPerSecond = 1000000000;
    return {status.st_dev, status.st_ino, status.st_size,
            status.st_mtim.tv_sec * kNanosecondsPerSecond + status.st_mtim.tv_nsec,
            status.st_ctim.tv_sec * kNanosecondsPerSecond + status.st_ctim.tv_nsec};
}
